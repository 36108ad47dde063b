#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliElfHelper.h"
#include "cli/CliFirmwareReader.h"
#include "platform/Translation.h"

// This program links no ELF reader: main hands every command that reads ELF files to
// the helper before it runs, so this is reached only if that check ever misses one.
CFirmwareReadResult ReadCommandFirmwareLayout(const std::string& strPath, const std::string&) {
    return CFirmwareError{Filled(Tr("„{0}“: ELF-Dateien liest nur das Hilfsprogramm "
                                    "quarnelstone-cli-elf"),
                                 {strPath})};
}

int main(int argc, char** argv) {
    // The tool prints whole texts at once; no need to keep C stdio in step.
    std::ios::sync_with_stdio(false);
    SetMessageLanguage(LanguageOfEnvironment());
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CCliResult<CCommandLine> commandLine = ParseCommandLine(args);
    if (!commandLine)
        return RunCommandLine(args, std::cout, std::cerr); // says why, as always
    if (NeedsElfReader(*commandLine))
        return RunInElfHelper(argc, argv, std::cerr);
    return RunCommand(*commandLine, std::cout, std::cerr);
}
