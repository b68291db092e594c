#include "common/ProgramPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The folder of the running program's file, from /proc/self/exe; the
// current folder when that cannot be read.
std::string ExecutableDirectory()
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        std::string exe(buffer, size_t(n));
        size_t slash = exe.rfind('/');
        if (slash != std::string::npos) return exe.substr(0, slash + 1);
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd)) return WithSlash(cwd);
    return "./";
}

std::string& ProgramDirectoryValue()
{
    static std::string dir = ExecutableDirectory();
    return dir;
}

// The working folder, ending in '/'; empty while none exists. Only the
// process that made it removes it (a forked child that ends leaves it).
std::string workFolder;
pid_t workFolderOwner = 0;
bool removeAtExitRegistered = false;

void RemoveWorkFolderAtExit()
{
    RemoveWorkFolder();
}

std::string workFolderProblem;

// A folder that cannot take the working folder, in words.
std::string FolderCause(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return "the folder is not writable";
    case ENOSPC:
    case EDQUOT: return "there is no room left on the disk";
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    default: return std::strerror(error);
    }
}

std::string MakeWorkFolder(const char* base)
{
    if (!base || !*base) return {};
    std::string pattern = WithSlash(base) + "quarlin-XXXXXX";
    if (!::mkdtemp(pattern.data())) {  // mkdtemp gives the folder mode 0700
        if (!workFolderProblem.empty()) workFolderProblem += "; ";
        workFolderProblem += "in \"" + std::string(base) + "\" " + FolderCause(errno);
        return {};
    }
    return WithSlash(pattern);
}

}  // namespace

const std::string& ProgramDirectory()
{
    return ProgramDirectoryValue();
}

void SetProgramDirectory(const std::string& dir)
{
    ProgramDirectoryValue() = WithSlash(dir);
}

// The folder is made under $TMPDIR, or /tmp when that is unset or unusable.
// When no folder can be made the result is empty, and so is every WorkFile:
// the converter library refuses an empty path and the command reports it.
const std::string& WorkFolder()
{
    if (workFolder.empty()) {
        workFolderProblem.clear();
        workFolder = MakeWorkFolder(std::getenv("TMPDIR"));
        if (workFolder.empty()) workFolder = MakeWorkFolder("/tmp");
        if (!workFolder.empty()) {
            workFolderOwner = ::getpid();
            if (!removeAtExitRegistered) removeAtExitRegistered = std::atexit(RemoveWorkFolderAtExit) == 0;
        }
    }
    return workFolder;
}

std::string WorkFolderProblem()
{
    if (!WorkFolder().empty()) return {};
    return "the program cannot make its working folder: " + workFolderProblem;
}

std::string WorkFile(const char* leaf)
{
    const std::string& folder = WorkFolder();
    if (folder.empty()) return {};
    return folder + leaf;
}

void RemoveWorkFolder()
{
    if (workFolder.empty()) return;
    if (workFolderOwner == ::getpid()) {
        std::error_code ec;
        std::filesystem::remove_all(workFolder, ec);
    }
    workFolder.clear();
}
