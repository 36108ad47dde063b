#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "codec/LayoutValueText.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/DocumentChecksums.h"
#include "document/LayoutFile.h"

// migrate through the real tool, on the example's calibrated image: a new layout made
// from the example's by renaming and dropping, and the firmware's ELF file standing for
// a layout, which the tool hands to its helper.

namespace {

const std::string kExamples = QUARNELSTONE_EXAMPLES_DIR;

class MigrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CLayoutReadResult read = ReadLayoutFile(kExamples + "/calibration.HexLayout");
        ASSERT_TRUE(read.bOk) << read.strReason;
        m_old = read.layout;
        m_new = read.layout;
        std::erase_if(m_new.entries,
                      [](const CLayoutEntry& entry) { return entry.strName == "hwRevision"; });
        for (CLayoutEntry& entry : m_new.entries)
            if (entry.strName == "runCounter") {
                entry.strName = "bootCounter";
                entry.extraKeys.emplace("formerly", R"(["runCounter"])");
            }
        ASSERT_TRUE(WriteLayoutFile(File("v2.HexLayout"), m_new).bOk);
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }
    ToolRun Run(const std::vector<std::string>& args) const {
        return RunTool(args, File(".stdout"), File(".stderr"));
    }
    static CEepromImage ImageOf(const std::string& strPath) {
        CQuarnelstoneDoc document;
        document.SerializeLoad(ReadBytes(strPath));
        return document.Image();
    }

    CCliTempFolder m_folder;
    CLayout m_old;
    CLayout m_new;
};

TEST_F(MigrateTest, CarriesEveryValueByNameAndReportsRenamedAndDropped) {
    const ToolRun run = Run({"migrate", kExamples + "/calibration.hex", "--from",
                             kExamples + "/calibration.HexLayout", "--to", File("v2.HexLayout"),
                             "-o", File("v2.hex")});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_NE(run.strOut.find("übernommen\tbootCounter\trunCounter\t1234567\t1234567"),
              std::string::npos)
        << run.strOut;
    EXPECT_NE(run.strOut.find("entfallen\t\thwRevision\t3\t"), std::string::npos) << run.strOut;
    // Same addresses and types: every value is the old image's (a bit field's own bits,
    // not those no field describes), and the CRC over the new bytes is true.
    const CEepromImage oldImage = ImageOf(kExamples + "/calibration.hex");
    const CEepromImage newImage = ImageOf(File("v2.hex"));
    for (const CLayoutEntry& entry : m_new.entries) {
        if (entry.IsChecksum())
            continue;
        EXPECT_EQ(LayoutValueText(entry, std::span(newImage).subspan(entry.nAddress)),
                  LayoutValueText(entry, std::span(oldImage).subspan(entry.nAddress)))
            << entry.strName;
    }
    for (const CChecksumCheck& check : CheckChecksums(m_new, newImage))
        EXPECT_TRUE(check.IsRight()) << check.pEntry->strName;
}

TEST_F(MigrateTest, AnElfStandsForTheLayoutAndARefusalWritesNothing) {
    const std::vector<std::string> args = {"migrate", kExamples + "/calibration.hex",
                                           "--from",  kExamples + "/calibration.HexLayout",
                                           "--to",    kExamples + "/sensor-firmware.elf",
                                           "-o",      File("v2.hex")};
    const ToolRun refused = Run(args);
    EXPECT_EQ(refused.nExitCode, 2) << refused.strErr;
    EXPECT_NE(refused.strOut.find("abgelehnt\ttempOffset"), std::string::npos) << refused.strOut;
    EXPECT_FALSE(std::filesystem::exists(File("v2.hex")));

    std::vector<std::string> forced = args;
    for (const char* pszArg : {"--force", "--json", "--report"})
        forced.push_back(pszArg);
    forced.push_back(File("report.json"));
    const ToolRun run = Run(forced);
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    const std::string strReport = ReadBytes(File("report.json"));
    EXPECT_NE(
        strReport.find(R"({"fate": "defaulted", "name": "tempOffset", "oldName": "tempOffset")"),
        std::string::npos)
        << strReport;
    EXPECT_NE(strReport.find(R"("forced": true)"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(File("v2.hex")));
}

// The next firmware version's layout states version 2 at address 0, where the first
// version's image holds a byte of its serial number: read through the wrong layout, the
// image is refused as a whole, report included, even with --force.
TEST_F(MigrateTest, AnImageOfAnotherLayoutVersionIsRefusedWhole) {
    const ToolRun run = Run({"migrate", kExamples + "/calibration.hex", "--from",
                             kExamples + "/calibration-v2.HexFormat", "--to",
                             kExamples + "/calibration.HexFormat", "-o", File("back.hex"),
                             "--report", File("report.txt"), "--force"});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(run.strOut, "");
    EXPECT_NE(run.strErr.find("trägt in „layoutVersion“ die Layout-Version 229, das alte Layout "
                              "beschreibt Version 2"),
              std::string::npos)
        << run.strErr;
    EXPECT_FALSE(std::filesystem::exists(File("back.hex")));
    EXPECT_FALSE(std::filesystem::exists(File("report.txt")));
}

} // namespace
