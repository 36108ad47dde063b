#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "../core/TestSupport.h"

namespace {

// One "$ command" of the README's shell blocks and the lines printed below it.
struct ReadmeCommand {
    std::string strCommand;
    std::vector<std::string> stdoutLines; // "..." stands for any number of lines
    std::vector<std::string> stderrLines;
};

std::vector<std::string> Lines(const std::string& strText) {
    std::vector<std::string> lines;
    std::istringstream stream(strText);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The tool's messages begin with its name; they are what it writes to standard error,
// everything else it prints goes to standard output. "..." stands in both.
std::vector<ReadmeCommand> ReadmeCommands(const std::string& strReadme) {
    std::vector<ReadmeCommand> commands;
    bool bInShellBlock = false;
    bool bAfterCommand = false; // a block's lines before its first "$ " are no output
    for (const std::string& line : Lines(strReadme)) {
        if (line.starts_with("```")) {
            bInShellBlock = !bInShellBlock && line == "```sh";
            bAfterCommand = false;
            continue;
        }
        if (!bInShellBlock)
            continue;
        if (line.starts_with("$ ")) {
            commands.push_back({line.substr(2), {}, {}});
            bAfterCommand = true;
        } else if (bAfterCommand && !line.empty()) {
            ReadmeCommand& command = commands.back();
            if (line == "...") {
                command.stdoutLines.push_back(line);
                command.stderrLines.push_back(line);
            } else if (line.starts_with("quarnelstone-cli: ")) {
                command.stderrLines.push_back(line);
            } else {
                command.stdoutLines.push_back(line);
            }
        }
    }
    return commands;
}

// Whether actual reads as expected, where "..." in expected matches any lines.
bool Matches(const std::vector<std::string>& expected, std::size_t nExpected,
             const std::vector<std::string>& actual, std::size_t nActual) {
    if (nExpected == expected.size())
        return nActual == actual.size();
    if (expected[nExpected] == "...") {
        for (std::size_t n = nActual; n <= actual.size(); ++n)
            if (Matches(expected, nExpected + 1, actual, n))
                return true;
        return false;
    }
    return nActual < actual.size() && actual[nActual] == expected[nExpected] &&
           Matches(expected, nExpected + 1, actual, nActual + 1);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string strText;
    for (const std::string& line : lines)
        strText += line + "\n";
    return strText;
}

// Every command the README shows runs, in its order, on a fresh copy of the examples,
// and prints what the README says it prints: the examples cannot drift from the tools.
TEST(Readme, EveryCommandPrintsWhatTheReadmeShows) {
    const std::vector<ReadmeCommand> commands = ReadmeCommands(ReadBytes(QUARNELSTONE_README));
    ASSERT_GE(commands.size(), 10u) << "the README's shell blocks were not found";

    CTempFolder folder;
    const std::filesystem::path work = folder.Path() / "examples";
    std::filesystem::copy(QUARNELSTONE_EXAMPLES_DIR, work,
                          std::filesystem::copy_options::recursive);
    const std::string strCliFolder =
        std::filesystem::path(QUARNELSTONE_CLI_EXECUTABLE).parent_path().string();
    for (const ReadmeCommand& command : commands) {
        SCOPED_TRACE(command.strCommand);
        const std::string strScript = folder.File("command.sh");
        WriteBytes(strScript, "cd '" + work.string() + "' && PATH='" + strCliFolder +
                                  "':\"$PATH\"\n" + command.strCommand + "\n");
        // The README shows the tool's German: the locale alone chooses, and chooses German.
        const std::string strRun =
            "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u QUARNELSTONE_LANG LANG=C.UTF-8 bash '" +
            strScript + "' >'" + folder.File("out") + "' 2>'" + folder.File("err") + "'";
        ASSERT_NE(std::system(strRun.c_str()), -1);
        const std::vector<std::string> out = Lines(ReadBytes(folder.File("out")));
        const std::vector<std::string> err = Lines(ReadBytes(folder.File("err")));
        EXPECT_TRUE(Matches(command.stdoutLines, 0, out, 0))
            << "README:\n"
            << Joined(command.stdoutLines) << "printed:\n"
            << Joined(out);
        EXPECT_TRUE(Matches(command.stderrLines, 0, err, 0))
            << "README:\n"
            << Joined(command.stderrLines) << "printed:\n"
            << Joined(err);
    }
}

} // namespace
