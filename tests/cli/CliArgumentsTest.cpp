/*
 * Checks how command-line texts become numbers and a parsed command, and which German messages a
 * refused input produces. The first tests call the number parsers directly with a text and the
 * argument name to be quoted in errors. The others pass whole argument lists, without a program
 * name, to ParseCommandLine and look at either the error or the fields of the result. Each list is
 * parsed on its own and the tests share no state.
 */
#include <gtest/gtest.h>

#include "cli/CliCommandLine.h"
#include "cli/CliNumbers.h"

namespace {

// nValue and bHex are compared only when bOk is true; in the rejected rows they merely fill the
// initializer.
struct NumberCase {
    const char* pszText;
    bool bOk;
    std::int64_t nValue;
    bool bHex;
};

TEST(CliNumber, AcceptsOnlyPlainDecimalOrHex) {
    const NumberCase cases[] = {
        {"0", true, 0, false},
        {"4096", true, 4096, false},
        {"-128", true, -128, false},
        {"0x1000", true, 4096, true},
        {"0X1f", true, 31, true},
        {"0x000000001", true, 1, true},
        {"", false, 0, false},
        {"-", false, 0, false},
        {"0x", false, 0, false},
        {"-0x5", false, 0, false},
        {"+5", false, 0, false},
        {" 5", false, 0, false},
        {"5 ", false, 0, false},
        {"12a", false, 0, false},
        {"0xG1", false, 0, false},
        {"1.5", false, 0, false},
        {"\xEF\xBC\x95", false, 0, false}, // a full-width digit five
    };
    // SCOPED_TRACE adds the current text to a failure, since the assertions themselves would not
    // tell which row broke.
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        const CCliResult<CCliNumber> number = ParseCliNumber(c.pszText, "--x");
        // This has to be an ASSERT: number is dereferenced or asked for its error below according
        // to c.bOk, which is valid only if both agree. A mismatch ends the whole test, so later
        // rows do not run.
        ASSERT_EQ(number.IsOk(), c.bOk);
        if (c.bOk) {
            EXPECT_EQ(number->nValue, c.nValue);
            EXPECT_EQ(number->bHex, c.bHex);
        } else {
            // The name passed as second argument must appear in front of the reason, so the user
            // can tell which option was meant.
            EXPECT_NE(number.Error().strMessage.find("--x: "), std::string::npos);
            EXPECT_NE(number.Error().strMessage.find("ist keine Zahl"), std::string::npos);
        }
    }
}

TEST(CliNumber, HugeNumbersFailTheRangeInsteadOfWrapping) {
    // The text is 2^64 + 1. Wrapped to 64 bits it would be 1, which lies within 0 to 4294967295
    // and would be accepted. The message must quote the digits as typed, not a converted value.
    const auto result = ParseCliNumberInRange("18446744073709551617", "--start", 0, 0xFFFFFFFF);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().strMessage,
              "--start: 18446744073709551617 liegt nicht im Bereich 0 bis 4294967295");
    // Bounds follow the base the user typed in.
    EXPECT_EQ(ParseCliNumberInRange("0x1001", "--size", 0, 4096).Error().strMessage,
              "--size: 0x1001 liegt nicht im Bereich 0x0 bis 0x1000");
}

// The parser returns the exponent, not the length: "32" gives 5, because 1 << 5 is 32.
TEST(CliNumber, RecordBytesArePowersOfTwoUpTo128) {
    for (int nExponent = 0; nExponent <= 7; ++nExponent)
        EXPECT_EQ(*ParseRecordBytes(std::to_string(1 << nExponent), "--record-bytes"), nExponent);
    EXPECT_EQ(*ParseRecordBytes("0x20", "--record-bytes"), 5);
    // 0 and 3 are no powers of two, while 256 is one but lies a step beyond 128.
    for (const char* pszText : {"0", "3", "256", "-1", "x"})
        EXPECT_FALSE(ParseRecordBytes(pszText, "--record-bytes")) << pszText;
}

// The message part is searched for inside the error text, so wording around it may change without
// breaking the case.
struct RejectedCase {
    std::vector<std::string> args;
    const char* pszMessagePart;
};

class CliRejectedCommandLine : public ::testing::TestWithParam<RejectedCase> {};

// Runs once per entry of the list below. The exit code must be the usage error in every case,
// whatever the reason for the refusal.
TEST_P(CliRejectedCommandLine, SaysWhichArgumentAndWhy) {
    const CCliResult<CCommandLine> result = ParseCommandLine(GetParam().args);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().nExitCode, kExitUsageError);
    EXPECT_NE(result.Error().strMessage.find(GetParam().pszMessagePart), std::string::npos)
        << result.Error().strMessage;
}

// Several entries sit just past a limit: 4097 for --size, 0x100000000 (2^32) for --start, 4096 for
// --from and 0x1000 for a variable's address. The option containing an escape character and a line
// feed must come back as the visible texts \x1B and \x0A, so typed control characters never reach
// the output raw. The two spellings "--start 1" and "--start=2" count as the same option given
// twice. The name in three escaped bytes is one UTF-8 character that Windows-1252 lacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRejectedCommandLine,
    ::testing::Values(
        RejectedCase{{}, "Es fehlt ein Befehl"},
        RejectedCase{{"frobnicate"}, "Unbekannter Befehl \u201Efrobnicate\u201C"},
        RejectedCase{{"--frobnicate"}, "Unbekannte Option \u201E--frobnicate\u201C"},
        RejectedCase{{"format"}, "Nach \u201Eformat\u201C fehlt"},
        RejectedCase{{"format", "list", "f"}, "Unbekannter Befehl \u201Eformat list\u201C"},
        RejectedCase{{"info"}, "Es fehlt die HEX-Datei"},
        RejectedCase{{"info", "a.hex", "b.hex"},
                     "\u00DCberz\u00E4hliges Argument \u201Eb.hex\u201C"},
        RejectedCase{{"info", "a.hex", "--json"},
                     "Die Option \u201E--json\u201C gibt es bei \u201Einfo\u201C nicht"},
        RejectedCase{{"info", "a.hex", "--bogus"}, "Unbekannte Option \u201E--bogus\u201C"},
        RejectedCase{{"info", "a.hex", "--\x1B[2J\nfalsch"},
                     "Unbekannte Option \u201E--\\x1B[2J\\x0Afalsch\u201C"},
        RejectedCase{{"rewrite", "a.hex", "--size", "4097"}, "--size: 4097 liegt nicht im Bereich"},
        RejectedCase{{"rewrite", "a.hex", "--size"}, "Nach \u201E--size\u201C fehlt ein Wert"},
        RejectedCase{{"rewrite", "a.hex", "--record-bytes", "3"},
                     "keine erlaubte Datensatzl\u00E4nge"},
        RejectedCase{{"rewrite", "a.hex", "--start", "0x100000000"}, "--start: 0x100000000"},
        RejectedCase{{"rewrite", "a.hex", "--start", "1", "--start=2"}, "mehrfach"},
        RejectedCase{{"show", "a.hex", "--json=1"}, "nimmt keinen Wert"},
        RejectedCase{{"show", "a.hex", "--from", "4096"}, "--from: 4096"},
        RejectedCase{{"set", "a.hex", "x=1"}, "-o DATEI oder --in-place"},
        RejectedCase{{"set", "a.hex", "-o", "b.hex", "--in-place", "x=1"},
                     "\u201E-o\u201C und \u201E--in-place\u201C schlie\u00DFen einander aus"},
        RejectedCase{{"set", "a.hex", "-o", "b.hex"}, "mindestens eine Zuweisung"},
        RejectedCase{{"set", "a.hex", "-o", "b.hex", "--force", "x=1"},
                     "--force gilt nur zusammen mit --in-place"},
        RejectedCase{{"set", "a.hex", "-o", "b.hex", "x=1", "y"},
                     "\u201Ey\u201C ist keine Zuweisung"},
        RejectedCase{{"diff", "a.hex"}, "die zweite HEX-Datei"},
        RejectedCase{{"format", "define", "f", "0x1000", "n", "--type", "8"}, "Adresse: 0x1000"},
        RejectedCase{{"format", "define", "f", "1", "n"}, "Es fehlt --type"},
        RejectedCase{{"format", "define", "f", "1", "n", "--type", "64"},
                     "\u201E64\u201C ist kein Typ"},
        RejectedCase{{"format", "define", "f", "1", "\xE6\x97\xA5", "--type", "8"}, "Windows-1252"},
        RejectedCase{{"format", "define", "f", "1", "n", "--type", "8", "--signed", "--unsigned"},
                     "schlie\u00DFen einander aus"}));

// Help must win even where the rest would be refused: "info --bogus -h" succeeds although
// "--bogus" alone is an error, and "set --help" needs no file. In the last check the extra "x"
// matters: with "--help" taken as the file, "x" is one argument too many and parsing fails,
// whereas a recognised help option would have made it succeed.
TEST(CliCommandLine, HelpWinsOverEverythingAfterTheCommand) {
    const struct {
        std::vector<std::string> args;
        CliCommand command;
    } cases[] = {
        {{"--help"}, CliCommand::Tool},
        {{"-h"}, CliCommand::Tool},
        {{"set", "--help"}, CliCommand::Set},
        {{"info", "--bogus", "-h"}, CliCommand::Info},
        {{"format", "--help"}, CliCommand::Format},
        {{"format", "define", "--help"}, CliCommand::FormatDefine},
    };
    for (const auto& c : cases) {
        const CCliResult<CCommandLine> result = ParseCommandLine(c.args);
        ASSERT_TRUE(result) << c.args.front();
        EXPECT_TRUE(result->bHelp);
        EXPECT_EQ(result->command, c.command);
    }
    // After "--" it is an argument like any other.
    EXPECT_FALSE(ParseCommandLine({"info", "--", "--help", "x"}));
}

// Mixes "--name=value" with "--name value" and puts an option before the input file, so neither
// the spelling nor the position may matter.
TEST(CliCommandLine, RewriteTakesItsSettingsInEitherSpelling) {
    const CCliResult<CCommandLine> result =
        ParseCommandLine({"rewrite", "--start=0x100", "in.hex", "-o", "out.hex", "--size", "16",
                          "--record-bytes=32", "--strict"});
    ASSERT_TRUE(result) << result.Error().strMessage;
    EXPECT_EQ(result->command, CliCommand::Rewrite);
    EXPECT_EQ(result->strFile, "in.hex");
    EXPECT_EQ(result->outputFile, "out.hex");
    EXPECT_EQ(result->startAddress, 0x100u);
    EXPECT_EQ(result->imageSize, 16);
    // The length is kept as its exponent: 32 bytes become 5.
    EXPECT_EQ(result->recordLengthExponent, 5);
    EXPECT_TRUE(result->bStrict);
}

TEST(CliCommandLine, SetAndDefineKeepTheirPlainArgumentsApart) {
    // Everything after "--" is a plain argument, so "-x=0x10" assigns to a variable named "-x"
    // instead of being refused as an unknown option.
    const CCliResult<CCommandLine> set =
        ParseCommandLine({"set", "f.hex", "--in-place", "Wert=5", "--", "-x=0x10"});
    ASSERT_TRUE(set) << set.Error().strMessage;
    // Stops here on a wrong count, because the next lines index both elements.
    ASSERT_EQ(set->assignments.size(), 2u);
    EXPECT_EQ(set->assignments[0].strName, "Wert");
    EXPECT_EQ(set->assignments[1].strName, "-x");
    EXPECT_TRUE(set->bInPlace);

    const CCliResult<CCommandLine> define =
        ParseCommandLine({"format", "define", "f.HexFormat", "0x10", "Gr\u00FC\u00DFe", "--type",
                          "float", "--big-endian"});
    ASSERT_TRUE(define) << define.Error().strMessage;
    EXPECT_EQ(define->command, CliCommand::FormatDefine);
    EXPECT_EQ(define->nDefineAddress, 0x10);
    // The name arrives as UTF-8 and is kept as Windows-1252, one byte each for the two non-ASCII
    // letters. The literal is split because "e" is a hex digit and would otherwise be read as part
    // of the \xDF escape.
    EXPECT_EQ(define->strDefineName, "Gr\xFC\xDF"
                                     "e");
    EXPECT_EQ(define->nDefineType, 3);
    // "--big-endian" stores an explicit false. Neither sign option was given, so defineSigned
    // holds no value at all, which is a different state from false.
    EXPECT_EQ(define->defineLittleEndian, false);
    EXPECT_FALSE(define->defineSigned.has_value());
}

} // namespace
