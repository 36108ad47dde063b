/*
 * Checks that stamp makes a numbered series of images from one template, with values coming from
 * counters, fixed assignments and CSV columns. SetUp puts copies of the template and its
 * companions into a folder and adds an empty out folder, so the number of entries in out tells how
 * many images were written. Results are compared in two ways: with what set writes for the same
 * values, and through srec_cmp with the stamped ranges left out. The refusal cases share this
 * setup and expect an empty out folder and an unchanged template.
 */
#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace {

// Counts the direct entries of the folder and does not descend into subfolders. A missing folder
// makes the iterator throw, which fails the test instead of counting as zero.
std::size_t FilesIn(const std::string& strFolder) {
    std::size_t nFiles = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(strFolder))
        ++nFiles;
    return nFiles;
}

// The example calibration block as the template, its format and layout beside it.
class Stamp : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests work on copies, so the example itself stays as the reference a refused run's
        // template is compared with.
        for (const char* pszName :
             {"calibration.hex", "calibration.HexFormat", "calibration.HexLayout"})
            std::filesystem::copy_file(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/" + pszName,
                                       File(pszName));
        std::filesystem::create_directory(File("out"));
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    // "@name" stands for a file in the test's folder.
    ToolRun Run(std::vector<std::string> args) {
        // Only a leading '@' is replaced: "@out/fw-{n}.hex" becomes a path in the folder with its
        // placeholder intact, while "c.gain=0x100+16" passes unchanged.
        for (std::string& arg : args)
            if (!arg.empty() && arg[0] == '@')
                arg = File(arg.substr(1));
        return RunTool(args, File(".stdout"), File(".stderr"));
    }

    // srec_cmp, an independent reader, finds no byte but those of the ranges apart.
    bool SameApartFrom(const std::string& strA, const std::string& strB,
                       const std::vector<std::string>& excluded) {
        // Each range from its first address to the one after its last.
        std::vector<std::string> args;
        // The excluded list is flat, first address and end address in turn. srec_cmp applies a
        // filter to the file named before it, so the ranges are repeated for both files; excluded
        // on one side only, those bytes would count as a difference.
        for (const std::string* pFile : {&strA, &strB}) {
            args.insert(args.end(), {File(*pFile), "-Intel"});
            for (std::size_t i = 0; i + 1 < excluded.size(); i += 2)
                args.insert(args.end(), {"-exclude", excluded[i], excluded[i + 1]});
        }
        // Exit code 0 means equal. Anything else, a difference as well as a failed run, gives
        // false.
        return RunTool(args, File(".srec"), File(".srec-err"),
                       ToolLaunch{"/usr/bin/srec_cmp", "", nullptr})
                   .nExitCode == 0;
    }

    CCliTempFolder m_folder;
};

TEST_F(Stamp, CountersFixedValuesAndCsvColumnsGiveEachImageItsValuesAndName) {
    WriteBytes(File("devices.csv"), "c.o.x,displayUnits\r\n-3,UNITS_METRIC\r\n4,1\r\n");
    // No --count is given: the two CSV rows set the number of images. "1000+" steps by 1 and gives
    // 1000 and 1001, "0x100+16" gives 0x100 and 0x110, and {n:03} pads the image number, so the
    // first file is dev-1000-001.hex.
    ToolRun run = Run({"stamp", "@calibration.hex", "--format", "@calibration.HexFormat", "-o",
                       "@out/dev-{c.serialNo}-{n:03}.hex", "c.serialNo=1000+", "c.gain=0x100+16",
                       "deviceLabel=LINE-2", "--values", "@devices.csv"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "2 Dateien geschrieben\n");
    ASSERT_EQ(FilesIn(File("out")), 2u);

    // Each output is what set writes with the same values, and differs from the template
    // in the stamped variables' bytes alone.
    const std::vector<std::vector<std::string>> expected = {
        {"c.serialNo=1000", "c.gain=0x100", "deviceLabel=LINE-2", "c.o.x=-3",
         "displayUnits=UNITS_METRIC"},
        {"c.serialNo=1001", "c.gain=0x110", "deviceLabel=LINE-2", "c.o.x=4", "displayUnits=1"}};
    const std::vector<std::string> names = {"out/dev-1000-001.hex", "out/dev-1001-002.hex"};
    // expected.hex is written anew in each round, so it has to be compared before the next set
    // replaces it.
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<std::string> args = {"set", "@calibration.hex", "-o", "@expected.hex"};
        args.insert(args.end(), expected[i].begin(), expected[i].end());
        ASSERT_EQ(Run(args).nExitCode, 0);
        EXPECT_EQ(ReadBytes(File(names[i])), ReadBytes(File("expected.hex"))) << names[i];
        // The end addresses are exclusive: 0x00 to 0x04 covers the four bytes of the serial
        // number, 0x2E to 0x36 the eight of deviceLabel.
        EXPECT_TRUE(SameApartFrom(
            "calibration.hex", names[i],
            // ... and the checksum over the block, kept true.
            {"0x00", "0x04", "0x08", "0x0A", "0x0E", "0x10", "0x17", "0x19", "0x2E", "0x36",
             "0x37", "0x39"}))
            << names[i];
    }
}

TEST_F(Stamp, AWholeFirmwareKeepsEveryByteOutsideTheStampedOnesInEveryOutput) {
    std::filesystem::copy_file(QUARNELSTONE_TEST_WHOLE_FIRMWARE, File("fw.hex"));
    // With the base 0x810000, offset 0x10 is the byte at 0x810010 in the file. The counter stores
    // 0xA0, 0xA1 and 0xA2 there in the three images.
    ToolRun run = Run({"stamp", "@fw.hex", "--base", "0x810000", "-o", "@out/fw-{n}.hex", "--count",
                       "3", "0x10=0xA0+", "--sync-each"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    for (const char* pszName : {"out/fw-1.hex", "out/fw-2.hex", "out/fw-3.hex"}) {
        EXPECT_TRUE(SameApartFrom("fw.hex", pszName, {"0x810010", "0x810011"})) << pszName;
        // Without an exclusion the files must differ. Otherwise a stamp that changed nothing would
        // pass the check above.
        EXPECT_FALSE(SameApartFrom("fw.hex", pszName, {})) << pszName << " unchanged";
    }
    run = Run({"rewrite", "@out/fw-3.hex", "--base", "0x810000", "--start", "0x10", "--size", "1"});
    // The third image holds 0xA0 + 2 = 0xA2. The record's bytes 01, 00, 10, 00 and A2 add up to
    // 0xB3, and the two's complement of that is the checksum 4D.
    EXPECT_NE(run.strOut.find(":01001000A24D"), std::string::npos) << run.strOut;
}

struct StampRefusal {
    const char* pszName;
    std::vector<std::string> args; // after the template
    const char* pszCsv;            // written as devices.csv when not null
    const char* pszReason;         // part of standard error
};

// Stamp already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StampRefuses : public Stamp, public ::testing::WithParamInterface<StampRefusal> {};

TEST_P(StampRefuses, NamesTheRowAndWritesNothing) {
    if (GetParam().pszCsv)
        WriteBytes(File("devices.csv"), GetParam().pszCsv);
    std::vector<std::string> args = {"stamp", "@calibration.hex"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = Run(args);
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_NE(run.strErr.find(GetParam().pszReason), std::string::npos) << run.strErr;
    // Holds for refusals at a later image too: with the counter that overflows at image 8000, none
    // of the 7999 before it may be left behind.
    EXPECT_EQ(FilesIn(File("out")), 0u);
    // Matters most for the case that names the template as its own output.
    EXPECT_EQ(ReadBytes(File("calibration.hex")),
              ReadBytes(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/calibration.hex"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StampRefuses,
    ::testing::Values(
        // 4294959297 + 7999 = 4294967296, one more than 32 bits hold.
        StampRefusal{"CounterOverflowsAtRow8000",
                     {"-o", "@out/{n}.hex", "--count", "9000", "runCounter=4294959297+"},
                     nullptr,
                     "Abbild 8000: Die Variable „runCounter“ an 0x0010: Wert 4294967296"},
        StampRefusal{"DuplicateName",
                     {"-o", "@out/{hwRevision}.hex", "--count", "3", "c.serialNo=1+"},
                     nullptr,
                     "Abbild 2: der Name"},
        StampRefusal{"TheTemplateItself",
                     {"-o", "@calibration.hex", "--count", "1"},
                     nullptr,
                     "die Vorlage selbst"},
        StampRefusal{"BadCsvCell",
                     {"-o", "@out/{n}.hex", "--values", "@devices.csv"},
                     "c.serialNo,hwRevision\n1,2\n2,300\n",
                     "„hwRevision“ an 0x0014: Wert 300"},
        StampRefusal{"BrokenCsv",
                     {"-o", "@out/{n}.hex", "--values", "@devices.csv"},
                     "c.serialNo,hwRevision\n1,\"2\n",
                     "das Anführungszeichen wird nie geschlossen"},
        StampRefusal{"ValueLeavingTheFolder",
                     {"-o", "@out/{deviceLabel}.hex", "--values", "@devices.csv"},
                     "deviceLabel\nA\n..\n",
                     "Zeile 3: kein Name"},
        // A text's control characters come out escaped (\x1B) and make no trouble there.
        StampRefusal{"SlashInValue",
                     {"-o", "@out/{deviceLabel}.hex", "--values", "@devices.csv"},
                     "deviceLabel\nA/B\n",
                     "„/“"},
        StampRefusal{"UnknownField",
                     {"-o", "@out/{nosuch}.hex", "--count", "1"},
                     nullptr,
                     "{nosuch} ist weder {n} noch eine Variable"}),
    [](const ::testing::TestParamInfo<StampRefusal>& param) {
        return std::string(param.param.pszName);
    });

} // namespace
