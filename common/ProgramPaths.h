// Where the program finds its own files, and its private working folder.
#pragma once

#include <string>

// The directory of the running program's file, ending in '/'. Tests point it
// at a folder of their own.
const std::string& ProgramDirectory();
void SetProgramDirectory(const std::string& dir);

// The program's private working folder (mode 0700, created on first use,
// removed with its contents when the program ends). It takes the place of
// the fixed shared temporary locations; the leaf names stay.
const std::string& WorkFolder();
std::string WorkFile(const char* leaf);

// Empty while the working folder can be made; otherwise why not, in words
// for a message: "the program cannot make its working folder: in "/tmp" the
// folder is not writable". Commands that need the folder say this instead
// of blaming the library or the port settings.
std::string WorkFolderProblem();

inline constexpr const char* TextTempLeaf = "tmp.tmp";     // channel text from or for the library
inline constexpr const char* DumpTempLeaf = "temp.dat";    // a receiver dump
inline constexpr const char* SaveTempLeaf = "temp.tmp";    // channel text of a save
inline constexpr const char* DownloadTempLeaf = "down.tdf";// the download file of a data download

// Removes the working folder now (the program's end does it too).
void RemoveWorkFolder();
