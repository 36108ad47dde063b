#pragma once

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/core/TestSupport.h"

// The temporary folders and file helpers of the core tests serve here too.
using CCliTempFolder = CTempFolder;

// Hand-checked Intel HEX: bytes 0x00 to 0x13 at 0x0000, in 16-byte records.
inline constexpr char kTwentyBytesHex[] = ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                          ":0400100010111213A6\r\n"
                                          ":00000001FF";

extern char** environ;

struct ToolRun {
    int nExitCode = -1;
    std::string strOut;
    std::string strErr;
};

// Where and how a test starts an executable: the batch tool itself unless it names
// another, in the test's current folder unless it names one, with the test's own
// environment unless it gives one.
struct ToolLaunch {
    std::string strExecutable = QUARNELSTONE_CLI_EXECUTABLE;
    std::string strFolder;
    char* const* environment = nullptr;
};

// Runs the executable with stdin from /dev/null and stdout, stderr into files.
// Standard output is read back only from a file of the test's own.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& strOutPath,
                       const std::string& strErrPath, const ToolLaunch& launch = {}) {
    std::vector<std::string> argv = {launch.strExecutable};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.strFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.strFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, strErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int nSpawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(),
                                     launch.environment ? launch.environment : environ);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    if (nSpawned != 0)
        return run;
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    run.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    if (std::filesystem::is_regular_file(strOutPath))
        run.strOut = ReadBytes(strOutPath);
    run.strErr = ReadBytes(strErrPath);
    return run;
}
