/*
 * Checks how a list of variables is made from two sources that may disagree about the same bytes:
 * a table with one descriptor per address, and a layout of named entries, which wins where both
 * speak. Table-driven tests write descriptors and entries, derive the list and compare it as text,
 * so a failure prints whole rows. Later tests add unions, where several entries share bytes and a
 * choice decides which the rows show. The list does not watch its sources: after a change it has
 * to be derived again, or told of a rename once the table holds the new name. The last tests go
 * through the document, which does this itself and reports a changed union choice to its
 * listeners.
 */
#include "document/VariableList.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/CQuarnelstoneDoc.h"
#include "document/FormatTypes.h"
#include "tests/core/TestSupport.h"

namespace {

VariableDescriptor Descriptor(std::int32_t nType, bool bSigned, const char* pszName) {
    // The empty braces zero the whole name field, so a copy of at most size - 1 characters leaves
    // a zero as its last byte.
    VariableDescriptor descriptor{nType, 1, bSigned ? 1 : 0, {}};
    // Shorter than the field in every case here: it stays NUL-ended.
    std::strncpy(descriptor.szName, pszName, sizeof descriptor.szName - 1);
    return descriptor;
}

// Leaves the entry outside any union; tests that need one add the membership to the returned copy.
CLayoutEntry Entry(const char* pszName, std::uint32_t nAddress, std::uint32_t nBytes,
                   LayoutKind kind, std::uint32_t nBitOffset = 0) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = nAddress;
    entry.nBytes = nBytes;
    entry.kind = kind;
    entry.nBitOffset = nBitOffset;
    // Bit fields are two bits wide here, so those at offsets 0 and 2 of one unit sit side by side
    // without overlapping. Other kinds carry width 0.
    entry.nBitWidth = kind == LayoutKind::BitField ? 2 : 0;
    return entry;
}

// A format and a layout, and the variables the list must make of the first addresses:
// "name@address:bytes:kind", from layout ("L") or format ("F").
struct ListCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits and underscores only.
    const char* pszName;
    // Addresses not named here keep the built-in descriptor.
    std::vector<std::pair<std::uint32_t, VariableDescriptor>> descriptors;
    std::vector<CLayoutEntry> entries;
    std::vector<std::string> expected;  // the variables before address 8
    std::vector<std::uint32_t> covered; // addresses below 8 whose rows show no variable
};

// Packs origin, name, place, size and kind into one string, so a single comparison checks them
// all. A variable without a name leaves a gap before the "@", as in "F @6:1:int".
std::string Describe(const CVariable& variable) {
    return (variable.bFromLayout ? "L " : "F ") + variable.FullName() + "@" +
           std::to_string(variable.Address()) + ":" + std::to_string(variable.Bytes()) + ":" +
           std::string(LayoutKindName(variable.entry.kind));
}

class VariableListCases : public testing::TestWithParam<ListCase> {};

TEST_P(VariableListCases, DerivesOneVariablePerPlace) {
    const ListCase& c = GetParam();
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    for (const auto& [nAddress, descriptor] : c.descriptors)
        table[nAddress] = descriptor;
    CLayout layout;
    layout.entries = c.entries;
    CVariableList list;
    // Table and layout must be complete by now, since the list is made from what they hold at this
    // call.
    list.Derive(table, layout);

    std::vector<std::string> found;
    // The comparison below is of vectors, so it also fixes the order: ascending addresses, and
    // entries sharing an address in the order of the layout.
    for (const CVariable& variable : list.All())
        if (variable.Address() < 8)
            found.push_back(Describe(variable));
    EXPECT_EQ(found, c.expected);
    // Asked separately from the variables, because a covered address can still have a variable in
    // the list, as the cut-short case shows.
    std::vector<std::uint32_t> covered;
    for (std::uint32_t a = 0; a < 8; ++a)
        if (list.IsCovered(a))
            covered.push_back(a);
    EXPECT_EQ(covered, c.covered);
    // Every address outside the cases is a byte of the built-in type.
    EXPECT_EQ(list.At(100).size(), 1U);
    EXPECT_EQ(list.At(100).front().entry.kind, LayoutKind::Int);
}

// In the first case "speed" takes bytes 0 and 1 and "gain" 2 to 5, so 1, 3, 4 and 5 are covered
// while 6 and 7 stay unnamed bytes. "wide" would need 0 to 3, but "tail" starts at 2: it shrinks
// to one unsigned byte, although its descriptor is signed, and address 1 becomes a variable of its
// own. Addresses 1 to 3 still count as covered, since the 32-bit descriptor spans them. Type code
// 9 is handled likewise: one unsigned byte that covers the next address. Two bit fields at address
// 0 cover nothing.
const ListCase kListCases[] = {
    {"FormatAlone",
     {{0, Descriptor(kType16, false, "speed")}, {2, Descriptor(kTypeFloat, true, "gain")}},
     {},
     {"F speed@0:2:uint", "F gain@2:4:float", "F @6:1:int", "F @7:1:int"},
     {1, 3, 4, 5}},
    {"LayoutWinsOverTheDescriptorsItCovers",
     {{0, Descriptor(kType8, false, "LAB")}, {1, Descriptor(kType16, false, "x")}},
     {Entry("deviceLabel", 0, 4, LayoutKind::Text)},
     {"L deviceLabel@0:4:text", "F @4:1:int", "F @5:1:int", "F @6:1:int", "F @7:1:int"},
     {1, 2, 3}},
    {"EntryWithoutDescriptorIsStillAVariable",
     {},
     {Entry("operatingSeconds", 0, 8, LayoutKind::Uint)},
     {"L operatingSeconds@0:8:uint"},
     {1, 2, 3, 4, 5, 6, 7}},
    {"BitFieldsOfOneUnitAreOneVariableEach",
     {{0, Descriptor(kType8, false, "flags")}},
     {Entry("link.ready", 0, 1, LayoutKind::BitField, 0),
      Entry("link.mode", 0, 1, LayoutKind::BitField, 2)},
     {"L link.ready@0:1:bitfield", "L link.mode@0:1:bitfield", "F @1:1:int", "F @2:1:int",
      "F @3:1:int", "F @4:1:int", "F @5:1:int", "F @6:1:int", "F @7:1:int"},
     {}},
    {"FormatVariableCutShortByAnEntryIsItsOwnByte",
     {{0, Descriptor(kType32, true, "wide")}},
     {Entry("tail", 2, 2, LayoutKind::Int)},
     {"F wide@0:1:uint", "F @1:1:int", "L tail@2:2:int", "F @4:1:int", "F @5:1:int", "F @6:1:int",
      "F @7:1:int"},
     {1, 2, 3}},
    {"UnknownTypeCodeIsOnePlainByteSpanningTheNext",
     {{0, Descriptor(9, true, "odd")}},
     {},
     {"F odd@0:1:uint", "F @1:1:int", "F @2:1:int", "F @3:1:int", "F @4:1:int", "F @5:1:int",
      "F @6:1:int", "F @7:1:int"},
     {1}},
};

// The last argument replaces the default numbering of the tests by the names of the cases.
INSTANTIATE_TEST_SUITE_P(Cases, VariableListCases, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& caseInfo) {
                             return std::string(caseInfo.param.pszName);
                         });

TEST(VariableList, FindsByFullNameAndTellsWhatHoldsAnAddress) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    CLayout layout;
    // Eight bytes from 0x2E reach to 0x35, so 0x32 lies in the middle of the text.
    layout.entries = {Entry("deviceLabel", 0x2E, 8, LayoutKind::Text)};
    CVariableList list;
    list.Derive(table, layout);
    // ASSERT ends the test here when the name is missing; the next line dereferences the result.
    ASSERT_NE(list.FindByName("deviceLabel"), nullptr);
    EXPECT_EQ(list.FindByName("deviceLabel")->Address(), 0x2EU);
    // Compares pointers: both lookups must lead to the same element of the list, not to equal
    // copies.
    EXPECT_EQ(list.Holding(0x32), list.FindByName("deviceLabel"));
    EXPECT_EQ(list.InsideLayoutVariable(0x32), list.FindByName("deviceLabel"));
    // The first byte is where the variable starts, so it does not count as inside. Holding makes
    // no such difference for the later bytes, and At finds only what starts at the address.
    EXPECT_EQ(list.InsideLayoutVariable(0x2E), nullptr);
    EXPECT_TRUE(list.At(0x32).empty());
    EXPECT_EQ(list.FindByName("nothing"), nullptr);
}

// A flag word: the whole word is the first alternative, its bits and its bytes the
// others. The rows show the word; names and the batch tool reach every alternative.
TEST(VariableList, AUnionShowsItsFirstAlternativeAndNamesEveryOne) {
    // Takes the entry by value, so it can be tagged and handed back inside the initializer list.
    // Entries with the same number belong to one alternative and are shown together.
    const auto member = [](CLayoutEntry entry, std::uint32_t nAlternative) {
        entry.unions = {{"flags", nAlternative}};
        return entry;
    };
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    // Lies under the union at the same address, so it makes no variable of its own; it matters for
    // the rename at the end.
    table[0] = Descriptor(kType32, false, "flags");
    CLayout layout;
    layout.entries = {member(Entry("flags.value", 0, 4, LayoutKind::Uint), 0),
                      member(Entry("flags.bits.ready", 0, 4, LayoutKind::BitField, 0), 1),
                      member(Entry("flags.bits.mode", 0, 4, LayoutKind::BitField, 2), 1),
                      member(Entry("flags.bytes.high", 3, 1, LayoutKind::Uint), 2)};
    CVariableList list;
    list.Derive(table, layout);

    ASSERT_EQ(list.At(0).size(), 1U);
    EXPECT_EQ(list.At(0).front().FullName(), "flags.value");
    // Address 3 is the telling one: "flags.bytes.high" starts there, yet the row stays empty
    // because alternative 0 is shown, and the byte is held by the word.
    for (std::uint32_t a = 1; a < 4; ++a) {
        EXPECT_TRUE(list.At(a).empty()) << a;
        EXPECT_TRUE(list.IsCovered(a)) << a;
        EXPECT_EQ(list.Holding(a), &list.At(0).front()) << a;
    }
    for (const char* pszName :
         {"flags.value", "flags.bits.ready", "flags.bits.mode", "flags.bytes.high"})
        EXPECT_NE(list.FindByName(pszName), nullptr) << pszName;
    // The first address past the union, where descriptors make the variables again.
    EXPECT_EQ(list.At(4).front().bFromLayout, false);

    // Renames a descriptor that a layout entry covers. The stored names must still come out as a
    // fresh Derive gives them, compared index by index since a rename moves nothing.
    table[0] = Descriptor(kType32, false, "word");
    list.Rename(0, table[0]);
    CVariableList made;
    made.Derive(table, layout);
    for (std::size_t i = 0; i < made.All().size(); ++i)
        EXPECT_EQ(list.All()[i].strStoredName, made.All()[i].strStoredName) << i;
}

// A rename changes only names: the list kept current by it is the list made anew.
TEST(VariableList, ARenameMakesWhatDeriveMakes) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    // A 32-bit variable over 0x10 to 0x13, so the descriptor at 0x12 is covered by it.
    table[0x10] = Descriptor(kType32, false, "old");
    table[0x20] = Descriptor(kType8, false, "flags");
    table[0x12] = Descriptor(kType8, false, "inner");
    CLayout layout;
    layout.entries = {Entry("link.ready", 0x20, 1, LayoutKind::BitField, 0),
                      Entry("link.mode", 0x20, 1, LayoutKind::BitField, 2)};
    // Takes in everything Describe tells plus the stored name, so a rename that disturbed a size,
    // kind or address would show as well.
    const auto names = [](const CVariableList& list) {
        std::vector<std::string> found;
        for (const CVariable& variable : list.All())
            found.push_back(Describe(variable) + " stored " + variable.strStoredName);
        return found;
    };
    CVariableList kept;
    kept.Derive(table, layout);
    // One rename for each situation: a variable that is shown, a descriptor under bit fields of
    // the layout, one inside a wider variable, and a plain byte that had no name. The renames add
    // up, so each pass also checks the earlier ones.
    for (const auto& [nAddress, pszName] :
         {std::pair{0x10u, "new\xE4"}, {0x20u, "link"}, {0x12u, "covered"}, {0x30u, "plain"}}) {
        // Type and sign are carried over, as Rename is meant for new names only; another width
        // would change which addresses are covered. The table is written first, so the kept and
        // the new list see the same descriptor.
        table[nAddress] = Descriptor(table[nAddress].nType, table[nAddress].bSigned != 0, pszName);
        kept.Rename(nAddress, table[nAddress]);
        CVariableList made;
        made.Derive(table, layout);
        EXPECT_EQ(names(kept), names(made)) << pszName;
    }
    // The single byte E4 in the descriptor comes back from FullName as the character U+00E4, so
    // the name is converted on the way.
    EXPECT_EQ(kept.At(0x10).front().FullName(), "new\u00E4");
}

TEST(VariableList, TheDocumentKeepsItCurrentWithEveryChange) {
    CQuarnelstoneDoc document;
    // No Derive is called in this test: the document's own mutators have to bring the list up to
    // date.
    document.SetVariable(4, Descriptor(kType32, false, "count"));
    ASSERT_NE(document.Variables().FindByName("count"), nullptr);
    EXPECT_EQ(document.Variables().FindByName("count")->Bytes(), 4U);

    CLayout layout;
    // Covers 4 to 11 and so displaces "count", whose descriptor is at 4. The name can then no
    // longer be found.
    layout.entries = {Entry("counter.total", 4, 8, LayoutKind::Uint)};
    document.SetLayout(layout);
    EXPECT_EQ(document.Variables().FindByName("count"), nullptr);
    EXPECT_TRUE(document.Variables().At(4).front().bFromLayout);

    // Leaving the layout is one mutator: the descriptor answers for the address again.
    EXPECT_TRUE(document.LeaveLayout(4, Descriptor(kType16, false, "count")));
    // The entry that was left was the only one, so nothing remains of the layout.
    EXPECT_TRUE(document.Layout().IsEmpty());
    EXPECT_EQ(document.Variables().FindByName("count")->Bytes(), 2U);
    EXPECT_FALSE(document.LeaveLayout(4, Descriptor(kType8, false, "count")))
        << "an address without a layout entry has nothing to leave";
}

// The unions are given outermost first, each with the number of the alternative the entry belongs
// to.
CLayoutEntry Member(CLayoutEntry entry, std::vector<CLayoutUnionMember> unions) {
    entry.unions = std::move(unions);
    return entry;
}

// Three unions side by side: a flag word beside its bits and its high byte (0-3), a
// union of a word and an anonymous structure of two bytes (4-5), and a mode byte beside
// its nibbles and a union of its own inside (6).
CLayout UnionLayout() {
    CLayout layout;
    // The entries of "n.inner" carry two memberships: they show only while "n" shows alternative 2
    // and "n.inner" shows theirs. Together the unions fill bytes 0 to 6 without a gap.
    layout.entries = {
        Member(Entry("flags.value", 0, 4, LayoutKind::Uint), {{"flags", 0}}),
        Member(Entry("flags.bits.ready", 0, 4, LayoutKind::BitField, 0), {{"flags", 1}}),
        Member(Entry("flags.bits.mode", 0, 4, LayoutKind::BitField, 2), {{"flags", 1}}),
        Member(Entry("flags.bytes.high", 3, 1, LayoutKind::Uint), {{"flags", 2}}),
        Member(Entry("u.word", 4, 2, LayoutKind::Uint), {{"u", 0}}),
        Member(Entry("u.lo", 4, 1, LayoutKind::Uint), {{"u", 1}}),
        Member(Entry("u.hi", 5, 1, LayoutKind::Uint), {{"u", 1}}),
        Member(Entry("n.mode", 6, 1, LayoutKind::Uint), {{"n", 0}}),
        Member(Entry("n.nibbles.low", 6, 1, LayoutKind::BitField, 0), {{"n", 1}}),
        Member(Entry("n.nibbles.high", 6, 1, LayoutKind::BitField, 4), {{"n", 1}}),
        Member(Entry("n.inner.signedMode", 6, 1, LayoutKind::Int), {{"n", 2}, {"n.inner", 0}}),
        Member(Entry("n.inner.bit0", 6, 1, LayoutKind::BitField, 0), {{"n", 2}, {"n.inner", 1}}),
    };
    return layout;
}

// A choice and what the rows of addresses 0 to 6 then show: the names of the variables
// starting there, "-" for a row inside another or on bytes no shown alternative holds.
struct UnionChoiceCase {
    const char* pszName;
    // Union name and number of the alternative to show; a union not named here shows alternative
    // 0.
    CUnionChoice choice;
    std::vector<std::string> rows;
    CUnionChoice kept; // what the list keeps of the choice
};

class UnionChoiceCases : public testing::TestWithParam<UnionChoiceCase> {};

// Besides the rows, this checks that a choice only selects. The list always has the 12 entries of
// the layout plus one variable for each byte from 7 on, whatever is shown.
TEST_P(UnionChoiceCases, RowsShowTheChosenAlternative) {
    const UnionChoiceCase& c = GetParam();
    CVariableList list;
    // Table and layout are temporaries that end with this statement, so the list must not depend
    // on them afterwards.
    list.Derive(CFormatTable(kEepromBytes, kBuiltInDescriptor), UnionLayout(), c.choice);
    std::vector<std::string> rows;
    for (std::uint32_t a = 0; a <= 6; ++a) {
        std::string strRow;
        for (const CVariable& variable : list.At(a)) {
            strRow += (strRow.empty() ? "" : " ") + variable.FullName();
            EXPECT_TRUE(list.IsShown(variable)) << variable.FullName();
        }
        // An empty row has to be a covered one, whether it lies inside a shown variable or on
        // bytes the shown alternative leaves out.
        if (strRow.empty()) {
            EXPECT_TRUE(list.IsCovered(a)) << a;
            strRow = "-";
        }
        rows.push_back(strRow);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(list.Choice(), c.kept);
    // Every alternative stays in the list, whichever the rows show, and no byte of a
    // union becomes a format variable.
    EXPECT_EQ(list.All().size(), UnionLayout().entries.size() + kEepromBytes - 7);
    for (const CVariable& variable : list.All())
        EXPECT_TRUE(variable.Address() >= 7 || variable.bFromLayout) << variable.FullName();
}

// With "flags" at 2 only byte 3 is held, so rows 0 to 2 stay empty instead of falling back to
// another alternative. A choice for "n.inner" is kept although "n" shows alternative 0, and takes
// effect once "n" is set to 2. Dropped are an alternative that does not exist (7 of "flags") and a
// union that does not exist ("gone").
const UnionChoiceCase kUnionChoiceCases[] = {
    {"NoChoiceShowsEveryFirstAlternative",
     {},
     {"flags.value", "-", "-", "-", "u.word", "-", "n.mode"},
     {}},
    {"FlagWordAsItsBits",
     {{"flags", 1}},
     {"flags.bits.ready flags.bits.mode", "-", "-", "-", "u.word", "-", "n.mode"},
     {{"flags", 1}}},
    {"AnAlternativeOnFewerBytesLeavesTheOthersEmpty",
     {{"flags", 2}},
     {"-", "-", "-", "flags.bytes.high", "u.word", "-", "n.mode"},
     {{"flags", 2}}},
    {"StructureOfBytesGivesEachItsRow",
     {{"u", 1}},
     {"flags.value", "-", "-", "-", "u.lo", "u.hi", "n.mode"},
     {{"u", 1}}},
    {"NestedUnionShowsItsFirstInsideTheOuterChoice",
     {{"n", 2}},
     {"flags.value", "-", "-", "-", "u.word", "-", "n.inner.signedMode"},
     {{"n", 2}}},
    {"NestedUnionsBothChosen",
     {{"n", 2}, {"n.inner", 1}},
     {"flags.value", "-", "-", "-", "u.word", "-", "n.inner.bit0"},
     {{"n", 2}, {"n.inner", 1}}},
    {"InnerChoiceWaitsWhileTheOuterShowsAnother",
     {{"n.inner", 1}},
     {"flags.value", "-", "-", "-", "u.word", "-", "n.mode"},
     {{"n.inner", 1}}},
    {"ChoicesTheLayoutLacksAreDropped",
     {{"flags", 7}, {"gone", 1}, {"u", 1}},
     {"flags.value", "-", "-", "-", "u.lo", "u.hi", "n.mode"},
     {{"u", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Choices, UnionChoiceCases, testing::ValuesIn(kUnionChoiceCases),
                         [](const testing::TestParamInfo<UnionChoiceCase>& caseInfo) {
                             return std::string(caseInfo.param.pszName);
                         });

// What a row's menu offers: the unions on its bytes, outermost first, each alternative
// named by its member, an anonymous one by its fields.
TEST(VariableList, NamesTheUnionsOfARowAndTheirAlternatives) {
    // Writes each union as one line with a star before the alternative shown, such as "flags:
    // *value bits bytes". The pointers from UnionsAround are used only while the local list lives;
    // what is returned are strings.
    const auto offered = [](const CUnionChoice& choice, std::uint32_t nAddress) {
        CVariableList list;
        list.Derive(CFormatTable(kEepromBytes, kBuiltInDescriptor), UnionLayout(), choice);
        std::vector<std::string> found;
        for (const CUnionAlternatives* pUnion : list.UnionsAround(nAddress)) {
            std::string strUnion = pUnion->strUnion + ":";
            for (const CUnionAlternatives::Alternative& alternative : pUnion->alternatives)
                strUnion += (alternative.nAlternative == pUnion->nShown ? " *" : " ") +
                            alternative.strLabel;
            found.push_back(strUnion);
        }
        return found;
    };
    using Names = std::vector<std::string>;
    // "flags.bits.ready" and "flags.bits.mode" share the member "bits", which names their
    // alternative. "u.lo" and "u.hi" share none below "u", so theirs is called "lo, hi".
    EXPECT_EQ(offered({}, 2), (Names{"flags: *value bits bytes"}));
    EXPECT_EQ(offered({{"flags", 1}}, 3), (Names{"flags: value *bits bytes"}));
    EXPECT_EQ(offered({}, 5), (Names{"u: *word lo, hi"}));
    EXPECT_EQ(offered({}, 6), (Names{"n: *mode nibbles inner"}));
    // The inner union is offered only once the outer one shows the alternative that contains it;
    // with no choice, address 6 offers "n" alone.
    EXPECT_EQ(offered({{"n", 2}}, 6),
              (Names{"n: mode nibbles *inner", "n.inner: *signedMode bit0"}));
    EXPECT_TRUE(offered({}, 7).empty());

    // A second anonymous union of a structure is named "s~2"; its entries are "s.a".
    CLayout second;
    second.entries = {Member(Entry("s.a", 0, 2, LayoutKind::Uint), {{"s~2", 0}}),
                      Member(Entry("s.b.lo", 0, 1, LayoutKind::Uint), {{"s~2", 1}})};
    CVariableList list;
    list.Derive(CFormatTable(kEepromBytes, kBuiltInDescriptor), second);
    // Address 1 is reached by "s.a" but not by "s.b.lo"; the union is offered for it all the same,
    // with both alternatives.
    ASSERT_EQ(list.UnionsAround(1).size(), 1U);
    EXPECT_EQ(list.UnionsAround(1).front()->alternatives.back().strLabel, "b");
}

// Choosing is looking: every listener hears which bytes show another variable, and
// nothing counts as changed, for a save or for undo.
TEST(VariableList, TheDocumentKeepsTheChoiceAsViewState) {
    CQuarnelstoneDoc document;
    document.SetLayout(UnionLayout());
    // Both flags are cleared after the layout is set, so that whatever they say later comes from
    // the choice.
    document.SetModifiedFlag(false);
    document.SetFormatModifiedFlag(false);
    const std::string strHex = document.HexText();
    CRecordingListener listener;
    // Added after the set-up, so the first recorded change is that of the choice.
    document.AddListener(&listener);

    EXPECT_TRUE(document.ShowUnionAlternative("u", 1));
    ASSERT_EQ(listener.m_changes.size(), 1U);
    EXPECT_EQ(listener.m_changes[0].kind, DocumentChangeKind::UnionView);
    // The change covers the bytes of the union "u", 4 and 5, not the whole image. Row 5 is
    // therefore concerned and row 6 is not; nor is row 0, although eight bytes from there would
    // reach 4.
    EXPECT_EQ(listener.m_changes[0].nFirst, 4U);
    EXPECT_EQ(listener.m_changes[0].nCount, 2U);
    EXPECT_TRUE(listener.m_changes[0].ConcernsRow(5, 8));
    EXPECT_FALSE(listener.m_changes[0].ConcernsRow(6, 8));
    EXPECT_FALSE(listener.m_changes[0].ConcernsRow(0, 8)) << "a row before reads no other byte";
    EXPECT_EQ(document.Variables().At(5).front().FullName(), "u.hi");
    EXPECT_EQ(document.UnionChoice(), (CUnionChoice{{"u", 1}}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.IsFormatModified());
    EXPECT_EQ(document.HexText(), strHex);

    // Three requests that change nothing: the alternative already shown, a number the union lacks,
    // and an unknown union. Each returns false, and the count below shows that no listener was
    // told.
    for (const auto& [pszUnion, nAlternative] : {std::pair{"u", 1u}, {"u", 5u}, {"nothing", 1u}})
        EXPECT_FALSE(document.ShowUnionAlternative(pszUnion, nAlternative)) << pszUnion;
    EXPECT_EQ(listener.m_changes.size(), 1U);

    // A new type elsewhere makes the list anew: the choice stays.
    document.SetVariable(100, Descriptor(kType16, false, "other"));
    EXPECT_EQ(document.Variables().At(5).front().FullName(), "u.hi");
    // A layout without the union takes the choice with it.
    document.SetLayout({});
    EXPECT_TRUE(document.UnionChoice().empty());
    // The document was given a pointer to a local object that is destroyed before the document is,
    // so it is taken out first.
    document.RemoveListener(&listener);
}

} // namespace
