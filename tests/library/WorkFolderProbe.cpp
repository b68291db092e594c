// Makes the program's working folder, puts a file in it, prints the
// folder's path and ends. With "fork" a child process first ends on its
// own, and the probe says whether the folder outlived it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/ProgramPaths.h"

int main(int argc, char** argv)
{
    const std::string& folder = WorkFolder();
    if (folder.empty()) return 2;
    std::ofstream(WorkFile(TextTempLeaf)) << "channel text\n";

    if (argc > 1 && std::strcmp(argv[1], "fork") == 0) {
        pid_t child = ::fork();
        if (child == 0) std::exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        struct stat st {};
        std::printf("%s\n", ::stat(WorkFile(TextTempLeaf).c_str(), &st) == 0 ? "kept" : "lost");
    }
    std::printf("%s\n", folder.c_str());
    return 0;
}
