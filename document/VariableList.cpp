#include "document/VariableList.h"

#include <algorithm>

#include "document/FormatTypes.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

constexpr auto kAddresses = static_cast<std::size_t>(kEepromBytes);
// The widest type of the format, which is as far back as a descriptor can span.
constexpr std::uint32_t kWidestFormatBytes = 8;

std::string StoredName(const VariableDescriptor& descriptor) {
    return std::string(descriptor.szName, DescriptorNameLength(descriptor));
}

bool StartsWithMemberOf(std::string_view strEntry, std::string_view strOwner) {
    return strEntry.size() > strOwner.size() && strEntry.starts_with(strOwner) &&
           strEntry[strOwner.size()] == '.';
}

// The member of the union an entry is reached by: "bits" of "flags.bits.ready" in the
// union "flags", "raw" of "num.raw[2]". An anonymous member has no name of its own, so
// its fields stand for it. An anonymous union is named after the structure it lies in,
// a second one there with "~2", which its entries' names do not carry.
std::string MemberName(std::string_view strEntry, std::string_view strUnion) {
    std::string_view strOwner = strUnion;
    if (!StartsWithMemberOf(strEntry, strOwner))
        strOwner = strUnion.substr(0, strUnion.rfind('~'));
    if (StartsWithMemberOf(strEntry, strOwner))
        strEntry.remove_prefix(strOwner.size() + 1);
    return std::string(strEntry.substr(0, strEntry.find_first_of(".[")));
}

// A menu names an alternative by its members; a few are enough to tell it apart.
constexpr std::size_t kLabelMembers = 3;

std::vector<CUnionAlternatives> CollectUnions(const CLayout& layout) {
    std::vector<CUnionAlternatives> unions;
    // Per union, per alternative, the member names in the order the entries come.
    std::vector<std::map<std::uint32_t, std::vector<std::string>>> members;
    std::map<std::string, std::size_t, std::less<>> byName;
    for (const CLayoutEntry& entry : layout.entries) {
        if (entry.nAddress >= kAddresses)
            continue;
        for (std::size_t k = 0; k < entry.unions.size(); ++k) {
            const CLayoutUnionMember& member = entry.unions[k];
            auto [it, bNew] = byName.try_emplace(member.strUnion, unions.size());
            if (bNew) {
                CUnionAlternatives found;
                found.strUnion = member.strUnion;
                found.nFirst = entry.nAddress;
                found.outer.assign(entry.unions.begin(),
                                   entry.unions.begin() + static_cast<std::ptrdiff_t>(k));
                unions.push_back(std::move(found));
                members.emplace_back();
            }
            CUnionAlternatives& found = unions[it->second];
            found.nFirst = std::min(found.nFirst, entry.nAddress);
            found.nEnd = std::max(
                found.nEnd, std::min<std::uint32_t>(entry.nAddress + entry.nBytes, kAddresses));
            std::vector<std::string>& names = members[it->second][member.nAlternative];
            std::string strName = MemberName(entry.strName, member.strUnion);
            if (std::find(names.begin(), names.end(), strName) == names.end())
                names.push_back(std::move(strName));
        }
    }
    for (std::size_t i = 0; i < unions.size(); ++i)
        for (const auto& [nAlternative, names] : members[i]) {
            std::string strLabel;
            for (std::size_t n = 0; n < names.size() && n < kLabelMembers; ++n)
                strLabel += (n == 0 ? "" : ", ") + names[n];
            if (names.size() > kLabelMembers)
                strLabel += ", …";
            if (strLabel.empty())
                strLabel = Filled(Tr("Glied {0}"), {std::to_string(nAlternative + 1)});
            unions[i].alternatives.push_back({nAlternative, std::move(strLabel)});
        }
    return unions;
}

std::uint32_t ChosenAlternative(const CUnionChoice& choice, std::string_view strUnion) {
    const auto it = choice.find(strUnion);
    return it == choice.end() ? 0 : it->second;
}

} // namespace

bool CUnionAlternatives::Has(std::uint32_t nAlternative) const {
    return std::any_of(alternatives.begin(), alternatives.end(),
                       [&](const Alternative& a) { return a.nAlternative == nAlternative; });
}

const CUnionAlternatives::Alternative* CUnionAlternatives::Shown() const {
    for (const Alternative& alternative : alternatives)
        if (alternative.nAlternative == nShown)
            return &alternative;
    return nullptr;
}

bool IsShownWith(const CLayoutEntry& entry, const CUnionChoice& choice) {
    return std::all_of(entry.unions.begin(), entry.unions.end(),
                       [&](const CLayoutUnionMember& member) {
                           return ChosenAlternative(choice, member.strUnion) == member.nAlternative;
                       });
}

CLayoutEntry FormatVariableEntry(const VariableDescriptor& descriptor, std::uint32_t nAddress) {
    CLayoutEntry entry;
    entry.strName = Windows1252ToUtf8(StoredName(descriptor));
    entry.nAddress = nAddress;
    entry.bLittleEndian = descriptor.bLittleEndian != 0;
    const FormatTypeInfo* pType = FindFormatType(descriptor.nType);
    entry.nBytes = pType ? static_cast<std::uint32_t>(pType->nBytes) : 1;
    if (pType && pType->kind == ValueKind::Ieee754)
        entry.kind = pType->nBytes == 4 ? LayoutKind::Float : LayoutKind::Double;
    else
        entry.kind = pType && descriptor.bSigned ? LayoutKind::Int : LayoutKind::Uint;
    entry.bSigned = entry.kind == LayoutKind::Int;
    return entry;
}

CVariableList::CVariableList() {
    Derive(CFormatTable(kAddresses, kBuiltInDescriptor), {});
}

void CVariableList::Derive(const CFormatTable& table, const CLayout& layout,
                           const CUnionChoice& choice) {
    m_unions = CollectUnions(layout);
    // A choice outlives a new layout only where that layout still has the alternative;
    // a union whose first member the layout lacks shows the first one it has.
    m_choice.clear();
    for (CUnionAlternatives& found : m_unions) {
        const std::uint32_t nChosen = ChosenAlternative(choice, found.strUnion);
        found.nShown = found.Has(nChosen) ? nChosen : found.alternatives.front().nAlternative;
        if (found.nShown != 0)
            m_choice.emplace(found.strUnion, found.nShown);
    }
    m_variables.clear();
    m_firstAt.assign(kAddresses, kNone);
    m_countAt.assign(kAddresses, 0);
    m_heldBy.assign(kAddresses, kNone);
    m_covered.assign(kAddresses, false);

    std::vector<bool> layoutStarts(kAddresses, false);
    std::vector<bool> layoutHolds(kAddresses, false);
    for (const CLayoutEntry& entry : layout.entries) {
        if (entry.nAddress >= kAddresses)
            continue;
        if (!IsShown(entry))
            continue;
        layoutStarts[entry.nAddress] = true;
        for (std::uint32_t a = entry.nAddress; a < entry.nAddress + entry.nBytes && a < kAddresses;
             ++a) {
            layoutHolds[a] = true;
            if (a != entry.nAddress)
                m_covered[a] = true;
        }
    }
    // Another alternative of a union starts no row of its own; its bytes belong to the
    // union all the same, so no variable of the format's appears there either.
    for (const CLayoutEntry& entry : layout.entries)
        if (!IsShown(entry))
            for (std::uint32_t a = entry.nAddress;
                 a < entry.nAddress + entry.nBytes && a < kAddresses; ++a) {
                layoutHolds[a] = true;
                if (!layoutStarts[a])
                    m_covered[a] = true;
            }

    // The layout's entries and the format's variables, merged by address: both come in
    // address order, the layout's once sorted.
    std::vector<const CLayoutEntry*> layoutEntries;
    layoutEntries.reserve(layout.entries.size());
    for (const CLayoutEntry& entry : layout.entries)
        if (entry.nAddress < kAddresses)
            layoutEntries.push_back(&entry);
    // A union's other alternatives follow the shown ones of their address, so that the
    // variables a row shows stay together.
    std::stable_sort(layoutEntries.begin(), layoutEntries.end(),
                     [this](const CLayoutEntry* pA, const CLayoutEntry* pB) {
                         if (pA->nAddress != pB->nAddress)
                             return pA->nAddress < pB->nAddress;
                         if (IsShown(*pA) != IsShown(*pB))
                             return IsShown(*pA);
                         return pA->nBitOffset < pB->nBitOffset;
                     });
    m_variables.reserve(kAddresses + layoutEntries.size());
    std::size_t nNextEntry = 0;
    // A wider format variable holds the addresses after it, as its row does, but never
    // reaches into a layout entry.
    std::uint32_t nFree = 0;
    for (std::uint32_t a = 0; a < kAddresses && a < table.size(); ++a) {
        const VariableDescriptor& descriptor = table[a];
        while (nNextEntry < layoutEntries.size() && layoutEntries[nNextEntry]->nAddress == a) {
            CVariable variable;
            variable.entry = *layoutEntries[nNextEntry++];
            variable.strStoredName = StoredName(descriptor);
            variable.bFromLayout = true;
            m_variables.push_back(std::move(variable));
        }
        // The rows read a descriptor's span as the first program did, whatever lies
        // between.
        for (std::uint32_t nBack = 1; nBack < kWidestFormatBytes && nBack <= a; ++nBack)
            if (FormatSpannedBytes(table[a - nBack].nType) > static_cast<int>(nBack))
                m_covered[a] = true;
        if (layoutHolds[a] || a < nFree)
            continue;
        CVariable variable;
        variable.entry = FormatVariableEntry(descriptor, a);
        variable.strStoredName = StoredName(descriptor);
        std::uint32_t nEnd = a + 1;
        while (nEnd < a + variable.entry.nBytes && nEnd < kAddresses && !layoutStarts[nEnd] &&
               !layoutHolds[nEnd])
            ++nEnd;
        nFree = nEnd;
        if (nEnd - a < variable.entry.nBytes && variable.entry.nBytes > 1) {
            // Cut short by a layout entry: only its own byte, as a plain one.
            variable.entry.kind = LayoutKind::Uint;
            variable.entry.bSigned = false;
            variable.entry.nBytes = 1;
            nFree = a + 1;
        }
        m_variables.push_back(std::move(variable));
    }

    // A union's other alternatives are in the list, for the batch tool and for names, but
    // no row shows them: a row shows the chosen alternative, by default the first, as the
    // firmware's own initialiser reads the bytes.
    for (std::size_t i = 0; i < m_variables.size(); ++i) {
        const CLayoutEntry& entry = m_variables[i].entry;
        if (!IsShown(entry))
            continue;
        if (m_countAt[entry.nAddress]++ == 0)
            m_firstAt[entry.nAddress] = static_cast<std::uint32_t>(i);
        for (std::uint32_t a = entry.nAddress; a < entry.nAddress + entry.nBytes && a < kAddresses;
             ++a)
            if (m_heldBy[a] == kNone)
                m_heldBy[a] = static_cast<std::uint32_t>(i);
    }
}

void CVariableList::Rename(std::uint32_t nAddress, const VariableDescriptor& descriptor) {
    if (nAddress >= kAddresses)
        return;
    // Every variable starting there, a union's other alternatives included, which no
    // row shows and the index by address leaves out.
    const auto first = std::partition_point(
        m_variables.begin(), m_variables.end(),
        [nAddress](const CVariable& variable) { return variable.Address() < nAddress; });
    const auto last = std::partition_point(
        first, m_variables.end(),
        [nAddress](const CVariable& variable) { return variable.Address() == nAddress; });
    for (auto it = first; it != last; ++it) {
        it->strStoredName = StoredName(descriptor);
        if (!it->bFromLayout)
            it->entry.strName = Windows1252ToUtf8(it->strStoredName);
    }
}

std::span<const CVariable> CVariableList::At(std::uint32_t nAddress) const {
    if (nAddress >= kAddresses || m_countAt[nAddress] == 0)
        return {};
    return std::span(m_variables).subspan(m_firstAt[nAddress], m_countAt[nAddress]);
}

const CVariable* CVariableList::InsideLayoutVariable(std::uint32_t nAddress) const {
    const CVariable* pHolding = Holding(nAddress);
    if (pHolding == nullptr || !pHolding->bFromLayout || pHolding->Address() == nAddress)
        return nullptr;
    return pHolding;
}

bool CVariableList::IsCovered(std::uint32_t nAddress) const {
    return nAddress < kAddresses && m_covered[nAddress];
}

const CVariable* CVariableList::Holding(std::uint32_t nAddress) const {
    if (nAddress >= kAddresses || m_heldBy[nAddress] == kNone)
        return nullptr;
    return &m_variables[m_heldBy[nAddress]];
}

std::vector<const CUnionAlternatives*> CVariableList::UnionsAround(std::uint32_t nAddress) const {
    std::vector<const CUnionAlternatives*> found;
    for (const CUnionAlternatives& candidate : m_unions)
        if (candidate.nFirst <= nAddress && nAddress < candidate.nEnd &&
            std::all_of(candidate.outer.begin(), candidate.outer.end(),
                        [this](const CLayoutUnionMember& member) {
                            return ChosenAlternative(m_choice, member.strUnion) ==
                                   member.nAlternative;
                        }))
            found.push_back(&candidate);
    return found;
}

const CUnionAlternatives* CVariableList::FindUnion(std::string_view strUnion) const {
    for (const CUnionAlternatives& candidate : m_unions)
        if (candidate.strUnion == strUnion)
            return &candidate;
    return nullptr;
}

const CVariable* CVariableList::FindByName(std::string_view strFullName) const {
    for (const CVariable& variable : m_variables)
        if (variable.entry.strName == strFullName)
            return &variable;
    return nullptr;
}
