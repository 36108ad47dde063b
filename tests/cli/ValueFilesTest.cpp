/*
 * Takes variable values out of an image as CSV or JSON and feeds them back through set's --values.
 * The round trip starts from the factory image and must end with no difference from the calibrated
 * one. The other test covers refusals, which must leave the target untouched, and the precedence
 * of assignments on the command line. Run adds the format file to each call, so the tests name
 * only what they vary.
 */
#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace {

// The example calibration block and its format and layout, in a folder of the test's own.
class ValueFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* pszName :
             {"calibration.hex", "factory.hex", "calibration.HexFormat", "calibration.HexLayout"})
            std::filesystem::copy_file(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/" + pszName,
                                       File(pszName));
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    ToolRun Run(std::vector<std::string> args) {
        for (std::string& arg : args)
            if (!arg.empty() && arg[0] == '@')
                arg = File(arg.substr(1));
        // Goes in after the command and its first file, so args needs at least these two elements,
        // in this order.
        args.insert(args.begin() + 2, {"--format", File("calibration.HexFormat")});
        return RunTool(args, File(".stdout"), File(".stderr"));
    }

    CCliTempFolder m_folder;
};

TEST_F(ValueFiles, CsvAndJsonOfVarsBringEveryValueBack) {
    for (const char* pszForm : {"--csv", "--json"}) {
        SCOPED_TRACE(pszForm);
        ToolRun run = Run({"vars", "@calibration.hex", pszForm});
        ASSERT_EQ(run.nExitCode, 0) << run.strErr;
        // Both forms are saved under the same name without an extension, so the file name cannot
        // tell the tool which one it reads.
        WriteBytes(File("values"), run.strOut);
        run = Run({"set", "@factory.hex", "--values", "@values", "-o", "@out.hex"});
        ASSERT_EQ(run.nExitCode, 0) << run.strErr;
        run = Run({"diff", "@out.hex", "@calibration.hex"});
        EXPECT_EQ(run.nExitCode, 0) << run.strOut;
    }
    const ToolRun csv = Run({"vars", "@calibration.hex", "--csv"});
    // rfind with position 0 tests for a prefix: header and first row must open the output.
    EXPECT_EQ(csv.strOut.rfind("name,address,kind,value,raw,unit\r\n"
                               "calibration.serialNo,0x0000,uint,2406117,2406117,\r\n",
                               0),
              0u)
        << csv.strOut;
    // The raw column shows all eight bytes of the text: 4C41422D37 is "LAB-7", and three zero
    // bytes fill the rest.
    EXPECT_NE(csv.strOut.find("\r\ndeviceLabel,0x002E,text,LAB-7,4C41422D37000000,\r\n"),
              std::string::npos);
}

TEST_F(ValueFiles, ARefusedRowNamesItsLineAndWritesNothing) {
    WriteBytes(File("values.csv"), "name,value\r\nc.gain,1.000\r\n\"hwRevision\",300\r\n");
    ToolRun run = Run({"set", "@calibration.hex", "--values", "@values.csv", "--in-place"});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_NE(run.strErr.find("values.csv“, Zeile 3: Die Variable „hwRevision“"), std::string::npos)
        << run.strErr;
    EXPECT_EQ(ReadBytes(File("calibration.hex")),
              ReadBytes(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/calibration.hex"));

    // A broken file is refused as a whole; the command line's assignments win over it.
    WriteBytes(File("broken.csv"), "name,value\r\nc.gain,\"1000\r\n");
    run = Run({"set", "@calibration.hex", "--values", "@broken.csv", "-o", "@out.hex"});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(File("out.hex")));
    WriteBytes(File("gain.json"), "[{\"name\": \"c.gain\", \"value\": \"0.3\"}]");
    run =
        Run({"set", "@calibration.hex", "--values", "@gain.json", "-o", "@out.hex", "c.gain=0.301"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    run = Run({"vars", "@out.hex", "--csv"});
    EXPECT_NE(run.strOut.find("\r\ncalibration.gain,0x000E,uint,0.301,301,\r\n"), std::string::npos)
        << run.strOut;
}

} // namespace
