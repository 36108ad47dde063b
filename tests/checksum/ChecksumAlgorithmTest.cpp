#include "checksum/ChecksumAlgorithm.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "checksum/ChecksumPlace.h"
#include "tests/CaseByName.h"

namespace {

constexpr std::string_view kCheckText = "123456789";

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct CheckCase {
    std::string_view strName;
    std::uint32_t nCheck; // the published catalogue's value over "123456789"
    int nWidth;
};

// Typed from the published catalogue, not from our table, so that a wrong entry there
// shows here.
constexpr auto kCheckCases = std::to_array<CheckCase>({
    {"CRC-8/SMBUS", 0xF4, 8},
    {"CRC-8/MAXIM-DOW", 0xA1, 8},
    {"CRC-16/ARC", 0xBB3D, 16},
    {"CRC-16/MODBUS", 0x4B37, 16},
    {"CRC-16/IBM-3740", 0x29B1, 16},
    {"CRC-16/CCITT-FALSE", 0x29B1, 16},
    {"CRC-16/AUG-CCITT", 0xE5CC, 16},
    {"CRC-16/XMODEM", 0x31C3, 16},
    {"CRC-16/KERMIT", 0x2189, 16},
    {"CRC-16/MCRF4XX", 0x6F91, 16},
    {"CRC-32/ISO-HDLC", 0xCBF43926, 32},
    {"CRC-32", 0xCBF43926, 32},
    {"CRC-32/MPEG-2", 0x0376E6E7, 32},
    {"CRC-32/ISCSI", 0xE3069283, 32},
    {"CRC-32C", 0xE3069283, 32},
    {"SUM-8", 0xDD, 8},
    {"SUM-16", 0x01DD, 16},
    {"SUM-8/TWOS", 0x23, 8},
    {"XOR-8", 0x31, 8},
});

class CatalogueCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(CatalogueCheck, GivesThePublishedValueOverTheCheckString) {
    const std::optional<CChecksumAlgorithm> algorithm =
        CChecksumAlgorithm::FromName(GetParam().strName);
    ASSERT_TRUE(algorithm);
    EXPECT_EQ(algorithm->Compute(BytesOf(kCheckText)), GetParam().nCheck);
    EXPECT_EQ(algorithm->Width(), GetParam().nWidth);
    EXPECT_EQ(algorithm->ValueBytes(), GetParam().nWidth / 8);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueCheck, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& param) {
                             std::string strName(param.param.strName);
                             for (char& c : strName)
                                 if (c == '-' || c == '/')
                                     c = '_';
                             return strName;
                         });

TEST(ChecksumAlgorithm, NamesAndAliasesAreFoundWhateverTheirCase) {
    EXPECT_EQ(CChecksumAlgorithm::FromName("crc-16/ccitt-false")->Name(), "CRC-16/IBM-3740");
    EXPECT_EQ(CChecksumAlgorithm::FromName("crc-32c")->Name(), "CRC-32/ISCSI");
    EXPECT_FALSE(CChecksumAlgorithm::FromName("CRC-16"));
    EXPECT_FALSE(CChecksumAlgorithm::FromName(""));
    EXPECT_EQ(ChecksumCatalogue().size(), 16u);
}

TEST(ChecksumAlgorithm, ParametersOfACatalogueCrcKeepItsName) {
    const auto modbus = CChecksumAlgorithm::FromCrcParameters({16, 0x8005, 0xFFFF, true, true, 0});
    ASSERT_TRUE(modbus);
    EXPECT_EQ(modbus->Name(), "CRC-16/MODBUS");
    EXPECT_EQ(modbus, CChecksumAlgorithm::FromName("CRC-16/MODBUS"));

    const auto own =
        CChecksumAlgorithm::FromCrcParameters({16, 0x8005, 0x1234, true, false, 0x00FF});
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->CatalogueIndex());
    EXPECT_EQ(own->Name(),
              "CRC width=16 poly=0x8005 init=0x1234 refin=true refout=false xorout=0x00FF");
    EXPECT_EQ(own->CrcParameters()->nInit, 0x1234u);
    EXPECT_FALSE(CChecksumAlgorithm::FromName("SUM-8")->CrcParameters());
}

TEST(ChecksumAlgorithm, RefusesParametersNoCrcHas) {
    const auto problem = [](CCrcParameters p) { return CrcParametersProblem(p).value_or(""); };
    EXPECT_EQ(problem({0, 1, 0, false, false, 0}), "Die Breite 0 liegt nicht zwischen 1 und 32");
    EXPECT_EQ(problem({33, 1, 0, false, false, 0}), "Die Breite 33 liegt nicht zwischen 1 und 32");
    EXPECT_EQ(problem({8, 0x107, 0, false, false, 0}), "Das Polynom 0x00000107 hat mehr als 8 Bit");
    EXPECT_EQ(problem({8, 0x07, 0x100, false, false, 0}),
              "Der Startwert 0x00000100 hat mehr als 8 Bit");
    EXPECT_EQ(problem({8, 0x06, 0, false, false, 0}),
              "Das Polynom 0x06 ist gerade; ein CRC-Polynom hat immer das Glied x^0");
    EXPECT_FALSE(CChecksumAlgorithm::FromCrcParameters({8, 0x06, 0, false, false, 0}));
    EXPECT_FALSE(CrcParametersProblem({32, 0x04C11DB7, 0xFFFFFFFF, true, true, 0xFFFFFFFF}));
    EXPECT_FALSE(CrcParametersProblem({1, 0x1, 0x0, false, false, 0x1}));
}

TEST(ChecksumPlace, StoresAndReadsBackInBothByteOrders) {
    std::array<std::uint8_t, 8> image{};
    WriteStoredChecksum(image, {1, 4, ChecksumByteOrder::Little}, 0x11223344);
    WriteStoredChecksum(image, {5, 2, ChecksumByteOrder::Big}, 0xABCD);
    EXPECT_EQ(image, (std::array<std::uint8_t, 8>{0, 0x44, 0x33, 0x22, 0x11, 0xAB, 0xCD, 0}));
    EXPECT_EQ(ReadStoredChecksum(image, {1, 4, ChecksumByteOrder::Little}), 0x11223344u);
    EXPECT_EQ(ReadStoredChecksum(image, {1, 4, ChecksumByteOrder::Big}), 0x44332211u);
    EXPECT_EQ(ReadStoredChecksum(image, {5, 2, ChecksumByteOrder::Big}), 0xABCDu);
    EXPECT_EQ(ReadStoredChecksum(image, {6, 1, ChecksumByteOrder::Big}), 0xCDu);
}

TEST(ChecksumPlace, RefusesDeclarationsThatCannotHold) {
    const CChecksumAlgorithm crc16 = *CChecksumAlgorithm::FromName("CRC-16/MODBUS");
    const auto problem = [&](CChecksumPlace place, CChecksumRange range) {
        return ChecksumDeclarationProblem(crc16, place, range, 64).value_or("");
    };
    const ChecksumByteOrder little = ChecksumByteOrder::Little;
    EXPECT_EQ(problem({62, 2, little}, {0, 61}), "");
    EXPECT_EQ(problem({0, 2, little}, {2, 63}), "");
    EXPECT_EQ(problem({62, 4, little}, {0, 61}),
              "Die Prüfsumme an 0x003E reicht über das Abbild von 64 Bytes hinaus");
    EXPECT_EQ(problem({62, 1, little}, {0, 61}), "CRC-16/MODBUS braucht 2 Bytes, nicht 1");
    EXPECT_EQ(problem({60, 3, little}, {0, 59}),
              "Eine Prüfsumme ist 1, 2 oder 4 Bytes groß, nicht 3");
    EXPECT_EQ(problem({61, 2, little}, {0, 61}),
              "Die Prüfsumme an 0x003D liegt in dem Bereich, den sie prüft (0x0000 bis 0x003D)");
    EXPECT_EQ(problem({10, 2, little}, {11, 20}),
              "Die Prüfsumme an 0x000A liegt in dem Bereich, den sie prüft (0x000B bis 0x0014)");
    EXPECT_EQ(problem({62, 2, little}, {5, 64}),
              "Der Bereich 0x0005 bis 0x0040 liegt nicht im Abbild von 64 Bytes");
    EXPECT_EQ(problem({62, 2, little}, {5, 4}),
              "Der Bereich 0x0005 bis 0x0004 liegt nicht im Abbild von 64 Bytes");
}

} // namespace
