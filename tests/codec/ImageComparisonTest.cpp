#include "codec/ImageComparison.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

CLayoutEntry BitField(const char* pszName, std::uint32_t nAddress, std::uint32_t nOffset) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = nAddress;
    entry.nBytes = 1;
    entry.kind = LayoutKind::BitField;
    entry.nBitOffset = nOffset;
    entry.nBitWidth = 2;
    return entry;
}

// A 32-bit baud rate at 0004, a float at 0010, two bit fields sharing 0020 from the
// layout, and unnamed bytes everywhere else.
struct CSample {
    CFormatTable table = CFormatTable(kEepromBytes, kBuiltInDescriptor);
    CLayout layout;
    CVariableList variables;
    CEepromImage a{};

    CSample() {
        table[0x04] = Descriptor(2, 1, 0, "baud");
        table[0x10] = Descriptor(3, 1, 1, "gain");
        layout.entries = {BitField("flags.mode", 0x20, 0), BitField("flags.ready", 0x20, 2)};
        variables.Derive(table, layout);
        a.fill(0);
        a[0x04] = 0x80; // 9600
        a[0x05] = 0x25;
    }
};

// "name@address:A/B" for a variable, "@address+bytes" for a run of unnamed bytes.
std::vector<std::string> Describe(const std::vector<CComparisonLine>& lines) {
    std::vector<std::string> described;
    for (const CComparisonLine& line : lines)
        described.push_back(line.IsUnnamedRange()
                                ? "@" + std::to_string(line.nAddress) + "+" +
                                      std::to_string(line.nBytes)
                                : line.pVariable->FullName() + "@" + std::to_string(line.nAddress) +
                                      ":" + line.strA + "/" + line.strB);
    return described;
}

struct ComparisonCase {
    const char* pszName;
    std::function<void(CEepromImage&)> changeB;
    std::vector<std::string> expected;
};

const ComparisonCase kComparisonCases[] = {
    {"SameImages", [](CEepromImage&) {}, {}},
    {"HighByteOfAWideVariable", [](CEepromImage& b) { b[0x06] = 0x01; }, {"baud@4:9600/75136"}},
    // +0 and -0 are one number; a NaN is a NaN whatever its payload.
    {"NegativeZeroFloat", [](CEepromImage& b) { b[0x13] = 0x80; }, {}},
    {"FloatValue",
     [](CEepromImage& b) {
         b[0x13] = 0x3F;
         b[0x12] = 0x80;
     },
     {"gain@16:0/1"}},
    // Only the bit field whose bits changed differs, though both read the byte.
    {"OneBitFieldOfAUnit", [](CEepromImage& b) { b[0x20] = 0x04; }, {"flags.ready@32:0/1"}},
    // The bits of a unit no field holds are padding, as the firmware reads them.
    {"BitsOutsideEveryField", [](CEepromImage& b) { b[0x20] = 0x80; }, {}},
    {"AdjacentUnnamedBytesAreOneRun",
     [](CEepromImage& b) {
         b[0x30] = 1;
         b[0x31] = 2;
         b[0x33] = 3;
     },
     {"@48+2", "@51+1"}},
    {"LastByteOfTheImage", [](CEepromImage& b) { b[0xFFF] = 1; }, {"@4095+1"}},
};

class ImageComparisonCases : public testing::TestWithParam<ComparisonCase> {};

TEST_P(ImageComparisonCases, ListsWhatDiffers) {
    const CSample sample;
    CEepromImage b = sample.a;
    GetParam().changeB(b);
    const CImageComparison comparison(sample.variables, sample.a, b);
    EXPECT_EQ(Describe(comparison.Differences()), GetParam().expected);
    EXPECT_EQ(comparison.DifferenceCount(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(ImageComparison, ImageComparisonCases, testing::ValuesIn(kComparisonCases),
                         CaseName());

TEST(ImageComparison, ShowsEveryNamedVariableAndOnlyDifferingRuns) {
    const CSample sample;
    CEepromImage b = sample.a;
    b[0x40] = 7;
    const CImageComparison comparison(sample.variables, sample.a, b);
    EXPECT_EQ(Describe(comparison.ShownLines()),
              (std::vector<std::string>{"baud@4:9600/9600", "gain@16:0/0", "flags.mode@32:0/0",
                                        "flags.ready@32:0/0", "@64+1"}));
    EXPECT_EQ(ComparisonBytesText(b, comparison.ShownLines()[0]), "80 25 00 00");
}

TEST(ImageComparison, FollowsEditsOfA) {
    CSample sample;
    CEepromImage b = sample.a;
    b[0x04] = 0x00; // 57600
    b[0x05] = 0xE1;
    b[0x20] = 0x01;
    CImageComparison comparison(sample.variables, sample.a, b);
    ASSERT_EQ(comparison.DifferenceAt(0x04), "57600");
    EXPECT_EQ(comparison.DifferenceAt(0x20), "mode=1 ready=0");
    EXPECT_EQ(comparison.DifferenceAt(0x05), std::nullopt); // inside the baud rate
    EXPECT_EQ(comparison.DifferenceAt(0x10), std::nullopt);

    // A typed to B's value: the mark goes; only the bytes typed are judged again.
    sample.a[0x05] = 0xE1;
    EXPECT_TRUE(comparison.Recompare(0x05, 1));
    sample.a[0x04] = 0x00;
    EXPECT_TRUE(comparison.Recompare(0x04, 1));
    EXPECT_EQ(comparison.DifferenceAt(0x04), std::nullopt);
    EXPECT_EQ(comparison.DifferenceCount(), 1U);
    EXPECT_FALSE(comparison.Recompare(0x04, 4)); // nothing changed since

    sample.a[0x20] = 0x01;
    EXPECT_TRUE(comparison.Recompare(0x20, 1));
    EXPECT_EQ(comparison.DifferenceCount(), 0U);
}

} // namespace
