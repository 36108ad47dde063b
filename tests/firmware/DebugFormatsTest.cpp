/*
 * Checks that the format made from an ELF file does not depend on compiler, DWARF version or the
 * packing of its debug sections, and that kinds the reader refuses get a message saying why. The
 * layout tests go through Format(), which reads the .eeprom section, lays the result over a table
 * of built-in descriptors and keeps it for later tests. Row() and HasNote() then look up single
 * values and report lines in it. The message tests call the reader directly, because they need its
 * error and not a format.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <variant>

#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"
#include "tests/core/TestSupport.h"

namespace {

std::string FirmwarePath(const std::string& strName) {
    return std::string(QUARNELSTONE_TEST_FIRMWARE_DIR) + "/" + strName;
}

// The map lives until the process ends and std::map does not move its elements, so a returned
// reference stays valid while later calls add files. The DWARF comparison relies on this: it holds
// the DWARF 4 format while it asks for two more.
const CFirmwareFormat& Format(const std::string& strFile) {
    static std::map<std::string, CFirmwareFormat> formats;
    auto it = formats.find(strFile);
    if (it != formats.end())
        return it->second;
    CFirmwareFormat format;
    const CFirmwareReadResult read = ReadFirmwareLayout(FirmwarePath(strFile), ".eeprom");
    // A failed read fails the running test, yet the default-constructed format is still stored
    // below. A later test that asks for the same file gets that format without a second failure.
    if (const auto* pError = std::get_if<CFirmwareError>(&read))
        ADD_FAILURE() << pError->strMessage;
    else
        format = MakeFirmwareFormat(std::get<CFirmwareLayout>(read),
                                    CFormatTable(kEepromBytes, kBuiltInDescriptor));
    return formats.emplace(strFile, std::move(format)).first->second;
}

// The pointer leads into the format's own rows and must not outlive them; it is null when no value
// has that full name.
const CFirmwareFormatRow* Row(const CFirmwareFormat& format, const std::string& strName) {
    const auto it =
        std::find_if(format.rows.begin(), format.rows.end(),
                     [&](const CFirmwareFormatRow& r) { return r.strFullName == strName; });
    return it == format.rows.end() ? nullptr : &*it;
}

// Only the start has to match, so a test can leave out the end of a note, such as where a gap
// stops.
bool HasNote(const CFirmwareFormat& format, const std::string& strStart) {
    return std::any_of(format.notes.begin(), format.notes.end(),
                       [&](const std::string& strNote) { return strNote.starts_with(strStart); });
}

// One source, one compiler: "avr-arrays" stands for avr-arrays-dwarf2.elf and so on.
struct BuildCase {
    const char* pszName;
    const char* pszStem;
};

const BuildCase kBuilds[] = {
    {"AvrGccLayout", "avr-layout"},  {"AvrGccArrays", "avr-arrays"}, {"GccArrays", "gcc-arrays"},
    {"ClangArrays", "clang-arrays"}, {"GxxCpp", "gxx-cpp"},          {"ClangxxCpp", "clangxx-cpp"},
};

std::string File(const BuildCase& c, int nVersion) {
    return std::string(c.pszStem) + "-dwarf" + std::to_string(nVersion) + ".elf";
}

class DebugFormatTest : public ::testing::TestWithParam<BuildCase> {};

// DWARF 2 writes member offsets as expressions, DWARF 5 uses other forms again: the
// format must not notice.
TEST_P(DebugFormatTest, EveryDwarfVersionGivesTheSameFormat) {
    const CFirmwareFormat& reference = Format(File(GetParam(), 4));
    // Without this, a reference that gave no rows would count as equal to other formats without
    // rows, and the comparison would prove nothing.
    ASSERT_FALSE(reference.rows.empty());
    for (const int nVersion : {2, 5}) {
        const CFirmwareFormat& format = Format(File(GetParam(), nVersion));
        EXPECT_EQ(format.rows, reference.rows) << "DWARF " << nVersion;
        EXPECT_EQ(format.notes, reference.notes) << "DWARF " << nVersion;
        EXPECT_EQ(format.table, reference.table) << "DWARF " << nVersion;
    }
}

INSTANTIATE_TEST_SUITE_P(Compilers, DebugFormatTest, ::testing::ValuesIn(kBuilds), CaseName());

struct ArrayBuild {
    const char* pszName;
    const char* pszFile;
    // Read only by ArrayLayoutTest; the C++ builds below leave it at 0.
    int nOffsetOfC = 0; // mo.c: AVR packs, the host aligns
};

const ArrayBuild kArrayBuilds[] = {
    {"AvrGccDwarf2", "avr-arrays-dwarf2.elf", 3},
    {"GccDwarf2", "gcc-arrays-dwarf2.elf", 4},
    {"ClangDwarf2", "clang-arrays-dwarf2.elf", 4},
    {"ClangDwarf5", "clang-arrays-dwarf5.elf", 4},
};

class ArrayLayoutTest : public ::testing::TestWithParam<ArrayBuild> {};

TEST_P(ArrayLayoutTest, MembersSitAtTheirOffsetsAndLongArraysAreWhole) {
    const CFirmwareFormat& format = Format(GetParam().pszFile);
    const CFirmwareFormatRow* pA = Row(format, "mo.a");
    const CFirmwareFormatRow* pC = Row(format, "mo.c");
    const CFirmwareFormatRow* pD = Row(format, "mo.d[2]");
    // Ends the test before a missing row is dereferenced.
    ASSERT_TRUE(pA && pC && pD);
    EXPECT_EQ(pC->nAddress - pA->nAddress, GetParam().nOffsetOfC);
    // 4 bytes lead from mo.c to the start of mo.d and 2 more to its third element. Unlike the
    // offset of mo.c, this distance is the same in each build.
    EXPECT_EQ(pD->nAddress - pC->nAddress, 4 + 2);
    // The count gives the last index: t200[199] has to lie 199 bytes behind t200[0], and t256[255]
    // 255 bytes behind t256[0]. An array cut short would have no row for its last element.
    for (const auto& [pszArray, nCount] : {std::pair{"t200", 200}, std::pair{"t256", 256}}) {
        const CFirmwareFormatRow* pFirst = Row(format, std::string(pszArray) + "[0]");
        const CFirmwareFormatRow* pLast =
            Row(format, std::string(pszArray) + "[" + std::to_string(nCount - 1) + "]");
        ASSERT_TRUE(pFirst && pLast) << pszArray;
        EXPECT_EQ(pLast->nAddress - pFirst->nAddress, nCount - 1) << pszArray;
    }
    ASSERT_NE(Row(format, "grid[1][2]"), nullptr);
    // The distance covers one whole row of the grid and two more elements, so it checks the row
    // length together with the element size.
    EXPECT_EQ(Row(format, "grid[1][2]")->nAddress - Row(format, "grid[0][0]")->nAddress, 10);
}

// A flexible or zero-length array claims no byte: the bytes after fl.n are the gap to
// the next variable or belong to it, never to fl.
TEST_P(ArrayLayoutTest, EmptyArraysClaimNoByte) {
    const CFirmwareFormat& format = Format(GetParam().pszFile);
    EXPECT_TRUE(HasNote(format, "fl.rest: Feld ohne Elemente"))
        << ::testing::PrintToString(format.notes);
    const CFirmwareFormatRow* pN = Row(format, "fl.n");
    const CFirmwareFormatRow* pNext = Row(format, "grid[0][0]");
    ASSERT_TRUE(pN && pNext);
    // fl.n takes two bytes, so the first byte behind it is at its address + 2. The text stops
    // after that address and so matches a gap of one byte as well as a longer one.
    const std::string strGap = "fl: Lücke dahinter " + FirmwareAddressText(pN->nAddress + 2);
    EXPECT_TRUE(pNext->nAddress == pN->nAddress + 2 || HasNote(format, strGap))
        << ::testing::PrintToString(format.notes);
    // No note may say that one variable lies over another, which would happen if the empty array
    // were given bytes of its neighbour.
    EXPECT_FALSE(std::any_of(format.notes.begin(), format.notes.end(), [](const std::string& s) {
        return s.find("liegt über") != std::string::npos;
    }));
}

INSTANTIATE_TEST_SUITE_P(Compilers, ArrayLayoutTest, ::testing::ValuesIn(kArrayBuilds), CaseName());

// Shares ArrayBuild for its name and file only.
class CppLayoutTest : public ::testing::TestWithParam<ArrayBuild> {};

TEST_P(CppLayoutTest, BasesNamespacesAndStaticMembers) {
    const CFirmwareFormat& format = Format(GetParam().pszFile);
    const CFirmwareFormatRow* pB1 = Row(format, "cfg::color.b1");
    const CFirmwareFormatRow* pB2 = Row(format, "cfg::color.b2");
    const CFirmwareFormatRow* pOwn = Row(format, "cfg::color.own");
    ASSERT_TRUE(pB1 && pB2 && pOwn);
    // Distances of 2 and 4 from b1 fix the order b1, b2, own inside the one variable.
    EXPECT_EQ(pB2->nAddress - pB1->nAddress, 2);
    EXPECT_EQ(pOwn->nAddress - pB1->nAddress, 4);
    EXPECT_NE(Row(format, "cfg::inner::deep"), nullptr);
    EXPECT_TRUE(HasNote(format, "cfg::color: statische Glieder liegen nicht in der Variablen"))
        << ::testing::PrintToString(format.notes);
    // The three members of cfg::color and cfg::inner::deep make 4 rows; a static member that
    // slipped in would make a fifth.
    EXPECT_EQ(format.rows.size(), 4u);
}

const ArrayBuild kCppBuilds[] = {
    {"GxxDwarf2", "gxx-cpp-dwarf2.elf"},         {"GxxDwarf5", "gxx-cpp-dwarf5.elf"},
    {"ClangxxDwarf2", "clangxx-cpp-dwarf2.elf"}, {"ClangxxDwarf5", "clangxx-cpp-dwarf5.elf"},
    {"GxxTypeUnits", "gxx-cpp-typeunits.elf"},
};

INSTANTIATE_TEST_SUITE_P(Compilers, CppLayoutTest, ::testing::ValuesIn(kCppBuilds), CaseName());

struct MessageCase {
    const char* pszName;
    const char* pszFile;
    // A piece of the German message that may stand anywhere in it, so the rest of the wording can
    // change without touching the case.
    const char* pszSays;
};

const MessageCase kMessageCases[] = {
    {"StabsNameTheSwitch", "avr-stabs.elf",
     "Stabs-Format, das hier nicht gelesen wird; bitte mit "
     "-gdwarf-4"},
    {"ZstdNamesTheCommand", "gcc-zstd.elf", "„objcopy --decompress-debug-sections“"},
    {"SplitDwarfWithoutItsDwo", "gcc-split-gone.elf", "verweist mit -gsplit-dwarf"},
    {"ClangAvrSixteenBitAddresses", "clang-avr-dwarf4.elf",
     "Debug-Informationen mit 16-Bit-Adressen (so schreibt clang für AVR sie)"},
};

class DebugFormatMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(DebugFormatMessageTest, SaysWhatItFoundAndWhatToDo) {
    // Bypasses Format(), which would report the expected refusal as a test failure.
    const CFirmwareReadResult read =
        ReadFirmwareLayout(FirmwarePath(GetParam().pszFile), ".eeprom");
    ASSERT_TRUE(std::holds_alternative<CFirmwareError>(read));
    EXPECT_NE(std::get<CFirmwareError>(read).strMessage.find(GetParam().pszSays), std::string::npos)
        << std::get<CFirmwareError>(read).strMessage;
}

INSTANTIATE_TEST_SUITE_P(Firmware, DebugFormatMessageTest, ::testing::ValuesIn(kMessageCases),
                         CaseName());

// Each file is compared with the plain build of the same DWARF version it stands for: the split
// one with DWARF 5, the compressed one with DWARF 4. Only the rows are compared, not the notes or
// the table.
TEST(WrappedDwarfTest, SplitUnitsWhereTheBuildLeftThemAndZlibSectionsAreRead) {
    EXPECT_EQ(Format("split/gcc-split.elf").rows, Format("gcc-arrays-dwarf5.elf").rows);
    EXPECT_EQ(Format("gcc-zlib.elf").rows, Format("gcc-arrays-dwarf4.elf").rows);
}

} // namespace
