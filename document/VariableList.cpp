#include "document/VariableList.h"

#include <algorithm>

#include "document/FormatTypes.h"
#include "platform/Windows1252.h"

namespace {

constexpr auto kAddresses = static_cast<std::size_t>(kEepromBytes);
// The widest type of the format, which is as far back as a descriptor can span.
constexpr std::uint32_t kWidestFormatBytes = 8;

std::string StoredName(const VariableDescriptor& descriptor) {
    return std::string(descriptor.szName, DescriptorNameLength(descriptor));
}

} // namespace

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

void CVariableList::Derive(const CFormatTable& table, const CLayout& layout) {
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
        if (!entry.IsShown())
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
        if (!entry.IsShown())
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
                     [](const CLayoutEntry* pA, const CLayoutEntry* pB) {
                         if (pA->nAddress != pB->nAddress)
                             return pA->nAddress < pB->nAddress;
                         if (pA->IsShown() != pB->IsShown())
                             return pA->IsShown();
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
    // no row shows them: a row shows the first alternative, as the firmware's own
    // initialiser reads the bytes.
    for (std::size_t i = 0; i < m_variables.size(); ++i) {
        const CLayoutEntry& entry = m_variables[i].entry;
        if (!entry.IsShown())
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

const CVariable* CVariableList::FindByName(std::string_view strFullName) const {
    for (const CVariable& variable : m_variables)
        if (variable.entry.strName == strFullName)
            return &variable;
    return nullptr;
}
