// quarnelstone-cli-elf: the batch tool with the ELF reader, which quarnelstone-cli
// hands the commands that read ELF files to. It runs whatever command line it is
// given, as the tool would.

#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "platform/Translation.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    SetMessageLanguage(LanguageOfEnvironment()); // the environment it was handed on with
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunCommandLine(args, std::cout, std::cerr);
}
