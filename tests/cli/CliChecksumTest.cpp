#include <gtest/gtest.h>
#include <random>

#include "CliTestSupport.h"
#include "checksum/ChecksumPlace.h"
#include "cli/CliHelp.h"
#include "cli/CliNumbers.h"
#include "document/FormatFile.h"
#include "document/HexWriter.h"

namespace {

// Two images of one 256-byte block, as a device leaves the factory and after its
// calibration: random bytes, a CRC-16/MODBUS over 0x00 to 0x3D at 0x3E (little-endian)
// and a CRC-32 over 0x40 to 0x7B at 0x7C (big-endian).
constexpr int kBlockBytes = 256;
constexpr CChecksumPlace kModbusPlace{0x3E, 2, ChecksumByteOrder::Little};
constexpr CChecksumPlace kCrc32Place{0x7C, 4, ChecksumByteOrder::Big};

CEepromImage BlockImage(unsigned nSeed) {
    std::mt19937 random(nSeed);
    CEepromImage image{};
    image.fill(0xFF);
    for (int i = 0; i < kBlockBytes; ++i)
        image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(random());
    const std::span<std::uint8_t> bytes(image);
    WriteStoredChecksum(
        bytes, kModbusPlace,
        ComputeChecksum(*CChecksumAlgorithm::FromName("CRC-16/MODBUS"), bytes, {0x00, 0x3D}));
    WriteStoredChecksum(
        bytes, kCrc32Place,
        ComputeChecksum(*CChecksumAlgorithm::FromName("CRC-32"), bytes, {0x40, 0x7B}));
    return image;
}

class CliChecksum : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(File("factory.hex"),
                   WriteHexText(BlockImage(1), {kBlockBytes, 0, 4, std::nullopt}));
        WriteBytes(File("calibrated.hex"),
                   WriteHexText(BlockImage(2), {kBlockBytes, 0, 4, std::nullopt}));
        // The same block as the EEPROM window of a whole AVR firmware file, behind a
        // record of flash.
        WriteBytes(File("whole.hex"),
                   ":020000000C94DE\r\n" +
                       WriteHexText(BlockImage(1), {kBlockBytes, 0, 4, 0x810000}));
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[0x40] = VariableDescriptor{1, 1, 0, "cal.gain"};
        ASSERT_TRUE(WriteFormatFile(File("block.HexFormat"), table).bOk);
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    ToolRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"checksum", "detect"});
        for (std::string& arg : args)
            if (!arg.empty() && arg[0] == '@')
                arg = File(arg.substr(1));
        return RunTool(args, File(".stdout"), File(".stderr"));
    }

    CCliTempFolder m_folder;
};

TEST_F(CliChecksum, TwoImagesOfTheBlockPutBothChecksumsFirst) {
    const ToolRun run = Run({"@factory.hex", "@calibrated.hex", "--format", "@block.HexFormat"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(run.strOut.substr(0, run.strOut.find('\n')),
              "Algorithmus\tVon\tBis\tAdresse\tBytes\tReihenfolge\tWert\tLage");
    const std::size_t nSecond = run.strOut.find('\n') + 1;
    EXPECT_EQ(run.strOut.substr(nSecond, run.strOut.find('\n', run.strOut.find('\n', nSecond) + 1) -
                                             nSecond),
              "CRC-32/ISO-HDLC\t0x0040\t0x007B\t0x007C\t4\tbig\t0x" +
                  HexNumberText(ReadStoredChecksum(BlockImage(1), kCrc32Place), 8).substr(2) +
                  "\tblock\n"
                  "CRC-16/MODBUS\t0x0000\t0x003D\t0x003E\t2\tlittle\t0x" +
                  HexNumberText(ReadStoredChecksum(BlockImage(1), kModbusPlace), 4).substr(2) +
                  "\tblock");
    EXPECT_NE(run.strErr.find("Hinweis: "), std::string::npos) << run.strErr;
    EXPECT_NE(run.strErr.find(" Kandidaten gefunden, die 20 plausibelsten gezeigt"),
              std::string::npos)
        << run.strErr;
}

TEST_F(CliChecksum, OnePlaceInAWholeFirmwareFileAsJson) {
    const ToolRun run =
        Run({"@whole.hex", "--base", "0x810000", "--at", "0x3E", "--limit", "1", "--json"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    const std::string strValue = HexNumberText(ReadStoredChecksum(BlockImage(1), kModbusPlace), 4);
    EXPECT_EQ(
        run.strOut.substr(run.strOut.find(", \"candidates\": [")),
        ", \"candidates\": [\n  {\"algorithm\": \"CRC-16/MODBUS\", \"from\": \"0x0000\", \"to\": "
        "\"0x003D\", \"address\": \"0x003E\", \"size\": 2, \"byteOrder\": \"little\", \"stored\": "
        "\"" +
            strValue + "\", \"position\": \"block\"}\n]}\n");
    EXPECT_TRUE(run.strOut.starts_with("{\"found\": ")) << run.strOut;
}

TEST_F(CliChecksum, RefusesWhatItCannotSearch) {
    struct RefusedCase {
        std::vector<std::string> args;
        int nExitCode;
        const char* pszErr;
    };
    const RefusedCase cases[] = {
        {{}, 2, "Es fehlt die HEX-Datei"},
        {{"@factory.hex", "--at", "0x100"}, 2, "--at 0x0100 liegt hinter dem Abbild (256 Bytes)"},
        {{"@factory.hex", "--at", "4096"}, 2, "--at: 4096 liegt nicht im Bereich 0 bis 4095"},
        {{"@factory.hex", "--limit", "0"}, 2, "--limit: 0 liegt nicht im Bereich 1 bis 1000"},
        {{"@factory.hex", "--layout", "@x"},
         2,
         "Die Option „--layout“ gibt es bei „checksum detect“ nicht"},
        {{"@factory.hex", "@missing\x1B[2J.hex"}, 1, "missing\\x1B[2J.hex“ lässt sich nicht lesen"},
    };
    for (const RefusedCase& refused : cases) {
        const ToolRun run = Run(refused.args);
        EXPECT_EQ(run.nExitCode, refused.nExitCode) << run.strErr;
        EXPECT_NE(run.strErr.find(refused.pszErr), std::string::npos) << run.strErr;
        EXPECT_EQ(run.strOut, "");
    }
    const ToolRun alone = RunTool({"checksum"}, File(".stdout"), File(".stderr"));
    EXPECT_EQ(alone.nExitCode, 2);
    EXPECT_NE(alone.strErr.find("Nach „checksum“ fehlt „detect“"), std::string::npos)
        << alone.strErr;
}

TEST(CliChecksumHelp, NamesEveryAlgorithmOfTheCatalogue) {
    const std::string help = HelpText(CliCommand::ChecksumDetect);
    for (const CChecksumCatalogueName& name : ChecksumCatalogue()) {
        EXPECT_NE(help.find(name.strName), std::string_view::npos) << name.strName;
        if (!name.strAlias.empty()) {
            EXPECT_NE(help.find(name.strAlias), std::string_view::npos) << name.strAlias;
        }
    }
}

} // namespace
