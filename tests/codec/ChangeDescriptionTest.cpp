/*
 * Checks what is told about a document state: the short name of the edit between two states, the
 * listing of named variables with their values, and whether two states hold the same file content.
 * The tests start from one small sample state and change it or a copy of it. Naming an edit and
 * listing variables both need a CVariableList, which is derived from the format table and layout
 * once the changes are made, so that it matches the state being described.
 */
#include "codec/ChangeDescription.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include "TestSupport.h"
#include "codec/VariableListing.h"

namespace {

// A small image: a 32-bit big-endian variable at 0004, everything else built-in bytes.
CDocumentState SampleState() {
    CDocumentState state;
    state.image.fill(0xFF);
    state.formatTable.assign(kEepromBytes, kBuiltInDescriptor);
    // The arguments are type, little-endian flag, signed flag and name. The four bytes set below
    // read 0x0001C200 = 115200 in big-endian order.
    state.formatTable[4] = Descriptor(2, 0, 1, "BaudRate");
    state.image[4] = 0x00;
    state.image[5] = 0x01;
    state.image[6] = 0xC2;
    state.image[7] = 0x00;
    state.nImageSize = 256;
    state.nRecordLengthExponent = 4;
    return state;
}

// Sets only a name and an address, since the cases that use it need no more than a layout that
// differs from the sample's empty one.
CLayoutEntry ModeEntry() {
    CLayoutEntry entry;
    entry.strName = "mode";
    entry.nAddress = 4;
    return entry;
}

struct ChangeCase {
    const char* pszName;
    // Edits a copy of the sample in place; the untouched sample is the other side of the
    // comparison.
    std::function<void(CDocumentState&)> change;
    const char* pszExpected;
};

// An edit is named with an address where a single variable changed. A format replaced over the
// whole table has no single address and is called just Format.
const ChangeCase kChangeCases[] = {
    {"Nothing", [](CDocumentState&) {}, ""},
    {"ByteOfAnUnnamedAddress", [](CDocumentState& s) { s.image[0x1A] = 0; }, "Wert bei 001A"},
    // Only the last byte of the 32-bit value changes; the step is named by its row.
    {"LowByteOfA32BitValue", [](CDocumentState& s) { s.image[7] = 1; }, "Wert bei 0004"},
    {"Name", [](CDocumentState& s) { s.formatTable[0x10].szName[0] = 'X'; }, "Name bei 0010"},
    {"Type", [](CDocumentState& s) { s.formatTable[0x10].nType = 1; }, "Typ bei 0010"},
    {"Signed", [](CDocumentState& s) { s.formatTable[4].bSigned = 0; }, "Vorzeichen bei 0004"},
    {"ByteOrder", [](CDocumentState& s) { s.formatTable[4].bLittleEndian = 1; },
     "Byte-Reihenfolge bei 0004"},
    {"WholeFormat",
     [](CDocumentState& s) { s.formatTable.assign(kEepromBytes, Descriptor(1, 1, 0)); }, "Format"},
    {"Size", [](CDocumentState& s) { s.nImageSize = 512; }, "Größe"},
    {"Start", [](CDocumentState& s) { s.nStartAddress = 0x1000; }, "Startadresse"},
    {"RecordLength", [](CDocumentState& s) { s.nRecordLengthExponent = 5; }, "Bytes je Zeile"},
    {"LayoutAlone", [](CDocumentState& s) { s.layout.entries.push_back(ModeEntry()); }, "Layout"},
    {"FormatWithItsLayout",
     [](CDocumentState& s) {
         s.formatTable.assign(kEepromBytes, Descriptor(1, 1, 0));
         // A layout that arrives together with a new format does not make the edit a mixed one;
         // the format alone names it.
         s.layout.entries.push_back(ModeEntry());
     },
     "Format"},
    {"ValueAndFormatTogether",
     [](CDocumentState& s) {
         // Both changes hit address 0000, yet a value and a type are different kinds of change, so
         // no single name fits.
         s.image[0] = 1;
         s.formatTable[0].nType = 1;
     },
     "Mehrere Änderungen"},
};

class ChangeDescriptionTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeDescriptionTest, NamesWhatChanged) {
    const CDocumentState before = SampleState();
    CDocumentState after = before;
    GetParam().change(after);
    CVariableList variables;
    // Derived from the state after the edit, because DescribeEdit() finds in this list the row to
    // which a changed byte belongs: byte 7 is part of the value at 0004.
    variables.Derive(after.formatTable, after.layout);
    EXPECT_EQ(DescribeEdit(CDocumentEdit::Between(before, after), variables),
              GetParam().pszExpected);
}

TEST(ChangeDescriptionTest, AByteInsideALayoutTextIsNamedByTheText) {
    CDocumentState before = SampleState();
    CLayoutEntry label;
    label.strName = "deviceLabel";
    label.nAddress = 0x2E;
    label.nBytes = 8;
    label.kind = LayoutKind::Text;
    // Added before the copy is made, so both states have the same layout and the byte is the only
    // difference.
    before.layout.entries.push_back(label);
    CDocumentState after = before;
    // The label covers 0x2E to 0x35. This byte lies in its middle, so the edit must be named 002E
    // and not 0032.
    after.image[0x32] = 'X';
    CVariableList variables;
    variables.Derive(after.formatTable, after.layout);
    EXPECT_EQ(DescribeEdit(CDocumentEdit::Between(before, after), variables), "Wert bei 002E");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeDescriptionTest, ::testing::ValuesIn(kChangeCases),
                         CaseName());

// Derives the variables afresh on each call, so a test can change the state's format, layout and
// bytes freely beforehand. No union choice is passed.
std::vector<ListedVariable> Listed(const CDocumentState& state) {
    CVariableList variables;
    variables.Derive(state.formatTable, state.layout);
    return ListNamedVariables(variables, state.formatTable, state.image);
}

TEST(VariableListingTest, ListsNamedVariablesWithTheirValuesInAddressOrder) {
    CDocumentState state = SampleState();
    // The entries are filled in out of address order; the listing must still run 0004, 0010, 0020,
    // 0030.
    state.formatTable[0x20] = Descriptor(0, 1, 1, "Offset");
    // As a signed byte 0xF4 is 244 - 256 = -12.
    state.image[0x20] = 0xF4;
    state.formatTable[0x10] = Descriptor(1, 1, 0, "Gain");
    // F9 03 in little-endian order is 0x03F9 = 1017; the hex column drops the leading zero and
    // shows 3F9.
    state.image[0x10] = 0xF9;
    state.image[0x11] = 0x03;
    // 12 bytes without a NUL: the whole field is the name.
    state.formatTable[0x30] = Descriptor(4, 1, 1, "ZwoelfZeichn");

    const std::vector<ListedVariable> listed = Listed(state);
    // ASSERT, because the lines below index the rows and must not run on a shorter list.
    ASSERT_EQ(listed.size(), 4u);
    const auto row = [](const ListedVariable& v) {
        return std::vector<std::string>{v.strAddress,   v.strName,    v.strType, v.strSigned,
                                        v.strByteOrder, v.strDecimal, v.strHex};
    };
    EXPECT_EQ(row(listed[0]), (std::vector<std::string>{"0004", "BaudRate", "32 Bit", "ja",
                                                        "Big Endian", "115200", "1C200"}));
    EXPECT_EQ(row(listed[1]), (std::vector<std::string>{"0010", "Gain", "16 Bit", "nein",
                                                        "Little Endian", "1017", "3F9"}));
    EXPECT_EQ(row(listed[2]), (std::vector<std::string>{"0020", "Offset", "8 Bit", "ja",
                                                        "Little Endian", "-12", "F4"}));
    EXPECT_EQ(listed[3].strType, "double");
    // The name comes back with all 12 characters; code that kept the last place for a NUL would
    // return 11.
    EXPECT_EQ(listed[3].strName.size(), 12u);
}

// The printed sheet reads a scaled variable as its row does: physical value and unit,
// the hex column raw.
TEST(VariableListingTest, AScaledVariableIsListedWithItsPhysicalValueAndUnit) {
    CDocumentState state = SampleState();
    CLayoutEntry offset;
    offset.strName = "tempOffset";
    offset.nAddress = 0x16;
    offset.kind = LayoutKind::Int;
    offset.physical.strUnit = "°C";
    offset.physical.factor = 0.5;
    state.layout.entries.push_back(offset);
    // 0xFE is -2 as a signed byte, and -2 times the factor 0.5 gives -1 °C, while the hex column
    // keeps FE.
    state.image[0x16] = 0xFE;
    for (const ListedVariable& v : Listed(state))
        if (v.strName == "tempOffset") {
            EXPECT_EQ(v.strDecimal, "-1 °C");
            EXPECT_EQ(v.strHex, "FE");
            return;
        }
    // Reached only when the loop finds no such row; without it a missing variable would let the
    // test pass.
    ADD_FAILURE() << "tempOffset is not listed";
}

TEST(VariableListingTest, AnImageWithoutNamesListsNothing) {
    CDocumentState state = SampleState();
    // BaudRate is the sample's only name, so taking it away must empty the listing although the
    // value bytes are still there.
    state.formatTable[4] = kBuiltInDescriptor;
    EXPECT_TRUE(Listed(state).empty());
}

// Every layout variable is listed, with or without a stored name: a 64-bit counter,
// each bit field of a unit by itself, a text once as text.
TEST(VariableListingTest, ListsEveryLayoutVariableOnceAsTheRowsShowIt) {
    CDocumentState state = SampleState();
    const auto entry = [](const char* pszName, std::uint32_t nAddress, std::uint32_t nBytes,
                          LayoutKind kind) {
        CLayoutEntry e;
        e.strName = pszName;
        e.nAddress = nAddress;
        e.nBytes = nBytes;
        e.kind = kind;
        return e;
    };
    state.layout.entries.push_back(entry("operatingSeconds", 0x21, 8, LayoutKind::Uint));
    // Only the first element spells out std::pair: it fixes the element type of the list, and the
    // braced ones convert to it.
    for (const auto& [pszName, nOffset] :
         {std::pair{"linkFlags.up", 0u}, {"linkFlags.fast", 1u}, {"linkFlags.mode", 2u}}) {
        CLayoutEntry field = entry(pszName, 0x29, 1, LayoutKind::BitField);
        field.nBitOffset = nOffset;
        // The mode field covers bits 2 and 3 and the other two one bit each, so the three share
        // the low four bits of one byte.
        field.nBitWidth = nOffset == 2 ? 2 : 1;
        state.layout.entries.push_back(field);
    }
    state.layout.entries.push_back(entry("deviceLabel", 0x2E, 8, LayoutKind::Text));
    // Both stored names lie inside the label. The first shows up as the label's stored name, and
    // the second must not produce a row at 002F.
    state.formatTable[0x2E] = Descriptor(0, 1, 0, "deviceLa");
    state.formatTable[0x2F] = Descriptor(0, 1, 0, "deviceLa[1]");
    // Needs more than 32 bits: 0x12A05F200. The loop stores the lowest byte first, so 0x21 onwards
    // holds 00 F2 05 2A 01 00 00 00.
    const std::uint64_t nSeconds = 5000000000;
    for (int i = 0; i < 8; ++i)
        state.image[0x21 + i] = static_cast<std::uint8_t>(nSeconds >> (8 * i));
    state.image[0x29] = 0b1101; // up=1 fast=0 mode=3
    const char label[] = "LAB-8";
    // sizeof counts the NUL, so 6 bytes are copied and the label's last two stay 0xFF. The text
    // must end at the NUL and not show them.
    std::copy(label, label + sizeof label, state.image.begin() + 0x2E);

    std::vector<std::vector<std::string>> rows;
    // Leaves out the sample's own BaudRate, which comes from the format table and not from the
    // layout.
    for (const ListedVariable& v : Listed(state))
        if (v.strAddress != "0004")
            rows.push_back(
                {v.strAddress, v.strName, v.strStoredName, v.strType, v.strDecimal, v.strHex});
    const std::vector<std::vector<std::string>> expected = {
        {"0021", "operatingSeconds", "", "uint", "5000000000", "000000012A05F200"},
        {"0029", "linkFlags.up", "", "bitfield", "1", ""},
        {"0029", "linkFlags.fast", "", "bitfield", "0", ""},
        {"0029", "linkFlags.mode", "", "bitfield", "3", ""},
        {"002E", "deviceLabel", "deviceLa", "text", "LAB-8", ""},
    };
    EXPECT_EQ(rows, expected);
}

// The sheet lists a union as the rows show it: the alternative chosen, not the others.
TEST(VariableListingTest, ListsOfAUnionTheAlternativeTheRowsShow) {
    CDocumentState state = SampleState();
    for (const auto& [pszName, nAlternative] : {std::pair{"mode.raw", 0u}, {"mode.level", 1u}}) {
        CLayoutEntry entry;
        entry.strName = pszName;
        entry.nAddress = 0x40;
        entry.kind = nAlternative == 0 ? LayoutKind::Uint : LayoutKind::Int;
        // Both entries sit at 0x40 and name the same union; the number tells which alternative an
        // entry belongs to.
        entry.unions = {{"mode", nAlternative}};
        state.layout.entries.push_back(entry);
    }
    // One byte with two readings: 254 unsigned for mode.raw and -2 signed for mode.level, so the
    // value also proves which kind was used.
    state.image[0x40] = 0xFE;
    const auto listedAt40 = [&](const CUnionChoice& choice) {
        CVariableList variables;
        variables.Derive(state.formatTable, state.layout, choice);
        std::vector<std::string> found;
        for (const ListedVariable& v :
             ListNamedVariables(variables, state.formatTable, state.image))
            if (v.strAddress == "0040")
                found.push_back(v.strName + "=" + v.strDecimal);
        return found;
    };
    // Without a choice for the union, alternative 0 is the one listed.
    EXPECT_EQ(listedAt40({}), (std::vector<std::string>{"mode.raw=254"}));
    EXPECT_EQ(listedAt40({{"mode", 1}}), (std::vector<std::string>{"mode.level=-2"}));
}

TEST(DocumentStateTest, FileContentIgnoresTheFormatButNotTheBytesOrSettings) {
    const CDocumentState saved = SampleState();
    CDocumentState state = saved;
    state.formatTable[0x40] = Descriptor(1, 0, 0, "Neu");
    EXPECT_TRUE(SameFileContent(saved, state));
    state.image[0xFFF] = 0; // past the size, but a larger size would save it
    EXPECT_FALSE(SameFileContent(saved, state));
    // Starts again from the saved state, since the byte changed above would keep the contents
    // unequal and hide the effect of the start address.
    state = saved;
    state.nStartAddress = 1;
    EXPECT_FALSE(SameFileContent(saved, state));
}

} // namespace
