/*
 * Runs the built command line tool as a child process on files in a temporary folder and checks
 * its exit code, both output streams and the files it leaves. The fixture writes the input files
 * before each test; Run expands the @ names and passes the call to RunTool, which returns the
 * captured text. Single calls are checked from tables, while longer tests chain calls so that one
 * command reads what another wrote. Exit code 1 stands for a failed or refused operation and 2 for
 * a wrong call, except for diff, where 1 means the images differ and 2 means trouble. The firmware
 * tests also need srec_cat and srec_cmp on the PATH.
 */
#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "document/FormatFile.h"

namespace {

// Hand-written from the 20-byte file with 12 34 at 0x0010.
constexpr char kTwentyBytesPatchedHex[] = ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                          ":040010001234121381\r\n"
                                          ":00000001FF";

// GoogleTest builds a new fixture object for each test, so a test may overwrite or patch the input
// files without disturbing the others. Within one test the folder is shared by all its calls, and
// there the order of calls matters.
class CliTool : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so no test works with a missing
    // format file.
    void SetUp() override {
        WriteBytes(File("good.hex"), kTwentyBytesHex);
        WriteBytes(File("other.hex"), kTwentyBytesPatchedHex);
        // Checksum of the first record off by one.
        WriteBytes(File("bad.hex"), ":10000000000102030405060708090A0B0C0D0E0F79\r\n"
                                    ":0400100010111213A6\r\n"
                                    ":00000001FF");
        WriteBytes(File("empty.hex"), "");
        // avr-objcopy's .eep for a program without EEPROM data.
        WriteBytes(File("eep.hex"), ":00000001FF\r\n");
        // Two full records in a row, so that a rewrite with 32-byte records has something to join.
        WriteBytes(File("page.hex"), ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                     ":10001000101112131415161718191A1B1C1D1E1F68\r\n"
                                     ":00000001FF");
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        // Type code 1 with both flags 0 is an unsigned 16-bit big-endian variable, so 10 11 at
        // 0x0010 reads as 0x1011 = 4113. The name is stored in Windows-1252, where the umlaut is
        // the single byte E4, while the command lines below spell it in UTF-8.
        table[0x10] = VariableDescriptor{1, 0, 0, "Z\xE4hler"};
        ASSERT_TRUE(WriteFormatFile(File("fmt.HexFormat"), table).bOk);
        // A full format file holds 4096 descriptors of 24 bytes, 98304 in all. With 100 bytes this
        // one must be refused by its length, and the cases look for the expected number in the
        // message.
        WriteBytes(File("short.HexFormat"), std::string(100, '\0'));
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    // "@name" stands for a file in the test's folder; a lone "@" for the folder itself.
    ToolRun Run(std::vector<std::string> args, const std::string& strOutPath = "") {
        // args is a copy, so the names can be replaced in place. An argument without a leading @
        // goes to the tool unchanged, and a relative path in it then counts from the test's
        // current folder.
        for (std::string& arg : args)
            if (!arg.empty() && arg[0] == '@')
                arg = arg.size() == 1 ? m_folder.Path().string() : File(arg.substr(1));
        // Both capture files are truncated on every call, so nothing of an earlier run shows up in
        // a later one. Results already returned are strings of their own and stay valid.
        return RunTool(args, strOutPath.empty() ? File(".stdout") : strOutPath, File(".stderr"));
    }

    CCliTempFolder m_folder;
};

// The two text fields are checked differently: output must match to the byte, for errors a telling
// part is enough. An empty pszOut is a real check too, as it demands that a refused call prints
// nothing.
struct ToolCase {
    std::vector<std::string> args;
    int nExitCode;
    const char* pszOut; // exact; nullptr: not checked
    const char* pszErr; // part of standard error; nullptr: standard error stays empty
};

TEST_F(CliTool, AnswersEachInvocationWithItsOutputAndExitCode) {
    // The expected records are worked out by hand. With --start 0x10, --size 4 and --record-bytes
    // 2 the bytes 10 11 12 13 fill two records; the first sums to 02 + 10 + 10 + 11 = 0x33, so its
    // checksum is CD. The 16 bytes before the window are dropped, and the warning names them. No
    // case may change an input file, because later cases read the same ones: the last diff still
    // expects short.HexFormat to have the wrong length.
    const ToolCase cases[] = {
        {{}, 2, "", "Es fehlt ein Befehl"},
        {{"info", "@good.hex"},
         0,
         "size: 20\nstart: 0x0000\nrecord-bytes: 16\nchecksum-errors: 0\nbytes-not-ff: 20\n"
         "data-records: 2\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: "
         "0\nrecords-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n",
         nullptr},
        // A file of length 0 is not read: the document keeps its constructed state, and
        // there is no data record to say so.
        {{"info", "@empty.hex"},
         0,
         "size: 256\nstart: 0x0000\nrecord-bytes: 16\nchecksum-errors: 0\nbytes-not-ff: 0\n"
         "data-records: 0\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: "
         "0\nrecords-after-end: 0\nincomplete-records: 0\nend-record: 0\ntext-after-end-line: 0\nchecksums-wrong: 0\n",
         "Kein einziger Datensatz"},
        {{"info", "@bad.hex"},
         0,
         "size: 20\nstart: 0x0000\nrecord-bytes: 16\nchecksum-errors: 1\nbytes-not-ff: 20\n"
         "data-records: 2\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: "
         "0\nrecords-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n",
         "Warnung: \u201E"},
        {{"info", "@bad.hex"}, 0, nullptr, "1 Datensatz mit falscher Pr\u00FCfsumme (Zeile 1)"},
        {{"info", "@bad.hex", "--strict"}, 1, "", "wegen --strict abgebrochen"},
        {{"info", "@missing.hex"},
         1,
         "",
         "missing.hex\u201C l\u00E4sst sich nicht lesen: Die Datei oder der Ordner existiert "
         "nicht"},
        {{"info", "@"}, 1, "", "Das ist ein Ordner, keine Datei"},
        {{"rewrite", "@page.hex", "--record-bytes", "32"},
         0,
         ":20000000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1FF0\r\n"
         ":00000001FF",
         nullptr},
        {{"rewrite", "@good.hex", "--start", "0x10", "--size", "4", "--record-bytes", "2"},
         0,
         ":020010001011CD\r\n:020012001213C7\r\n:00000001FF",
         "Warnung: 16 Bytes ab 0x0000 liegen au\u00DFerhalb"},
        {{"rewrite", "@good.hex", "--size", "0"}, 0, ":00000001FF", "Warnung: 20 Bytes ab 0x0000"},
        {{"rewrite", "@good.hex", "-o", "-"}, 0, kTwentyBytesHex, nullptr},
        {{"info", "@eep.hex", "--strict"},
         0,
         "size: 0\nstart: 0x0000\nrecord-bytes: 16\nchecksum-errors: 0\nbytes-not-ff: 0\n"
         "data-records: 0\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: "
         "0\nrecords-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n",
         nullptr},
        {{"rewrite", "@eep.hex", "--strict"}, 0, ":00000001FF", nullptr},
        {{"rewrite", "@good.hex", "--size", "4097"}, 2, "", "--size: 4097"},
        {{"rewrite", "@missing.hex", "-o", "@out.hex"}, 1, "", "l\u00E4sst sich nicht lesen"},
        {{"rewrite", "@good.hex", "-o", "@nofolder/out.hex"},
         1,
         "",
         "out.hex\u201C l\u00E4sst sich nicht schreiben"},
        {{"show", "@good.hex", "--count", "2"},
         0,
         "Name\tAdd\tTyp\ts\tE\tc\tc\tdez\thex\tBYTE\tWORD\tDWORD\tchar\tshort\tlong\tfloat\t"
         "double\n"
         "\t0000\t1\t1\t1\t\t00\t0\t0\t0\t256\t50462976\t0\t256\t50462976\t3.8204714e-37\t"
         "7.949928895127363e-275\n"
         "\t0001\t1\t1\t1\t\\x01\t01\t1\t1\t1\t513\t67305985\t1\t513\t67305985\t"
         "1.5399896e-36\t5.447603722011605e-270\n",
         nullptr},
        {{"show", "@good.hex", "--format", "@fmt.HexFormat", "--from", "0x10", "--count", "1",
          "--json"},
         0,
         "[\n  {\"Name\": \"Z\u00E4hler\", \"Add\": \"0010\", \"Typ\": \"2\", \"s\": 0, \"E\": 0, "
         "\"c\": \"\\\\x10\", \"cx\": \"10\", \"dez\": 4113, \"hex\": \"1011\", \"BYTE\": 16, "
         "\"WORD\": 4113, \"DWORD\": 269554195, \"char\": 16, \"short\": 4113, \"long\": "
         "269554195, \"float\": 2.8610132e-29, \"double\": 2.748859700965536e-231}\n]\n",
         nullptr},
        {{"show", "@good.hex", "--format", "@short.HexFormat"}, 1, "", "98304"},
        {{"show", "@good.hex", "--format", "@missing.HexFormat"}, 1, "", "existiert nicht"},
        {{"set", "@good.hex", "-o", "@out.hex", "0x10=300"},
         2,
         "",
         "Wert 300 passt nicht in 8 Bit mit Vorzeichen (-128 bis 127"},
        {{"set", "@good.hex", "-o", "@out.hex", "Z\u00E4hler=1"},
         2,
         "",
         "ohne --format und ohne Format-Datei neben dem Abbild"},
        {{"set", "@good.hex", "-o", "@out.hex", "0x20=1"}, 2, "", "(0x0000 bis 0x0013)"},
        {{"format", "show", "@fmt.HexFormat"},
         0,
         "Add\tName\tCode\tTyp\ts\tE\n0010\tZ\u00E4hler\t1\t16\t0\t0\n",
         nullptr},
        {{"format", "show", "@short.HexFormat"}, 1, "", "98304"},
        {{"format", "define", "@short.HexFormat", "0", "x", "--type", "8"},
         1,
         "",
         "die Datei bleibt, wie sie ist"},
        {{"diff", "@good.hex", "@good.hex"}, 0, "", nullptr},
        {{"diff", "@good.hex", "@other.hex"},
         1,
         "Add\tName\tdez A\tdez B\tBytes A\tBytes B\n"
         "0010\t\t16\t18\t10\t12\n"
         "0011\t\t17\t52\t11\t34\n",
         nullptr},
        {{"diff", "@good.hex", "@other.hex", "--format", "@fmt.HexFormat"},
         1,
         "Add\tName\tdez A\tdez B\tBytes A\tBytes B\n"
         "0010\tZ\u00E4hler\t4113\t4660\t10 11\t12 34\n",
         nullptr},
        {{"diff", "@good.hex", "@missing.hex"}, 2, "", "existiert nicht"},
        {{"diff", "@bad.hex", "@good.hex", "--strict"}, 2, "", "wegen --strict"},
        {{"diff", "@good.hex", "@other.hex", "--format", "@short.HexFormat"}, 2, "", "98304"},
    };
    for (const ToolCase& c : cases) {
        std::string strCall;
        for (const std::string& arg : c.args)
            strCall += arg + " ";
        // Puts the call into each failure message of this pass; the checks below would not show
        // which case failed.
        SCOPED_TRACE(strCall);
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.nExitCode, c.nExitCode);
        if (c.pszOut) {
            EXPECT_EQ(run.strOut, c.pszOut);
        }
        // A case without expected error text demands silence, so a new warning on a good file
        // fails here.
        if (c.pszErr)
            EXPECT_NE(run.strErr.find(c.pszErr), std::string::npos) << run.strErr;
        else
            EXPECT_EQ(run.strErr, "");
    }
    // Several refused calls name out.hex as their output and none that succeeds does, so one look
    // after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(File("out.hex"))) << "a refused set wrote a file";
}

TEST_F(CliTool, GivesGermanHelpForTheToolAndEachCommand) {
    for (const std::string words :
         {"", "info", "rewrite", "show", "set", "diff", "format", "format show", "format define"}) {
        std::vector<std::string> args;
        // Splits at the spaces: "format show" gives two arguments, the empty string none. The
        // minimum turns npos into the length, so nEnd + 1 ends the loop and does not wrap to 0.
        for (std::size_t nStart = 0; nStart < words.size();) {
            const std::size_t nEnd = std::min(words.find(' ', nStart), words.size());
            args.push_back(words.substr(nStart, nEnd - nStart));
            nStart = nEnd + 1;
        }
        args.push_back("--help");
        const ToolRun run = Run(args);
        EXPECT_EQ(run.nExitCode, 0) << words;
        EXPECT_EQ(run.strErr, "");
        // rfind with position 0 can match at the start alone, so a result of 0 means the help
        // begins with this text. The tool's own help has the placeholder BEFEHL where the others
        // name their command.
        EXPECT_EQ(
            run.strOut.rfind("Aufruf: quarnelstone-cli " + (words.empty() ? "BEFEHL" : words), 0),
            0u)
            << run.strOut;
    }
}

TEST_F(CliTool, SetThenShowShowsTheValueAndRewriteReproducesTheFile) {
    ToolRun run = Run(
        {"set", "@good.hex", "--format", "@fmt.HexFormat", "-o", "@out.hex", "Z\u00E4hler=0x1234"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    // The variable is big-endian, so 0x1234 is stored as 12 34. The record then sums to 04 + 10 +
    // 12 + 34 + 12 + 13 = 0x7F, which gives the checksum 81.
    EXPECT_EQ(ReadBytes(File("out.hex")), kTwentyBytesPatchedHex);

    run = Run({"show", "@out.hex", "--format", "@fmt.HexFormat", "--from", "0x10", "--count", "1"});
    ASSERT_EQ(run.nExitCode, 0);
    // The c and byte cells show the first byte alone, 12, while dez and hex show the whole
    // variable: 0x1234 = 4660.
    EXPECT_NE(run.strOut.find("\nZ\u00E4hler\t0010\t2\t0\t0\t\\x12\t12\t4660\t1234\t"),
              std::string::npos)
        << run.strOut;

    // Written by the tool, read and written again: the same bytes.
    for (const char* pszFile : {"out.hex", "page.hex"}) {
        run = Run({"rewrite", std::string("@") + pszFile, "-o", "@again.hex"});
        ASSERT_EQ(run.nExitCode, 0);
        EXPECT_EQ(ReadBytes(File("again.hex")), ReadBytes(File(pszFile))) << pszFile;
    }
    run = Run({"rewrite", "@page.hex", "--record-bytes", "32", "-o", "@page32.hex"});
    ASSERT_EQ(run.nExitCode, 0);
    // No --record-bytes this time: the width of 32 has to be taken over from the file that was
    // read.
    run = Run({"rewrite", "@page32.hex", "-o", "@again.hex"});
    EXPECT_EQ(ReadBytes(File("again.hex")), ReadBytes(File("page32.hex")));
}

// Without --format the image's own format file names the variables, and standard error
// says which file that was; --format still wins, and a broken one is passed over aloud.
TEST_F(CliTool, WithoutFormatTheImagesOwnFormatFileApplies) {
    // good.HexFormat is the image's name with its extension replaced, one of the two names tried
    // beside an image.
    ASSERT_TRUE(std::filesystem::copy_file(File("fmt.HexFormat"), File("good.HexFormat")));
    ToolRun run = Run({"set", "@good.hex", "-o", "@out.hex", "Z\u00E4hler=0x1234"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(ReadBytes(File("out.hex")), kTwentyBytesPatchedHex);
    // Compared whole, so the notice must be the only line on standard error.
    EXPECT_EQ(run.strErr, "quarnelstone-cli: Hinweis: Format aus \u201E" + File("good.HexFormat") +
                              "\u201C (ohne --format)\n");

    run = Run({"show", "@good.hex", "--from", "0x10", "--count", "1"});
    EXPECT_NE(run.strOut.find("\nZ\u00E4hler\t0010\t"), std::string::npos) << run.strOut;
    // other.hex has no format file beside it, so the name can only come from the one beside
    // good.hex.
    run = Run({"diff", "@good.hex", "@other.hex"});
    EXPECT_NE(run.strOut.find("Z\u00E4hler"), std::string::npos) << run.strOut;
    // A format given by hand must fail when it is broken. Falling back to good.HexFormat, which is
    // intact and right beside the image, would hide the mistake.
    run = Run({"show", "@good.hex", "--format", "@short.HexFormat"});
    EXPECT_EQ(run.nExitCode, 1);

    // The full name comes first; one that is no format file is named and passed over.
    ASSERT_TRUE(std::filesystem::copy_file(File("short.HexFormat"), File("good.hex.HexFormat")));
    // good.hex.HexFormat is tried first and has the wrong length. The search then goes on to
    // good.HexFormat, so the call succeeds and the variable still has its name.
    run = Run({"show", "@good.hex", "--from", "0x10", "--count", "1"});
    EXPECT_EQ(run.nExitCode, 0);
    EXPECT_NE(run.strErr.find("Warnung: \u201E" + File("good.hex.HexFormat") + "\u201C ist keine"),
              std::string::npos)
        << run.strErr;
    EXPECT_NE(run.strOut.find("\nZ\u00E4hler\t0010\t"), std::string::npos);
}

TEST_F(CliTool, InPlaceReplacesTheFileOnlyWhenEveryAssignmentHolds) {
    // The first assignment is valid, the second does not fit a signed byte. Since the file must
    // stay as it was, all values have to be checked before anything is written.
    ToolRun run = Run({"set", "@good.hex", "--in-place", "0x10=1", "0x11=300"});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(ReadBytes(File("good.hex")), kTwentyBytesHex);

    // Hexadecimal and decimal mixed: 52 is 0x34, so the result is the same 12 34 as in the
    // hand-written file.
    run = Run({"set", "@good.hex", "--in-place", "0x10=0x12", "0x11=52"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(ReadBytes(File("good.hex")), kTwentyBytesPatchedHex);
    // No temporary file stays behind.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("good.hex."), std::string::npos);
}

// A file name can hold escape sequences and line ends; the terminal gets neither.
TEST_F(CliTool, MessagesShowControlCharactersOfPathsEscaped) {
    // The line end in the name is followed by text that looks like a message of the tool. The file
    // does not exist, so the name appears in the error message.
    const ToolRun run = Run({"info", "\x1B[31mrot\nquarnelstone-cli: alles gut.hex"});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("\\x1B[31mrot\\x0Aquarnelstone-cli: alles gut.hex"),
              std::string::npos)
        << run.strErr;
    EXPECT_EQ(run.strErr.find('\x1B'), std::string::npos);
    // One line end in all, the message's own: the name cannot start a second line that reads like
    // a report of success.
    EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1);
}

TEST_F(CliTool, DefineCreatesAndChangesAFormatFileAsTheCellsWould) {
    ToolRun run = Run({"format", "define", "@new.HexFormat", "0x20", "Grenzwert", "--type", "32",
                       "--unsigned", "--big-endian"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    // A single definition still yields a file of full length, with a descriptor for every address.
    EXPECT_EQ(std::filesystem::file_size(File("new.HexFormat")), kFormatFileBytes);

    // Flags not given stay as they are; the name is cut like the name cell cuts it.
    run = Run(
        {"format", "define", "@new.HexFormat", "32", "\u00DCberlaufz\u00E4hler", "--type", "16"});
    ASSERT_EQ(run.nExitCode, 0);
    // The name has 14 bytes in Windows-1252, where an umlaut takes one. Eleven are kept, which
    // leaves one byte of the twelve-byte field for the NUL.
    EXPECT_NE(run.strErr.find("auf 11 Bytes gek\u00FCrzt"), std::string::npos) << run.strErr;
    // The empty name is a valid argument. The entry is listed later all the same, because type
    // float differs from the built-in descriptor.
    run = Run({"format", "define", "@new.HexFormat", "0x30", "", "--type", "float", "--signed"});
    ASSERT_EQ(run.nExitCode, 0);

    run = Run({"format", "show", "@new.HexFormat"});
    // Address 0x20 has the type of the second call but still the unsigned and big-endian flags of
    // the first, so both columns are 0. At 0x30 no byte order was given, and the built-in
    // little-endian 1 remains.
    EXPECT_EQ(run.strOut, "Add\tName\tCode\tTyp\ts\tE\n"
                          "0020\t\u00DCberlaufz\u00E4h\t1\t16\t0\t0\n"
                          "0030\t\t3\tfloat\t1\t1\n");
}

TEST_F(CliTool, RefusesFilesTooLargeToBeAnImage) {
    { std::ofstream(File("huge.hex")); }
    // Growing the empty file sets its length to one byte over 64 MiB without the test writing that
    // much data.
    std::filesystem::resize_file(File("huge.hex"), 64u * 1024u * 1024u + 1u);
    const ToolRun run = Run({"info", "@huge.hex"});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("zu gro\u00DF"), std::string::npos) << run.strErr;
}

TEST_F(CliTool, AFullStandardOutputIsAFailure) {
    // On Linux each write to this device fails as if the disk were full. Systems without it skip
    // the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ToolRun run = Run({"show", "@good.hex"}, "/dev/full");
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("Standardausgabe"), std::string::npos) << run.strErr;
    // diff needs 2 here: its 1 already says that the images differ, and a script could not tell
    // the two apart.
    run = Run({"diff", "@good.hex", "@other.hex"}, "/dev/full");
    EXPECT_EQ(run.nExitCode, 2);
}

// One small file for each kind of thing the image cannot keep.
struct FindingFile {
    // Serves as the file's name in the test folder and as the label in failure messages.
    const char* pszName;
    const char* pszContent;
    const char* pszWarning;  // said once on standard error
    const char* pszInfoTail; // the lines after the first five
};

// Each file is built to raise a single kind of warning. above.hex puts four bytes at 0x0FFE, so
// two fit and two land at 0x1000 and 0x1001. twice.hex writes 0x0020 three times with different
// values, and the second and third count as overwrites. pasted.hex ends its lines with a lone CR,
// so line numbers have to count those too; its record behind the end is reported once, although it
// is also text after the end.
const FindingFile kFindingFiles[] = {
    {"above.hex", ":040FFE001122334445\r\n:00000001FF",
     "2 Datenbytes liegen außerhalb des Abbilds (0x0000 bis 0x0FFF), das niedrigste an 0x1000",
     "data-records: 1\nbytes-outside: 2\nextended-address-records: 0\noverwritten-bytes: 0\n"
     "records-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n"},
    {"linear.hex", ":02000004008179\r\n:0100000055AA\r\n:02000004008179\r\n:00000001FF",
     "2 erweiterte Adressdatensätze mit einer Basis ungleich 0 (0x810000)",
     "data-records: 1\nbytes-outside: 0\nextended-address-records: 2\noverwritten-bytes: 0\n"
     "records-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n"},
    {"twice.hex", ":0100200011CE\r\n:0100200022BD\r\n:0100200033AC\r\n:00000001FF",
     "2 Bytes sind mit einem anderen Wert noch einmal geschrieben, zuerst an 0x0020",
     "data-records: 3\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: 2\n"
     "records-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n"},
    {"pasted.hex", ":0100000055AA\r:00000001FF\r:010001006698\r:00000001FF",
     "1 Datensatz steht hinter dem Ende-Datensatz (ab Zeile 3)",
     "data-records: 2\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: 0\n"
     "records-after-end: 1\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 3\nchecksums-wrong: 0\n"},
    {"nodata.hex", "\xEF\xBB\xBFnur Text\r\n", "Kein einziger Datensatz",
     "data-records: 0\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: 0\n"
     "records-after-end: 0\nincomplete-records: 0\nend-record: 0\ntext-after-end-line: 0\nchecksums-wrong: 0\n"},
    {"cut.hex", ":0100000055AA\r\n:10001000AABB\r\n:00000001FF",
     "1 Datensatz ist unvollständig (Zeile 2)",
     "data-records: 2\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: 0\n"
     "records-after-end: 0\nincomplete-records: 1\nend-record: 1\ntext-after-end-line: 0\nchecksums-wrong: 0\n"},
    {"noend.hex", ":0100000055AA\r\n", "kein Endedatensatz: die Datei ist vielleicht abgeschnitten",
     "data-records: 1\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: 0\n"
     "records-after-end: 0\nincomplete-records: 0\nend-record: 0\ntext-after-end-line: 0\nchecksums-wrong: 0\n"},
    {"crc.hex", ":0100000055AA\r\n:00000001FF\r\n;CRC=4F2A\r\n", "steht noch Text (ab Zeile 3)",
     "data-records: 1\nbytes-outside: 0\nextended-address-records: 0\noverwritten-bytes: 0\n"
     "records-after-end: 0\nincomplete-records: 0\nend-record: 1\ntext-after-end-line: 3\nchecksums-wrong: 0\n"},
};

// Moves on by one character after a hit, so overlapping hits count as well. Comparing the result
// with 1 shows both that a text is there and that it is not repeated.
std::size_t Occurrences(const std::string& strText, const std::string& strPart) {
    std::size_t nCount = 0;
    for (std::size_t nPos = strText.find(strPart); nPos != std::string::npos;
         nPos = strText.find(strPart, nPos + 1))
        ++nCount;
    return nCount;
}

TEST_F(CliTool, WarnsOncePerKindOfLostDataAndStrictRefusesEach) {
    for (const FindingFile& f : kFindingFiles) {
        SCOPED_TRACE(f.pszName);
        WriteBytes(File(f.pszName), f.pszContent);
        const std::string strFile = std::string("@") + f.pszName;

        const ToolRun info = Run({"info", strFile});
        EXPECT_EQ(info.nExitCode, 0);
        EXPECT_EQ(Occurrences(info.strErr, f.pszWarning), 1u) << info.strErr;
        EXPECT_EQ(Occurrences(info.strErr, "\n"), 1u) << "one kind, one line: " << info.strErr;
        // Finds where the sixth line starts. The first five lines (size, start, record-bytes,
        // checksum-errors and bytes-not-ff) are left out here, and the rest is compared whole, so
        // a line added at the end of the report has to be added to each pszInfoTail.
        const std::size_t nFifthLineEnd = [&] {
            std::size_t nPos = 0;
            for (int i = 0; i < 5; ++i)
                nPos = info.strOut.find('\n', nPos) + 1;
            return nPos;
        }();
        EXPECT_EQ(info.strOut.substr(nFifthLineEnd), f.pszInfoTail);

        // Strict mode must refuse before it prints or writes anything, hence the empty output even
        // for info. The three calls share strict.hex as the output name where they have one, so
        // the check after the loop covers them together.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"info", strFile, "--strict"},
              std::vector<std::string>{"rewrite", strFile, "--strict", "-o", "@strict.hex"},
              std::vector<std::string>{"set", strFile, "--strict", "-o", "@strict.hex", "0=1"}}) {
            const ToolRun strict = Run(args);
            EXPECT_EQ(strict.nExitCode, 1) << args[0];
            EXPECT_EQ(strict.strOut, "") << args[0];
            EXPECT_NE(strict.strErr.find(f.pszWarning), std::string::npos) << strict.strErr;
            EXPECT_NE(strict.strErr.find("wegen --strict abgebrochen"), std::string::npos);
        }
        EXPECT_FALSE(std::filesystem::exists(File("strict.hex")));
    }
}

// Runs a program found on the PATH, as a user's script would.
int RunOnPath(const std::vector<std::string>& args, const std::string& strOutPath) {
    // posix_spawnp takes pointers to writable characters, so the strings are copied. The pointers
    // lead into argv, which must neither grow nor go away before the call.
    std::vector<std::string> argv = args;
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    // The argument list has to end in a null pointer, as that is how its length is known.
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Redirects standard output alone; error text of the program appears among the test's own.
    posix_spawn_file_actions_addopen(&actions, 1, strOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int nSpawned =
        posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A program that cannot be started, like one killed by a signal below, gives -1. Callers
    // compare with 0, so a missing tool does not pass as success.
    if (nSpawned != 0)
        return -1;
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// The EEPROM window of a firmware file: read from its full address, changed, written
// back to the same address, and another tool finds the bytes there.
TEST_F(CliTool, BaseReadsAndWritesTheWindowAtItsFullAddress) {
    // Flash at 0, the EEPROM bytes 00..13 at 0x810000, as avr-objcopy leaves a section.
    WriteBytes(File("firmware.hex"), ":100000000C9434000C9446000C9446000C9446006A\r\n"
                                     ":02000004008179\r\n"
                                     ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                     ":0400100010111213A6\r\n"
                                     ":00000001FF\r\n");
    const ToolRun info = Run({"info", "@firmware.hex", "--base", "0x810000"});
    EXPECT_EQ(info.nExitCode, 0);
    // start is counted from the base: the data at 0x810000 is address 0 of the window. The 16
    // flash bytes do not add to the size; they are reported as outside.
    EXPECT_EQ(info.strOut.substr(0, info.strOut.find("checksum")),
              "size: 20\nstart: 0x0000\nrecord-bytes: 16\n");
    EXPECT_NE(info.strErr.find("16 Datenbytes liegen außerhalb des Abbilds (0x810000 bis "
                               "0x810FFF), das niedrigste an 0x0000"),
              std::string::npos)
        << info.strErr;

    // set keeps the flash record; rewrite takes the window out alone.
    const ToolRun set =
        Run({"set", "@firmware.hex", "--base", "0x810000", "-o", "@patched.hex", "0x10=0x42"});
    ASSERT_EQ(set.nExitCode, 0) << set.strErr;
    // Against the input, one data byte and the checksum of its record differ: 04 + 10 + 42 + 11 +
    // 12 + 13 = 0x8C gives 74. The final line end is kept as well, whereas the file made by
    // rewrite below ends without one.
    EXPECT_EQ(ReadBytes(File("patched.hex")), ":100000000C9434000C9446000C9446000C9446006A\r\n"
                                              ":02000004008179\r\n"
                                              ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                              ":040010004211121374\r\n"
                                              ":00000001FF\r\n");
    const ToolRun extract =
        Run({"rewrite", "@patched.hex", "--base", "0x810000", "-o", "@eeprom.hex"});
    ASSERT_EQ(extract.nExitCode, 0) << extract.strErr;
    // The extended address record is written along with the data, so the bytes keep their full
    // address and other tools find them at 0x810000.
    EXPECT_EQ(ReadBytes(File("eeprom.hex")), ":02000004008179\r\n"
                                             ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                             ":040010004211121374\r\n"
                                             ":00000001FF");

    // The upper crop limit is exclusive, so 0x810014 keeps 20 bytes. The offset moves them to 0,
    // as a binary file has no addresses and would otherwise begin with a long gap.
    ASSERT_EQ(RunOnPath({"srec_cat", File("eeprom.hex"), "-Intel", "-crop", "0x810000", "0x810014",
                         "-offset", "-0x810000", "-o", File("eeprom.bin"), "-Binary"},
                        File(".srec")),
              0);
    std::string expected;
    for (int i = 0; i < 20; ++i)
        expected += static_cast<char>(i == 0x10 ? 0x42 : i);
    EXPECT_EQ(ReadBytes(File("eeprom.bin")), expected);

    // Read back through the window, the extracted file is the image again.
    const ToolRun reread = Run({"rewrite", "@eeprom.hex", "--base", "0x810000"});
    EXPECT_EQ(reread.nExitCode, 0);
    // With the flash record gone, no data lies outside the window and no warning is left to give.
    EXPECT_EQ(reread.strErr, "");
    EXPECT_EQ(reread.strOut, ReadBytes(File("eeprom.hex")));

    // The window is 0x1000 bytes long, so from 0x81F001 it would end at 0x820000, one byte into
    // the next 64 KiB. An extended linear address record fixes the upper 16 bits, so one such base
    // could not cover it.
    const ToolRun across = Run({"info", "@firmware.hex", "--base", "0x81F001"});
    EXPECT_EQ(across.nExitCode, 2);
    EXPECT_NE(across.strErr.find("64-KiB-Grenze"), std::string::npos) << across.strErr;
}

// avr-gcc's own firmware: flash at 0, EEPROM at 0x810000. Patching the window changes
// its bytes and nothing else, as an independent reader (srec_cmp) sees the file.
TEST_F(CliTool, SetPatchesTheWindowOfAWholeFirmwareAndKeepsEveryOtherByte) {
    const std::string strOriginal = ReadBytes(QUARNELSTONE_TEST_WHOLE_FIRMWARE);
    // Without this record the firmware would have no data at the window's base, and the checks
    // below would say nothing about it.
    ASSERT_NE(strOriginal.find(":02000004008179"), std::string::npos);
    WriteBytes(File("fw.hex"), strOriginal);
    // This copy is never written to, so that every comparison has the unchanged firmware to go by.
    WriteBytes(File("original.hex"), strOriginal);
    // srec_cmp treats the upper limit as exclusive, so exactly the 4096 addresses of the window
    // are left out on both sides. It compares data by address, not text.
    const auto sameOutsideWindow = [&](const std::string& strFile) {
        return RunOnPath({"srec_cmp", File("original.hex"), "-Intel", "-exclude", "0x810000",
                          "0x811000", File(strFile), "-Intel", "-exclude", "0x810000", "0x811000"},
                         File(".srec")) == 0;
    };

    // 0xEF is 239, above the 127 a signed byte can hold, and is still expected to be stored as the
    // byte EF.
    ToolRun run =
        Run({"set", "@fw.hex", "--base", "0x810000", "--in-place", "0x14=0xEF", "0x15=0xBE"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_TRUE(sameOutsideWindow("fw.hex"));
    run = Run({"rewrite", "@fw.hex", "--base", "0x810000"});
    // Six bytes from 0x0010 on: the firmware's 11 12 13 14, then EF at 0x14 and BE at 0x15.
    EXPECT_NE(run.strOut.find(":0600100011121314EFBE"), std::string::npos) << run.strOut;
    // The full comparison must fail. Since srec_cmp has just reported success above, it does run
    // here, and a nonzero result points to a real difference.
    EXPECT_FALSE(RunOnPath({"srec_cmp", File("original.hex"), "-Intel", File("fw.hex"), "-Intel"},
                           File(".srec")) == 0)
        << "the window did not change";

    // -o writes the same whole file, to a file or to the standard output.
    run = Run({"set", "@original.hex", "--base", "0x810000", "-o", "@copy.hex", "0x14=0xEF",
               "0x15=0xBE"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(ReadBytes(File("copy.hex")), ReadBytes(File("fw.hex")));
    run = Run({"set", "@original.hex", "--base", "0x810000", "-o", "-", "0x14=0xEF", "0x15=0xBE"});
    EXPECT_EQ(run.strOut, ReadBytes(File("fw.hex")));
    // The lone "-" means standard output. Had it been taken as a name, a file called that would
    // now be in the test's current folder, which the tool shares.
    EXPECT_FALSE(std::filesystem::exists("-"));

    // Without --base the flash's extended address record makes set ask for the window.
    run = Run({"set", "@original.hex", "-o", "@nobase.hex", "0x14=1"});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("--base"), std::string::npos) << run.strErr;
    EXPECT_FALSE(std::filesystem::exists(File("nobase.hex")));

    // rewrite is the extractor: onto its own input only with --force.
    run = Run({"rewrite", "@fw.hex", "--base", "0x810000", "-o", "@fw.hex"});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("--force"), std::string::npos) << run.strErr;
    EXPECT_EQ(ReadBytes(File("fw.hex")), ReadBytes(File("copy.hex")));
    run = Run({"rewrite", "@fw.hex", "--base", "0x810000", "-o", "@fw.hex", "--force"});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr;
    // With --force the file now begins with the window's address record and its first data record;
    // the flash records that stood before them are gone.
    EXPECT_EQ(ReadBytes(File("fw.hex")).rfind(":02000004008179\r\n:10000000", 0), 0u);
}

TEST_F(CliTool, AnElfFileIsNamedAndPointsToFromElf) {
    // Four commands that read an image must all recognise the file by its content and name the way
    // to read it, not report it as HEX without records.
    for (const char* pszCommand : {"info", "show", "rewrite", "set"}) {
        std::vector<std::string> args = {pszCommand, QUARNELSTONE_TEST_WHOLE_FIRMWARE_ELF};
        // set gets an output and an assignment, so that its call is complete and the file itself
        // is the reason for the refusal.
        if (std::string(pszCommand) == "set")
            args.insert(args.end(), {"-o", "@out.hex", "0=1"});
        const ToolRun run = Run(args);
        EXPECT_EQ(run.nExitCode, 1) << pszCommand;
        EXPECT_NE(run.strErr.find("ist eine ELF-Datei"), std::string::npos) << run.strErr;
        EXPECT_NE(run.strErr.find("format from-elf"), std::string::npos) << run.strErr;
    }
    EXPECT_FALSE(std::filesystem::exists(File("out.hex")));
}

} // namespace
