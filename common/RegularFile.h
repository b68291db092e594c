// Files the program reads as data are read only when they are regular
// files: a named pipe or a device standing where a file should be is never
// waited on. And saving onto a symbolic link writes the file it names.
#pragma once

#include <string>

enum class TFileCheck {
    Regular,     // a regular file, open for reading
    Missing,     // nothing at the path
    NotRegular,  // a named pipe, a device, a socket or a folder
    Unreadable,  // there, but it cannot be read (no permission, for instance)
};

// Opens path for reading when it is a regular file: it is opened without
// waiting (O_NONBLOCK) and then looked at through the opened descriptor, so
// nothing can be swapped in between. The descriptor (blocking again) or -1,
// with the reason in check.
int OpenRegularFile(const std::string& path, TFileCheck& check);

// Looks at path as OpenRegularFile does and closes it again; size, when
// given, gets the size of a regular file.
TFileCheck CheckRegularFile(const std::string& path, long long* size = nullptr);

// The reason in words, for a message: "the file does not exist", "it is
// not a regular file", "the file cannot be read" (empty for Regular).
std::string FileCheckCause(TFileCheck check);

// The file that saving to path replaces: path itself, or, when it is a
// symbolic link, the file the link names, followed through every link (a
// dangling link names the file still to be made). A save writes beside that
// file and renames over it, so the link stays. Empty for a loop of links.
std::string SaveTarget(const std::string& path);
