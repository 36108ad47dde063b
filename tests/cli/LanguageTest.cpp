// The batch tool speaks the user's language: English where QUARNELSTONE_LANG or the
// locale asks for it, German otherwise, C and POSIX included. What scripts read (info's
// keys, --json, --csv) is the same in both.

#include <array>
#include <gtest/gtest.h>
#include <optional>

#include "CliTestSupport.h"
#include "cli/CliHelp.h"
#include "platform/Translation.h"

namespace {

// An environment of its own for each run, so that the test's own locale never counts.
struct LanguageEnvironment {
    const char* pszName;
    // The complete environment of the run as NAME=value entries: RunIn passes these and adds
    // nothing from the test's own process.
    std::vector<std::string> variables;
    // Chooses which of a case's two texts has to appear in the output and which has to be absent.
    bool bEnglish;
};

// The order matters: MachineOutput takes row 0 as its English run and row 3 as its German one, so
// a row put in before them changes what it compares. The first and third rows set the variable
// against the locale, once in each direction, to show that the variable wins.
const LanguageEnvironment kEnvironments[] = {
    {"EnglishByVariable", {"QUARNELSTONE_LANG=en", "LANG=C"}, true},
    {"EnglishByLocale", {"LANG=en_US.UTF-8"}, true},
    {"GermanByVariable", {"QUARNELSTONE_LANG=de", "LANG=en_US.UTF-8"}, false},
    {"GermanForC", {"LANG=C"}, false},
    {"GermanByLocale", {"LANG=de_DE.UTF-8"}, false},
};

ToolRun RunIn(const LanguageEnvironment& environment, const std::vector<std::string>& args,
              const CCliTempFolder& folder) {
    // A copy, because the launch takes char* while the strings of the table are const. It has to
    // live until RunTool returns, since the pointers below lead into it.
    std::vector<std::string> variables = environment.variables;
    std::vector<char*> pointers;
    // By reference: the address of a loop copy would dangle after its round. The vector must not
    // grow from here on, as that could move the characters.
    for (std::string& variable : variables)
        pointers.push_back(variable.data());
    // The null pointer marks the end of the array, which carries no count.
    pointers.push_back(nullptr);
    ToolLaunch launch;
    // Relative names such as calibration.hex are looked up here, so the cases can name the example
    // files without a path.
    launch.strFolder = QUARNELSTONE_EXAMPLES_DIR;
    launch.environment = pointers.data();
    return RunTool(args, folder.File("out"), folder.File("err"), launch);
}

// A run and the text that says which language it speaks, on the stream it goes to.
struct SpokenCase {
    const char* pszName;
    std::vector<std::string> args; // "@" stands for the test's temporary folder
    // Chooses the stream that is searched for the text; the other one counts only where German
    // runs are compared with each other.
    bool bOnStandardError;
    // Part of the output, not all of it. Neither text may occur in the other language's output, so
    // words common to both cannot serve here.
    const char* pszEnglish;
    const char* pszGerman;
};

// Several texts stop at a colon, before the reason that follows, so the wording of that reason is
// not pinned here. A leading line break, as in CommandHelp, ties the text to the start of a line.
const SpokenCase kSpokenCases[] = {
    {"ToolHelp",
     {"--help"},
     false,
     "Usage: quarnelstone-cli COMMAND [ARGUMENTS]\n",
     "Aufruf: quarnelstone-cli BEFEHL [ARGUMENTE]\n"},
    {"CommandHelp",
     {"set", "--help"},
     false,
     "\nSets values as the cells “dez” and “hex” do",
     "\nSetzt Werte wie die Zellen „dez“ und „hex“"},
    {"UnknownCommand",
     {"bogus"},
     true,
     "Unknown command “bogus”. “quarnelstone-cli --help” shows what is possible.",
     "Unbekannter Befehl „bogus“. „quarnelstone-cli --help“ zeigt, was geht."},
    {"OptionError",
     {"info", "calibration.hex", "--base", "0xF100"},
     true,
     "--base: the window of 4096 bytes from 0xF100 crosses a 64 KiB boundary",
     "--base: Das Fenster von 4096 Bytes ab 0xF100 reicht über eine 64-KiB-Grenze"},
    {"UnreadableFile",
     {"info", "missing.hex"},
     true,
     "“missing.hex” cannot be read: ",
     "„missing.hex“ lässt sich nicht lesen: "},
    {"VarsHeader",
     {"vars", "calibration.hex"},
     false,
     "Name\tAdd\tKind\tValue\tRaw\n",
     "Name\tAdd\tArt\tWert\tRoh\n"},
    {"VarsNote",
     {"vars", "calibration.hex"},
     true,
     "quarnelstone-cli: Note: Format from “calibration.HexFormat” (without --format)\n",
     "quarnelstone-cli: Hinweis: Format aus „calibration.HexFormat“ (ohne --format)\n"},
    {"Refusal",
     {"set", "calibration.hex", "-o", "@/refused.hex", "calibration.baudRate=-5"},
     true,
     "The variable “calibration.baudRate” at 0x0004: ",
     "Die Variable „calibration.baudRate“ an 0x0004: "},
    // The helper that reads ELF files is started with the same environment.
    {"ElfHelper",
     {"format", "from-elf", "missing.elf", "-o", "@/missing.HexFormat"},
     true,
     "; nothing written\n",
     "; nichts geschrieben\n"},
};

// Takes the arguments by value, so the table keeps its "@". Only a leading "@" is replaced: with
// the folder /tmp/x, "@/v2.hex" becomes "/tmp/x/v2.hex". Left as it is, the name would be resolved
// in the examples folder, where the tool runs.
std::vector<std::string> InFolder(std::vector<std::string> args, const CCliTempFolder& folder) {
    for (std::string& arg : args)
        if (arg.starts_with('@'))
            arg = folder.Path().string() + arg.substr(1);
    return args;
}

void PrintTo(const SpokenCase& spoken, std::ostream* pOut) {
    *pOut << spoken.pszName;
}

class SpokenLanguage : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenLanguage, FollowsTheVariableAndTheLocaleWithGermanForC) {
    const SpokenCase& spoken = GetParam();
    // One folder for all environments, so that a path quoted in a message is the same in each run
    // and the byte comparison holds.
    const CCliTempFolder folder;
    const std::vector<std::string> args = InFolder(spoken.args, folder);
    std::optional<ToolRun> german;
    std::optional<int> exitCode;
    for (const LanguageEnvironment& environment : kEnvironments) {
        SCOPED_TRACE(environment.pszName);
        const ToolRun run = RunIn(environment, args, folder);
        const std::string& text = spoken.bOnStandardError ? run.strErr : run.strOut;
        EXPECT_NE(text.find(environment.bEnglish ? spoken.pszEnglish : spoken.pszGerman),
                  std::string::npos)
            << text;
        // Catches output that mixes the languages, which the search above would let pass.
        EXPECT_EQ(text.find(environment.bEnglish ? spoken.pszGerman : spoken.pszEnglish),
                  std::string::npos)
            << text;
        // The language changes the words only, never the outcome.
        if (exitCode) {
            // Compared with the run before; as each run is tied to its predecessor, all of them
            // have to agree.
            EXPECT_EQ(run.nExitCode, *exitCode);
        }
        exitCode = run.nExitCode;
        // Every way to German gives the same bytes.
        if (!environment.bEnglish && german) {
            // The first German run has nothing to compare with and only becomes the reference for
            // the next.
            EXPECT_EQ(run.strOut, german->strOut);
            EXPECT_EQ(run.strErr, german->strErr);
        }
        if (!environment.bEnglish)
            german = run;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SpokenLanguage, ::testing::ValuesIn(kSpokenCases), CaseName());

struct MachineCase {
    const char* pszName;
    std::vector<std::string> args;
};

const MachineCase kMachineCases[] = {
    {"Info", {"info", "calibration.hex"}},
    {"VarsJson", {"vars", "calibration.hex", "--json"}},
    {"VarsCsv", {"vars", "calibration.hex", "--csv"}},
    {"ShowJson", {"show", "calibration.hex", "--json", "--count", "8"}},
    {"FormatShowJson", {"format", "show", "calibration.HexFormat", "--json"}},
    {"DiffJson", {"diff", "factory.hex", "calibration.hex", "--json"}},
    {"ChecksumDetectJson", {"checksum", "detect", "calibration.hex", "--json", "--limit", "3"}},
    // The report's notes too: converted, defaulted and dropped lines each carry one.
    {"MigrateJson",
     {"migrate", "calibration.hex", "--from", "calibration.HexFormat", "--to",
      "calibration-v2.HexFormat", "--defaults", "factory-v2.hex", "-o", "@/v2.hex", "--json"}},
};

void PrintTo(const MachineCase& machine, std::ostream* pOut) {
    *pOut << machine.pszName;
}

class MachineOutput : public ::testing::TestWithParam<MachineCase> {};

// Compares standard output and the exit code only; notes on standard error may differ with the
// language.
TEST_P(MachineOutput, IsTheSameInBothLanguages) {
    const CCliTempFolder folder;
    const std::vector<std::string> args = InFolder(GetParam().args, folder);
    const ToolRun english = RunIn(kEnvironments[0], args, folder);
    const ToolRun german = RunIn(kEnvironments[3], args, folder);
    // Two runs that print nothing would also be equal, so the comparison needs some output to mean
    // anything.
    EXPECT_FALSE(german.strOut.empty());
    EXPECT_EQ(english.strOut, german.strOut);
    EXPECT_EQ(english.nExitCode, german.nExitCode);
}

INSTANTIATE_TEST_SUITE_P(Runs, MachineOutput, ::testing::ValuesIn(kMachineCases), CaseName());

// Each paragraph of each help has its English: none is left German.
TEST(EnglishHelp, NoCommandKeepsAGermanParagraph) {
    // The short words carry their spaces because English contains them too: "order" holds "der"
    // and "under" holds "und".
    const auto kGermanMarks = std::to_array<std::string_view>(
        {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "„", "Aufruf", "Optionen", " der ", " die ", " und "});
    // HelpText runs inside the test process, so the language is set by this call and not by an
    // environment as in the runs above.
    SetMessageLanguage(MessageLanguage::English);
    // Visits the values from 0 to Migrate, so a command is covered only if its enumerator lies in
    // that range.
    for (int nCommand = 0; nCommand <= static_cast<int>(CliCommand::Migrate); ++nCommand) {
        const std::string help = HelpText(static_cast<CliCommand>(nCommand));
        for (const std::string_view mark : kGermanMarks)
            EXPECT_EQ(help.find(mark), std::string::npos) << nCommand << ": " << mark << " in\n"
                                                          << help;
    }
    // The setting outlasts this test, so German is put back for whatever runs next in the process.
    // The checks above are EXPECT, not ASSERT, so a failed one still gets here.
    SetMessageLanguage(MessageLanguage::German);
}

} // namespace
