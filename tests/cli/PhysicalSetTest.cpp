/*
 * Turns one scaling case into a layout with a single entry and puts it through the tool twice,
 * first set and then vars. SetUp writes the zero image, format and layout that Run names in its
 * calls, so it has to succeed before a test body starts. An empty stored list marks a case that
 * must be refused. The derived fixture reuses the folder and Run with one fixed case, to enter
 * stored numbers directly.
 */
#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/LayoutFile.h"
#include "tests/core/ScalingCases.h"

// The table of scalings through the real tool: set stores what the "dez" cell stores,
// refuses what it refuses (exit 2, nothing written), and vars shows what it shows.

namespace {

// Hand-checked Intel HEX: sixteen bytes of 0x00 at 0x0000.
constexpr char kZerosHex[] = ":1000000000000000000000000000000000000000F0\r\n"
                             ":00000001FF";

class PhysicalSetTest : public ::testing::TestWithParam<ScalingCase> {
protected:
    void SetUp() override {
        WriteBytes(File("zeros.hex"), kZerosHex);
        ASSERT_TRUE(
            WriteFormatFile(File("plain.HexFormat"), CFormatTable(kEepromBytes, kBuiltInDescriptor))
                .bOk);
        CLayout layout;
        layout.entries.push_back(GetParam().entry);
        ASSERT_TRUE(WriteLayoutFile(File("scaled.HexLayout"), layout).bOk);
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    // Appends the two file options after the caller's arguments: words starting with '-' pass
    // unchanged, the others become paths in the test's folder.
    ToolRun Run(std::vector<std::string> args) const {
        for (const char* pszOption :
             {"--format", "plain.HexFormat", "--layout", "scaled.HexLayout"})
            args.push_back(pszOption[0] == '-' ? pszOption : File(pszOption));
        return RunTool(args, File(".stdout"), File(".stderr"));
    }

    CCliTempFolder m_folder;
};

TEST_P(PhysicalSetTest, SetStoresAndRefusesAsTheCell) {
    const ScalingCase& scaling = GetParam();
    const ToolRun set =
        Run({"set", File("zeros.hex"), "-o", File("out.hex"), "scaled=" + scaling.strTyped});
    // strShownOrReason is the refusal reason in this branch and the text shown by vars further
    // down. The return is needed because a refused set leaves no out.hex to read.
    if (scaling.stored.empty()) {
        EXPECT_EQ(set.nExitCode, 2);
        EXPECT_NE(set.strErr.find(scaling.strShownOrReason), std::string::npos) << set.strErr;
        EXPECT_FALSE(std::filesystem::exists(File("out.hex")));
        return;
    }
    ASSERT_EQ(set.nExitCode, 0) << set.strErr;
    // The words "gespeichert als" must appear exactly when the case has a note. The search for the
    // note after this check finds an empty one at position 0, so cases without a note pass it.
    EXPECT_EQ(set.strErr.find("gespeichert als") != std::string::npos, !scaling.strNote.empty())
        << set.strErr;
    EXPECT_NE(set.strErr.find(scaling.strNote), std::string::npos) << set.strErr;
    CQuarnelstoneDoc document;
    document.SerializeLoad(ReadBytes(File("out.hex")));
    // Compares from image byte 0 on, so a case's entry has to start at address 0.
    for (std::size_t i = 0; i < scaling.stored.size(); ++i)
        EXPECT_EQ(document.Image()[i], scaling.stored[i]) << i;
    const ToolRun vars = Run({"vars", File("out.hex")});
    // The tabs on both sides make the whole column match: "2.5 °C" would not be found inside "12.5
    // °C".
    EXPECT_NE(vars.strOut.find("\t" + scaling.strShownOrReason + "\t"), std::string::npos)
        << vars.strOut;
}

INSTANTIATE_TEST_SUITE_P(Scalings, PhysicalSetTest, ::testing::ValuesIn(ScalingCases()),
                         [](const ::testing::TestParamInfo<ScalingCase>& param) {
                             return std::string(param.param.pszName);
                         });

// A suite of its own, so the raw test runs only with the case instantiated for it, not with the
// whole table of scalings.
class PhysicalRawTest : public PhysicalSetTest {};

// --raw takes the stored number, within the limits; vars --json tells both apart.
TEST_P(PhysicalRawTest, RawValuesAndJsonReportBoth) {
    const ToolRun set =
        Run({"set", File("zeros.hex"), "-o", File("out.hex"), "--raw", "scaled=125"});
    ASSERT_EQ(set.nExitCode, 0) << set.strErr;
    const ToolRun vars = Run({"vars", File("out.hex"), "--json"});
    EXPECT_NE(
        vars.strOut.find(
            R"("value": "12.5 °C", "raw": 125, "unit": "°C", "physical": 12.5, "min": -10, "max": 20})"),
        std::string::npos)
        << vars.strOut;
    // In tenths, 201 stands for 20.1, one step above the maximum of 20. The refusal is worded in
    // the physical unit although the raw number was given.
    const ToolRun refused =
        Run({"set", File("zeros.hex"), "-o", File("refused.hex"), "--raw", "scaled=201"});
    EXPECT_EQ(refused.nExitCode, 2);
    EXPECT_NE(refused.strErr.find("20.1 °C liegt über dem Höchstwert 20 °C"), std::string::npos)
        << refused.strErr;
}

// Only the name and the entry are used here. Typed text, stored bytes and expected texts stay
// empty because the raw test brings its own.
INSTANTIATE_TEST_SUITE_P(Tenths, PhysicalRawTest,
                         ::testing::Values(ScalingCase{
                             "Tenths", TenthsOfADegree(), "", {}, "", ""}),
                         [](const ::testing::TestParamInfo<ScalingCase>& param) {
                             return std::string(param.param.pszName);
                         });

} // namespace
