#pragma once

#include <iosfwd>
#include <string>

#include "cli/CliCommandLine.h"

// quarnelstone-cli links no ELF reader; the commands that need one run in its helper
// quarnelstone-cli-elf, the same tool with elfutils, installed in the package's libexec
// folder.

// Whether the file begins as an ELF file does; false for one that cannot be read.
bool IsElfFile(const std::string& strPath);

// Whether the command reads an ELF file; its help does not.
bool NeedsElfReader(const CCommandLine& commandLine);

// Where the helper is, given the tool's own executable as /proc/self/exe names it:
// at the place the build gave it relative to the tool, never through PATH, the current
// folder or the environment, which whoever starts the tool could point elsewhere.
// Empty when strOwnExecutable is no absolute path.
std::string ElfHelperPath(const std::string& strOwnExecutable);

// Replaces this process by the helper with the same arguments (argv[0] becomes the
// helper's path), streams and environment, so that its output and exit code are the
// command's. Returns only when that fails, after saying why on err; the exit code.
int RunInElfHelper(int argc, char** argv, std::ostream& err);
