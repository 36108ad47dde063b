#include "firmware/ElfLayoutReader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwelf.h>
#include <filesystem>
#include <gelf.h>
#include <libelf.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "codec/VariableTypes.h"
#include "firmware/BitFieldGeometry.h"
#include "platform/FileIo.h"
#include "platform/Translation.h"

namespace {

// The DWARF library inflates compressed debug sections whole, before anything is read;
// a few KiB of zlib can claim GiBs.
constexpr std::uint64_t kMaxDebugBytes = 256ull * 1024 * 1024;

// No EEPROM comes near this; offsets, sizes and counts beyond it come from damaged or
// hostile debugging information, and keeping below it keeps every sum in range.
constexpr std::int64_t kMaxPlausible = std::int64_t{1} << 32;

// Real code nests scopes and types far less deeply (a large C++ program built with Qt
// reaches 7 scopes). Every recursion stops here, so no file can exhaust the stack. The
// scope limit also bounds the time: without sibling references (clang writes none)
// the DWARF library reads a scope's whole subtree again to step past it, once for
// every scope around it.
constexpr int kMaxScopeDepth = 16;
constexpr int kMaxTypeDepth = 32;
constexpr std::size_t kMaxDimensions = 16;

// Budgets for the whole file, not per variable: a type that fans out, or many variables
// at the same address, cannot multiply the work. Scope entries are bounded by the
// file's size and the depth limit anyway; their budget is generous (a 39 MB C++ program
// visits 380000, twice that without sibling references). Type entries cost more each
// (names are built) and are what a hostile type multiplies. Variables, values and
// notes share the last budget, so that none of them can fill the memory; the largest
// real firmware seen describes a few thousand values.
constexpr std::int64_t kMaxScopeEntries = std::int64_t{1} << 24;
constexpr std::int64_t kMaxTypeEntries = std::int64_t{1} << 22;
constexpr std::int64_t kMaxLeaves = std::int64_t{1} << 16;
// Every enumeration value of the layout carries its enumerators; an array of a large
// enumeration would repeat them per element.
constexpr std::int64_t kMaxLayoutEnumerators = std::int64_t{1} << 18;

// Integers and enumerations of a size the format has no type for; the size is {0}.
constexpr const char* kIntegerUnfit =
    TrNoop("Ganzzahl mit {0} Bytes hat keinen Typ im Format (nur 1, 2 und 4 Bytes)");
constexpr const char* kEnumUnfit =
    TrNoop("Aufzählung mit {0} Bytes hat keinen Typ im Format (nur 1, 2 und 4 Bytes)");
constexpr const char* kPlaceUnreadable =
    TrNoop("Lage in der Struktur nicht lesbar; nicht beschrieben");

std::string Quoted(const std::string& text) {
    return Filled(Tr("„{0}“"), {text});
}

struct ElfCloser {
    void operator()(Elf* pElf) const { elf_end(pElf); }
};
struct DwarfCloser {
    void operator()(Dwarf* pDwarf) const { dwarf_end(pDwarf); }
};

// Counts the work of one file. The first limit reached ends the whole read with a
// message that names it; every walk asks Spend() before it goes on.
class CWalkBudget {
public:
    bool SpendScope(std::int64_t nEntries = 1) {
        return SpendOn(m_nScopeEntries, nEntries, kMaxScopeEntries,
                       TrNoop("mehr als {0} Einträge in Gültigkeitsbereichen zu besuchen"));
    }
    bool Spend() {
        return SpendOn(m_nTypeEntries, 1, kMaxTypeEntries,
                       TrNoop("mehr als {0} Einträge in Typen zu besuchen"));
    }
    bool SpendLeaf() {
        if (Exhausted())
            return false;
        if (++m_nLeaves <= kMaxLeaves)
            return true;
        Stop(
            Filled(Tr("mehr als {0} Variablen, Werte und Hinweise"), {std::to_string(kMaxLeaves)}));
        return false;
    }
    void Stop(std::string strLimit) {
        if (!Exhausted())
            m_strLimit = std::move(strLimit);
    }
    bool Exhausted() const { return !m_strLimit.empty(); }
    const std::string& Limit() const { return m_strLimit; }

private:
    // pszLimit says which limit was reached, with the limit as {0}.
    bool SpendOn(std::int64_t& nSpent, std::int64_t nEntries, std::int64_t nMax,
                 const char* pszLimit) {
        if (Exhausted())
            return false;
        nSpent += nEntries;
        if (nSpent <= nMax)
            return true;
        Stop(Filled(Tr(pszLimit), {std::to_string(nMax)}));
        return false;
    }

    std::int64_t m_nScopeEntries = 0;
    std::int64_t m_nTypeEntries = 0;
    std::int64_t m_nLeaves = 0;
    std::string m_strLimit;
};

struct SectionInfo {
    Elf_Scn* pSection = nullptr;
    GElf_Shdr header{};
    std::string strName;
};

template <typename Visit> void ForEachSection(Elf* pElf, Visit visit) {
    std::size_t nNames = 0;
    if (elf_getshdrstrndx(pElf, &nNames) != 0)
        return;
    for (Elf_Scn* pSection = elf_nextscn(pElf, nullptr); pSection;
         pSection = elf_nextscn(pElf, pSection)) {
        SectionInfo info{pSection, {}, {}};
        if (!gelf_getshdr(pSection, &info.header))
            continue;
        const char* pszName = elf_strptr(pElf, nNames, info.header.sh_name);
        info.strName = pszName ? pszName : "";
        if (!visit(info))
            return;
    }
}

std::optional<SectionInfo> FindSection(Elf* pElf, std::string_view strName) {
    std::optional<SectionInfo> found;
    ForEachSection(pElf, [&](const SectionInfo& info) {
        if (info.strName == strName)
            found = info;
        return !found;
    });
    return found;
}

bool HasSectionOfType(Elf* pElf, GElf_Word nType) {
    bool bFound = false;
    ForEachSection(pElf, [&](const SectionInfo& info) {
        bFound = info.header.sh_type == nType;
        return !bFound;
    });
    return bFound;
}

// What the debug sections hold before the DWARF library opens them: stabs instead of
// DWARF, split units, compression the library cannot undo, or more data once inflated
// than a firmware ever has.
struct DebugSections {
    bool bStabs = false;
    bool bDwarf = false;
    bool bZstd = false;
    // A unit with 2-byte addresses, as clang writes for AVR: the DWARF library reads
    // only units of 4 and 8 and skips the rest of the file from there.
    bool bNarrowAddresses = false;
    std::uint64_t nInflatedBytes = 0;
};

// Whether one of the units in an uncompressed .debug_info gives addresses of 2 bytes.
// Only the units' headers are read: length, version and where the address size stands.
bool HasNarrowUnits(Elf_Scn* pSection, bool bLittleEndian) {
    Elf_Data* pData = elf_rawdata(pSection, nullptr);
    if (!pData || !pData->d_buf)
        return false;
    const auto* pBytes = static_cast<const std::uint8_t*>(pData->d_buf);
    const std::size_t nSize = pData->d_size;
    const auto read = [&](std::size_t nAt, int nBytes) {
        std::uint64_t nValue = 0;
        for (int i = 0; i < nBytes; ++i)
            nValue |= std::uint64_t{pBytes[nAt + i]} << (8 * (bLittleEndian ? i : nBytes - 1 - i));
        return nValue;
    };
    std::size_t nAt = 0;
    for (int nUnits = 0; nAt + 11 <= nSize && nUnits < 1 << 20; ++nUnits) {
        std::uint64_t nLength = read(nAt, 4);
        std::size_t nHeader = 4;
        int nOffsetBytes = 4;
        if (nLength == 0xFFFFFFFF) {
            if (nAt + 23 > nSize)
                return false;
            nLength = read(nAt + 4, 8);
            nHeader = 12;
            nOffsetBytes = 8;
        }
        const std::size_t nVersionAt = nAt + nHeader;
        const auto nVersion = read(nVersionAt, 2);
        // DWARF 5: unit type and address size before the abbreviations' offset.
        const std::size_t nAddressAt =
            nVersion >= 5 ? nVersionAt + 3 : nVersionAt + 2 + static_cast<std::size_t>(nOffsetBytes);
        if (nAddressAt >= nSize || nLength > nSize - nAt - nHeader)
            return false;
        if (nVersion >= 2 && nVersion <= 5 && pBytes[nAddressAt] == 2)
            return true;
        nAt += nHeader + static_cast<std::size_t>(nLength);
    }
    return false;
}

DebugSections SurveyDebugSections(Elf* pElf, bool bLittleEndian) {
    DebugSections survey;
    ForEachSection(pElf, [&](const SectionInfo& info) {
        const std::string_view strName = info.strName;
        if (strName == ".stab")
            survey.bStabs = true;
        const bool bDebug = strName.starts_with(".debug_") || strName.starts_with(".zdebug_");
        if (!bDebug)
            return true;
        survey.bDwarf = true;
        if (strName == ".debug_info" && !(info.header.sh_flags & SHF_COMPRESSED))
            survey.bNarrowAddresses |= HasNarrowUnits(info.pSection, bLittleEndian);
        std::uint64_t nBytes = info.header.sh_size;
        if (info.header.sh_flags & SHF_COMPRESSED) {
            GElf_Chdr chdr{};
            if (gelf_getchdr(info.pSection, &chdr)) {
                survey.bZstd |= chdr.ch_type == 2; // ELFCOMPRESS_ZSTD, newer than this libelf
                nBytes = chdr.ch_size;
            }
        } else if (strName.starts_with(".zdebug_") && info.header.sh_type != SHT_NOBITS) {
            // The older GNU form: "ZLIB" and the inflated size, big-endian.
            if (Elf_Data* pData = elf_rawdata(info.pSection, nullptr);
                pData && pData->d_buf && pData->d_size >= 12 &&
                std::memcmp(pData->d_buf, "ZLIB", 4) == 0) {
                const auto* pSize = static_cast<const std::uint8_t*>(pData->d_buf) + 4;
                nBytes = 0;
                for (int i = 0; i < 8; ++i)
                    nBytes = (nBytes << 8) | pSize[i];
            }
        }
        survey.nInflatedBytes += std::min<std::uint64_t>(nBytes, kMaxDebugBytes + 1);
        return true;
    });
    return survey;
}

std::optional<Dwarf_Word> UnsignedAttribute(Dwarf_Die* pDie, unsigned nName) {
    Dwarf_Attribute attribute;
    Dwarf_Word nValue = 0;
    if (!dwarf_attr_integrate(pDie, nName, &attribute) || dwarf_formudata(&attribute, &nValue) != 0)
        return std::nullopt;
    return nValue;
}

// DW_AT_bit_offset keeps its sign: GCC writes a negative one as sdata, clang as 8 bytes
// of two's complement. Nothing when absent or beyond any storage unit.
std::optional<std::int64_t> SignedBitOffset(Dwarf_Die* pMember) {
    Dwarf_Attribute attribute;
    if (!dwarf_attr_integrate(pMember, DW_AT_bit_offset, &attribute))
        return std::nullopt;
    const unsigned nForm = dwarf_whatform(&attribute);
    std::int64_t nOffset = 0;
    if (nForm == DW_FORM_sdata || nForm == DW_FORM_data8 || nForm == DW_FORM_implicit_const) {
        Dwarf_Sword nValue = 0;
        if (dwarf_formsdata(&attribute, &nValue) != 0)
            return std::nullopt;
        nOffset = nValue;
    } else {
        Dwarf_Word nValue = 0;
        if (dwarf_formudata(&attribute, &nValue) != 0 || nValue > 4096)
            return std::nullopt;
        nOffset = static_cast<std::int64_t>(nValue);
    }
    if (nOffset < -4096 || nOffset > 4096)
        return std::nullopt;
    return nOffset;
}

std::optional<Dwarf_Die> TypeOf(Dwarf_Die* pDie) {
    Dwarf_Attribute attribute;
    Dwarf_Die type;
    if (!dwarf_attr_integrate(pDie, DW_AT_type, &attribute) ||
        !dwarf_formref_die(&attribute, &type))
        return std::nullopt;
    return type;
}

// Looks through typedefs and const/volatile/restrict/_Atomic, and from a stub to its
// definition in a type unit (-fdebug-types-section). GCC marks most stubs as
// declarations but not all of them, so the signature is followed wherever it stands.
std::optional<Dwarf_Die> Peeled(Dwarf_Die die) {
    Dwarf_Die peeled;
    if (dwarf_peel_type(&die, &peeled) != 0)
        return std::nullopt;
    // A type unit's type is complete; a chain of stubs ends after one step in real files.
    for (int nStep = 0; nStep < kMaxTypeDepth; ++nStep) {
        Dwarf_Attribute signature;
        Dwarf_Die defined;
        if (!dwarf_attr(&peeled, DW_AT_signature, &signature))
            return peeled;
        if (!dwarf_formref_die(&signature, &defined) || dwarf_peel_type(&defined, &peeled) != 0)
            return std::nullopt;
    }
    return std::nullopt;
}

bool IsSignedEncoding(Dwarf_Word nEncoding) {
    return nEncoding == DW_ATE_signed || nEncoding == DW_ATE_signed_char;
}

// A bound or count of a subrange. Constants of the data forms carry no sign of their
// own: the subrange's type decides, as the DWARF library's own size helper does, so
// that GCC's one-byte upper bounds 128 to 255 stay positive.
std::optional<std::int64_t> BoundAttribute(Dwarf_Die* pSubrange, unsigned nName) {
    Dwarf_Attribute attribute;
    if (!dwarf_attr_integrate(pSubrange, nName, &attribute))
        return std::nullopt;
    bool bSigned = dwarf_whatform(&attribute) == DW_FORM_sdata;
    if (!bSigned && dwarf_whatform(&attribute) != DW_FORM_udata && nName != DW_AT_count)
        if (std::optional<Dwarf_Die> type = TypeOf(pSubrange))
            if (std::optional<Dwarf_Die> base = Peeled(*type))
                bSigned = IsSignedEncoding(UnsignedAttribute(&*base, DW_AT_encoding).value_or(0));
    if (bSigned) {
        Dwarf_Sword nValue = 0;
        if (dwarf_formsdata(&attribute, &nValue) != 0)
            return std::nullopt;
        return nValue;
    }
    Dwarf_Word nValue = 0;
    if (dwarf_formudata(&attribute, &nValue) != 0 ||
        nValue > static_cast<Dwarf_Word>(kMaxPlausible))
        return std::nullopt;
    return static_cast<std::int64_t>(nValue);
}

// Where a member lies in its structure: a constant (DWARF 3 and later) or a location
// expression that adds the offset to the structure's address (DWARF 2, and every
// version for some members). Nothing when it is neither or lies beyond belief.
enum class MemberPlace { Offset, Missing, Unreadable };
struct MemberLocation {
    MemberPlace place = MemberPlace::Missing;
    std::int64_t nOffset = 0;
};

MemberLocation MemberOffset(Dwarf_Die* pMember) {
    Dwarf_Attribute attribute;
    if (!dwarf_attr_integrate(pMember, DW_AT_data_member_location, &attribute))
        return {};
    switch (dwarf_whatform(&attribute)) {
    case DW_FORM_block1:
    case DW_FORM_block2:
    case DW_FORM_block4:
    case DW_FORM_block:
    case DW_FORM_exprloc: {
        Dwarf_Op* pOps = nullptr;
        std::size_t nOps = 0;
        if (dwarf_getlocation(&attribute, &pOps, &nOps) != 0)
            return {MemberPlace::Unreadable, 0};
        Dwarf_Word nOffset = 0;
        if (nOps == 1 && pOps[0].atom == DW_OP_plus_uconst)
            nOffset = pOps[0].number;
        else if (nOps == 2 && (pOps[0].atom == DW_OP_constu || pOps[0].atom == DW_OP_lit0) &&
                 pOps[1].atom == DW_OP_plus)
            nOffset = pOps[0].number;
        else if (nOps == 0)
            nOffset = 0;
        else
            return {MemberPlace::Unreadable, 0};
        if (nOffset > static_cast<Dwarf_Word>(kMaxPlausible))
            return {MemberPlace::Unreadable, 0};
        return {MemberPlace::Offset, static_cast<std::int64_t>(nOffset)};
    }
    default: {
        Dwarf_Word nOffset = 0;
        if (dwarf_formudata(&attribute, &nOffset) != 0 ||
            nOffset > static_cast<Dwarf_Word>(kMaxPlausible))
            return {MemberPlace::Unreadable, 0};
        return {MemberPlace::Offset, static_cast<std::int64_t>(nOffset)};
    }
    }
}

std::string DieName(Dwarf_Die* pDie) {
    const char* pszName = dwarf_diename(pDie);
    return pszName ? pszName : "";
}

std::int64_t TypeBytes(Dwarf_Die* pType) {
    std::optional<Dwarf_Die> defined = Peeled(*pType);
    Dwarf_Word nBytes = 0;
    if (!defined || dwarf_aggregate_size(&*defined, &nBytes) != 0 ||
        nBytes > static_cast<Dwarf_Word>(kMaxPlausible))
        return -1;
    return static_cast<std::int64_t>(nBytes);
}

// Turns one variable's type into leaves: one per value a descriptor can hold.
class CLeafCollector {
public:
    CLeafCollector(CFirmwareVariable& variable, CFirmwareLayout& layout, CWalkBudget& budget)
        : m_variable(variable), m_layout(layout), m_budget(budget) {}

    void Describe(Dwarf_Die type, const std::string& strName, std::int64_t nAddress) {
        if (!m_budget.Spend())
            return;
        if (nAddress >= kFirmwareWindowBytes) {
            if (m_nInLaterAlternative == 0)
                m_variable.nBytesPastWindow += std::max<std::int64_t>(TypeBytes(&type), 1);
            return;
        }
        if (m_nDepth >= kMaxTypeDepth) {
            m_budget.Stop(Filled(Tr("Typen tiefer als {0} Ebenen verschachtelt (bei {1})"),
                                 {std::to_string(kMaxTypeDepth), strName}));
            return;
        }
        // A type that gave nothing once gives nothing again: a structure of empty
        // structures that fans out costs one visit per type, not one per path.
        const void* pType = type.addr;
        if (m_barren.count(pType) != 0)
            return;
        const std::size_t nLeavesBefore = m_layout.leaves.size();
        const std::size_t nNotesBefore = m_layout.notes.size();
        const std::int64_t nPastBefore = m_variable.nBytesPastWindow;
        ++m_nDepth;
        DescribePeeled(type, strName, nAddress);
        --m_nDepth;
        if (!m_budget.Exhausted() && m_nInLaterAlternative == 0 &&
            m_layout.leaves.size() == nLeavesBefore && m_layout.notes.size() == nNotesBefore &&
            m_variable.nBytesPastWindow == nPastBefore)
            m_barren.insert(pType);
    }

private:
    void DescribePeeled(Dwarf_Die type, const std::string& strName, std::int64_t nAddress) {
        const std::optional<Dwarf_Die> peeled = Peeled(type);
        if (!peeled) {
            Unsupported(strName, nAddress, 1,
                        Tr("Typ ist in den Debug-Informationen nicht lesbar"));
            return;
        }
        Dwarf_Die die = *peeled;
        switch (dwarf_tag(&die)) {
        case DW_TAG_base_type:
            DescribeBase(die, strName, nAddress);
            return;
        case DW_TAG_enumeration_type:
            DescribeEnum(die, strName, nAddress);
            return;
        case DW_TAG_pointer_type:
        case DW_TAG_reference_type:
        case DW_TAG_rvalue_reference_type:
            DescribePointer(die, strName, nAddress);
            return;
        case DW_TAG_array_type:
            DescribeArray(die, strName, nAddress);
            return;
        case DW_TAG_structure_type:
        case DW_TAG_class_type:
            DescribeMembers(die, strName, nAddress, false);
            return;
        case DW_TAG_union_type:
            DescribeMembers(die, strName, nAddress, true);
            return;
        default:
            Unsupported(strName, nAddress, std::max<std::int64_t>(TypeBytes(&die), 1),
                        Tr("dieser Typ lässt sich nicht als Variable beschreiben"));
            return;
        }
    }

    bool Plausible(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes) {
        if (nAddress >= 0 && nAddress <= kMaxPlausible && nBytes >= 0 && nBytes <= kMaxPlausible)
            return true;
        if (m_budget.SpendLeaf())
            m_layout.notes.push_back(
                Filled(Tr("{0}: Adresse oder Größe in den Debug-Informationen ist unplausibel; "
                          "nicht beschrieben"),
                       {strName}));
        return false;
    }

    void Leaf(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
              VariableTypeCode type, bool bSigned) {
        if (m_nInLaterAlternative > 0 || !Plausible(strName, nAddress, nBytes) ||
            !m_budget.SpendLeaf())
            return;
        m_layout.leaves.push_back({strName,
                                   m_variable.strName,
                                   nAddress,
                                   nBytes,
                                   static_cast<std::int32_t>(type),
                                   bSigned,
                                   {}});
    }

    void Unsupported(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
                     std::string strWhy) {
        if (m_nInLaterAlternative > 0 || !Plausible(strName, nAddress, nBytes) ||
            !m_budget.SpendLeaf())
            return;
        m_layout.leaves.push_back({strName, m_variable.strName, nAddress,
                                   std::max<std::int64_t>(nBytes, 1), -1, false,
                                   std::move(strWhy)});
    }

    // Said once for the variable; its bytes count as its own, so no gap is reported.
    void Unclaimed(const std::string& strName, const std::string& strWhy) {
        if (m_nInLaterAlternative == 0 && m_budget.SpendLeaf())
            m_layout.notes.push_back(strName + ": " + strWhy);
    }

    // The value with its C type for the layout file. Inside a text its characters are
    // no values of their own; past the EEPROM nothing is described.
    void LayoutEntry(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
                     LayoutKind kind, bool bSigned = false,
                     std::vector<CLayoutEnumerator> enumerators = {}) {
        if (m_nInText > 0 || nAddress < 0 || nBytes <= 0 ||
            nAddress + nBytes > kFirmwareWindowBytes)
            return;
        // The first alternative pays with its leaves; the others have none.
        if (m_nInLaterAlternative > 0 && !m_budget.SpendLeaf())
            return;
        CLayoutEntry entry;
        entry.strName = strName;
        entry.nAddress = static_cast<std::uint32_t>(nAddress);
        entry.nBytes = static_cast<std::uint32_t>(nBytes);
        entry.bLittleEndian = m_layout.bLittleEndian;
        entry.kind = kind;
        // Integers say it by their kind; the file writes it for the other two only.
        entry.bSigned = (kind == LayoutKind::Enum || kind == LayoutKind::BitField) && bSigned;
        entry.enumerators = std::move(enumerators);
        entry.unions = m_unions;
        m_layout.layoutEntries.push_back(std::move(entry));
    }

    // An enumeration keeps its kind with its enumerators; any other integer is one.
    // pszUnfit says that no type of the format has its size, the size as {0}.
    void DescribeInteger(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
                         bool bSigned, const char* pszUnfit, LayoutKind kind,
                         std::vector<CLayoutEnumerator> enumerators = {}) {
        if (kind == LayoutKind::Int || kind == LayoutKind::Uint)
            kind = bSigned ? LayoutKind::Int : LayoutKind::Uint;
        if (nBytes == 1 || nBytes == 2 || nBytes == 4 || nBytes == 8)
            LayoutEntry(strName, nAddress, nBytes, kind, bSigned, std::move(enumerators));
        switch (nBytes) {
        case 1:
            Leaf(strName, nAddress, nBytes, kType8, bSigned);
            return;
        case 2:
            Leaf(strName, nAddress, nBytes, kType16, bSigned);
            return;
        case 4:
            Leaf(strName, nAddress, nBytes, kType32, bSigned);
            return;
        default:
            Unsupported(strName, nAddress, nBytes, Filled(Tr(pszUnfit), {std::to_string(nBytes)}));
        }
    }

    void DescribeBase(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        const std::int64_t nBytes = static_cast<std::int64_t>(
            std::min<Dwarf_Word>(UnsignedAttribute(&die, DW_AT_byte_size).value_or(0),
                                 static_cast<Dwarf_Word>(kMaxPlausible) + 1));
        const Dwarf_Word nEncoding = UnsignedAttribute(&die, DW_AT_encoding).value_or(0);
        switch (nEncoding) {
        case DW_ATE_float:
            // A 4-byte double, as avr-gcc makes it by default, is a float in memory.
            if (nBytes == 4) {
                LayoutEntry(strName, nAddress, nBytes, LayoutKind::Float);
                Leaf(strName, nAddress, nBytes, kTypeFloat, true);
            } else if (nBytes == 8) {
                LayoutEntry(strName, nAddress, nBytes, LayoutKind::Double);
                Leaf(strName, nAddress, nBytes, kTypeDouble, true);
            } else
                Unsupported(strName, nAddress, nBytes,
                            Filled(Tr("Gleitkommazahl mit {0} Bytes hat keinen Typ im Format "
                                      "(nur 4 und 8 Bytes)"),
                                   {std::to_string(nBytes)}));
            return;
        case DW_ATE_signed:
        case DW_ATE_signed_char:
            DescribeInteger(strName, nAddress, nBytes, true, kIntegerUnfit, LayoutKind::Int);
            return;
        case DW_ATE_boolean:
            DescribeInteger(strName, nAddress, nBytes, false, kIntegerUnfit,
                            nBytes == 1 ? LayoutKind::Bool : LayoutKind::Uint);
            return;
        case DW_ATE_unsigned:
        case DW_ATE_unsigned_char:
        case DW_ATE_UTF:
            DescribeInteger(strName, nAddress, nBytes, false, kIntegerUnfit, LayoutKind::Uint);
            return;
        default:
            Unsupported(
                strName, nAddress, nBytes,
                Filled(Tr("der Grundtyp {0} hat keinen Typ im Format"), {Quoted(DieName(&die))}));
        }
    }

    // Whether an enumeration's values are read with their sign.
    std::optional<bool> EnumIsSigned(Dwarf_Die& die) {
        if (std::optional<Dwarf_Die> underlying = TypeOf(&die)) {
            if (std::optional<Dwarf_Die> base = Peeled(*underlying))
                return IsSignedEncoding(UnsignedAttribute(&*base, DW_AT_encoding).value_or(0));
            return false;
        }
        // Without the underlying type, the compiler chose a signed one exactly when
        // an enumerator is negative.
        Dwarf_Die child;
        if (dwarf_child(&die, &child) != 0)
            return false;
        do {
            if (!m_budget.Spend())
                return std::nullopt;
            Dwarf_Attribute value;
            Dwarf_Sword nValue = 0;
            if (dwarf_tag(&child) == DW_TAG_enumerator &&
                dwarf_attr(&child, DW_AT_const_value, &value) &&
                dwarf_whatform(&value) == DW_FORM_sdata && dwarf_formsdata(&value, &nValue) == 0 &&
                nValue < 0)
                return true;
        } while (dwarf_siblingof(&child, &child) == 0);
        return false;
    }

    void DescribeEnum(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        std::int64_t nBytes = TypeBytes(&die);
        // Some producers give an enumeration only its underlying type, not its size.
        if (nBytes < 0)
            if (std::optional<Dwarf_Die> underlying = TypeOf(&die))
                nBytes = TypeBytes(&*underlying);
        const std::optional<bool> isSigned = EnumIsSigned(die);
        if (!isSigned)
            return;
        const bool bSigned = *isSigned;
        std::optional<std::vector<CLayoutEnumerator>> enumerators =
            Enumerators(die, nBytes, bSigned);
        if (m_budget.Exhausted())
            return;
        if (!enumerators) {
            Unclaimed(strName,
                      Tr("die Aufzählung hat zu viele Werte für das Layout; dort als Zahl"));
            DescribeInteger(strName, nAddress, nBytes, bSigned, kEnumUnfit, LayoutKind::Int);
            return;
        }
        DescribeInteger(strName, nAddress, nBytes, bSigned, kEnumUnfit, LayoutKind::Enum,
                        std::move(*enumerators));
    }

    // The enumerators as the stored value reads them: cut to the enumeration's bytes and
    // extended by its sign. Read once per type; nothing when an array of the type would
    // repeat more of them than any real firmware has.
    std::optional<std::vector<CLayoutEnumerator>> Enumerators(Dwarf_Die& die, std::int64_t nBytes,
                                                              bool bSigned) {
        auto it = m_enumerators.find(die.addr);
        if (it == m_enumerators.end()) {
            std::vector<CLayoutEnumerator> list;
            Dwarf_Die child;
            if (dwarf_child(&die, &child) == 0) {
                do {
                    if (!m_budget.Spend())
                        return std::nullopt;
                    Dwarf_Attribute value;
                    Dwarf_Word nRaw = 0;
                    if (dwarf_tag(&child) != DW_TAG_enumerator ||
                        !dwarf_attr(&child, DW_AT_const_value, &value) ||
                        dwarf_formudata(&value, &nRaw) != 0 || DieName(&child).empty())
                        continue;
                    list.push_back({DieName(&child), StoredValue(nRaw, nBytes, bSigned)});
                } while (dwarf_siblingof(&child, &child) == 0);
            }
            it = m_enumerators.emplace(die.addr, std::move(list)).first;
        }
        m_nEnumeratorsCopied += static_cast<std::int64_t>(it->second.size());
        if (m_nEnumeratorsCopied > kMaxLayoutEnumerators)
            return std::nullopt;
        return it->second;
    }

    static std::int64_t StoredValue(Dwarf_Word nRaw, std::int64_t nBytes, bool bSigned) {
        if (nBytes <= 0 || nBytes >= 8)
            return static_cast<std::int64_t>(nRaw);
        const unsigned nBits = static_cast<unsigned>(nBytes) * 8;
        Dwarf_Word nValue = nRaw & ((Dwarf_Word{1} << nBits) - 1);
        if (bSigned && (nValue >> (nBits - 1)) != 0)
            nValue |= ~((Dwarf_Word{1} << nBits) - 1);
        return static_cast<std::int64_t>(nValue);
    }

    void DescribePointer(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        std::int64_t nBytes = static_cast<std::int64_t>(
            std::min<Dwarf_Word>(UnsignedAttribute(&die, DW_AT_byte_size).value_or(0),
                                 static_cast<Dwarf_Word>(kMaxPlausible) + 1));
        if (nBytes == 0) {
            Dwarf_Die unit;
            std::uint8_t nAddressBytes = 0;
            if (dwarf_diecu(&die, &unit, &nAddressBytes, nullptr))
                nBytes = nAddressBytes;
        }
        if (nBytes == 2 || nBytes == 4)
            LayoutEntry(strName, nAddress, nBytes, LayoutKind::Uint);
        if (nBytes == 2)
            Leaf(strName, nAddress, nBytes, kType16, false);
        else if (nBytes == 4)
            Leaf(strName, nAddress, nBytes, kType32, false);
        else
            Unsupported(strName, nAddress, nBytes,
                        Filled(Tr("Zeiger mit {0} Bytes hat keinen Typ im Format (nur 2 und 4 "
                                  "Bytes)"),
                               {std::to_string(nBytes)}));
    }

    // Element counts per dimension; nothing when one is unknown or beyond belief.
    std::optional<std::vector<std::int64_t>> Dimensions(Dwarf_Die& die) {
        std::vector<std::int64_t> counts;
        Dwarf_Die child;
        if (dwarf_child(&die, &child) != 0)
            return counts;
        do {
            if (!m_budget.Spend() || counts.size() >= kMaxDimensions)
                return std::nullopt;
            if (dwarf_tag(&child) != DW_TAG_subrange_type)
                continue;
            if (const auto count = BoundAttribute(&child, DW_AT_count)) {
                if (*count < 0)
                    return std::nullopt;
                counts.push_back(*count);
                continue;
            }
            // Neither count nor bound: a flexible array member.
            Dwarf_Attribute bound;
            if (!dwarf_attr_integrate(&child, DW_AT_upper_bound, &bound)) {
                counts.push_back(0);
                continue;
            }
            const auto upper = BoundAttribute(&child, DW_AT_upper_bound);
            if (!upper)
                return std::nullopt;
            const std::int64_t nLower = BoundAttribute(&child, DW_AT_lower_bound).value_or(0);
            std::int64_t nCount = 0;
            if (__builtin_sub_overflow(*upper, nLower, &nCount) ||
                __builtin_add_overflow(nCount, 1, &nCount) || nCount > kMaxPlausible)
                return std::nullopt;
            counts.push_back(std::max<std::int64_t>(nCount, 0));
        } while (dwarf_siblingof(&child, &child) == 0);
        return counts;
    }

    void DescribeArray(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        const std::optional<Dwarf_Die> element = TypeOf(&die);
        const std::optional<std::vector<std::int64_t>> counts = Dimensions(die);
        if (m_budget.Exhausted())
            return;
        // Flexible and zero-length arrays hold nothing; a byte claimed for them would
        // belong to whatever the linker put next.
        if (counts && std::find(counts->begin(), counts->end(), 0) != counts->end()) {
            Unclaimed(strName, Tr("Feld ohne Elemente (flexibel oder Länge 0); belegt kein Byte"));
            return;
        }
        if (!element || !counts || counts->empty()) {
            Unsupported(strName, nAddress, std::max<std::int64_t>(TypeBytes(&die), 1),
                        Tr("Feld ohne bekannte Länge"));
            return;
        }
        Dwarf_Die elementType = *element;
        const std::int64_t nElementBytes = TypeBytes(&elementType);
        if (nElementBytes <= 0) {
            Unsupported(strName, nAddress, 1, Tr("Feld mit Elementen unbekannter Größe"));
            return;
        }
        // The product of all counts and the element's size, checked once, so that no
        // index or address below can overflow.
        std::int64_t nTotal = nElementBytes;
        for (const std::int64_t nCount : *counts)
            if (__builtin_mul_overflow(nTotal, nCount, &nTotal) || nTotal > kMaxPlausible) {
                Unsupported(strName, nAddress, 1, Tr("Feld unplausibel groß"));
                return;
            }
        // A char array is a text in the layout, and an array of them one text per row
        // ("names[1]"); the format file keeps their characters as bytes, as before.
        const bool bText = IsPlainChar(elementType);
        if (bText && counts->size() == 1)
            LayoutEntry(strName, nAddress, nTotal, LayoutKind::Text);
        m_nInText += bText && counts->size() == 1 ? 1 : 0;
        DescribeDimensions(elementType, nElementBytes, *counts, 0, strName, nAddress,
                           bText && counts->size() > 1);
        m_nInText -= bText && counts->size() == 1 ? 1 : 0;
    }

    // "char" itself, not the signed char or unsigned char that int8_t and uint8_t name:
    // those hold numbers.
    static bool IsPlainChar(Dwarf_Die type) {
        for (int nQualifiers = 0; nQualifiers < kMaxTypeDepth; ++nQualifiers) {
            const int nTag = dwarf_tag(&type);
            if (nTag == DW_TAG_const_type || nTag == DW_TAG_volatile_type) {
                const std::optional<Dwarf_Die> inner = TypeOf(&type);
                if (!inner)
                    return false;
                type = *inner;
                continue;
            }
            const Dwarf_Word nEncoding = UnsignedAttribute(&type, DW_AT_encoding).value_or(0);
            return nTag == DW_TAG_base_type && DieName(&type) == "char" &&
                   UnsignedAttribute(&type, DW_AT_byte_size).value_or(0) == 1 &&
                   (nEncoding == DW_ATE_signed_char || nEncoding == DW_ATE_unsigned_char);
        }
        return false;
    }

    void DescribeDimensions(Dwarf_Die& element, std::int64_t nElementBytes,
                            const std::vector<std::int64_t>& counts, std::size_t nDimension,
                            const std::string& strName, std::int64_t nAddress,
                            bool bTextRows = false) {
        std::int64_t nStride = nElementBytes;
        for (std::size_t d = nDimension + 1; d < counts.size(); ++d)
            nStride *= counts[d];
        // The last dimension of a char array of arrays: its characters are one text.
        const bool bRow = bTextRows && nDimension + 1 == counts.size();
        if (bRow)
            LayoutEntry(strName, nAddress, counts[nDimension] * nElementBytes, LayoutKind::Text);
        m_nInText += bRow ? 1 : 0;
        DescribeRow(element, nElementBytes, counts, nDimension, strName, nAddress, nStride,
                    bTextRows);
        m_nInText -= bRow ? 1 : 0;
    }

    void DescribeRow(Dwarf_Die& element, std::int64_t nElementBytes,
                     const std::vector<std::int64_t>& counts, std::size_t nDimension,
                     const std::string& strName, std::int64_t nAddress, std::int64_t nStride,
                     bool bTextRows) {
        for (std::int64_t i = 0; i < counts[nDimension]; ++i) {
            const std::int64_t nElementAddress = nAddress + i * nStride;
            // What starts past the window is only counted, all at once.
            if (nElementAddress >= kFirmwareWindowBytes) {
                if (m_nInLaterAlternative == 0)
                    m_variable.nBytesPastWindow += (counts[nDimension] - i) * nStride;
                return;
            }
            if (m_budget.Exhausted())
                return;
            const std::string strElement = strName + "[" + std::to_string(i) + "]";
            if (nDimension + 1 < counts.size())
                DescribeDimensions(element, nElementBytes, counts, nDimension + 1, strElement,
                                   nElementAddress, bTextRows);
            else
                Describe(element, strElement, nElementAddress);
        }
    }

    void DescribeMembers(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress,
                         bool bUnion) {
        if (dwarf_hasattr(&die, DW_AT_declaration)) {
            Unsupported(strName, nAddress, 1, Tr("Struktur ohne Definition"));
            return;
        }
        Dwarf_Die member;
        if (dwarf_child(&die, &member) != 0)
            return;
        std::vector<std::string> overlaid;
        std::vector<std::string> statics;
        std::vector<std::size_t> bitFields; // of a structure: joined into units at the end
        std::uint32_t nAlternative = 0;
        // Anonymous unions take their structure's name; a second one there gets "~2".
        std::string strUnion = strName;
        if (bUnion)
            for (int nCopy = 2; !m_unionNames.insert(strUnion).second; ++nCopy)
                strUnion = strName + "~" + std::to_string(nCopy);
        do {
            if (!m_budget.Spend())
                return;
            const int nTag = dwarf_tag(&member);
            const std::string strMember = DieName(&member);
            // Static members (DWARF 5 makes them variables) live elsewhere in memory.
            if (nTag == DW_TAG_variable ||
                (nTag == DW_TAG_member && (dwarf_hasattr(&member, DW_AT_declaration) ||
                                           dwarf_hasattr(&member, DW_AT_external)))) {
                statics.push_back(strName + "." + strMember);
                continue;
            }
            // A base class's members are reached as the derived class's own, and
            // named so: "obj.member", as C++ spells the access.
            const bool bBase = nTag == DW_TAG_inheritance;
            if (nTag != DW_TAG_member && !bBase)
                continue;
            // Anonymous structures and unions lend their members to the enclosing one.
            const std::string strPath =
                bBase || strMember.empty() ? strName : strName + "." + strMember;
            // A union's members all lie at its start. The format table takes the first
            // alone; the layout takes each, marked as the union's alternative.
            if (bUnion) {
                if (nAlternative > 0)
                    overlaid.push_back(strPath);
                CAlternative alternative(*this, strUnion, nAlternative++);
                DescribeMember(member, bBase, strPath, nAddress, bitFields);
                JoinUnits(bitFields);
                bitFields.clear();
                continue;
            }
            DescribeMember(member, bBase, strPath, nAddress, bitFields);
        } while (dwarf_siblingof(&member, &member) == 0);
        JoinUnits(bitFields);
        if (!overlaid.empty())
            Unclaimed(strName, Filled(Tr("Union, im Format nach ihrem ersten Glied beschrieben; "
                                         "die anderen stehen nur im Layout: {0}"),
                                      {List(overlaid)}));
        // Once per type: an array of such structures would repeat it per element.
        if (!statics.empty() && m_staticsNoted.insert(die.addr).second)
            Unclaimed(strName, Filled(Tr("statische Glieder liegen nicht in der Variablen und "
                                         "sind nicht beschrieben: {0}"),
                                      {List(statics)}));
    }

    // Marks what is described while it lives as one alternative of a union: only the
    // first alternative of each union reaches the format table and the notes.
    class CAlternative {
    public:
        CAlternative(CLeafCollector& collector, const std::string& strUnion,
                     std::uint32_t nAlternative)
            : m_collector(collector) {
            m_collector.m_unions.push_back({strUnion, nAlternative});
            if (nAlternative > 0)
                ++m_collector.m_nInLaterAlternative;
        }
        ~CAlternative() {
            if (m_collector.m_unions.back().nAlternative > 0)
                --m_collector.m_nInLaterAlternative;
            m_collector.m_unions.pop_back();
        }
        CAlternative(const CAlternative&) = delete;
        CAlternative& operator=(const CAlternative&) = delete;

    private:
        CLeafCollector& m_collector;
    };

    void DescribeMember(Dwarf_Die& member, bool bBase, const std::string& strPath,
                        std::int64_t nAddress, std::vector<std::size_t>& bitFields) {
        const std::optional<Dwarf_Die> type = TypeOf(&member);
        if (!bBase && dwarf_hasattr(&member, DW_AT_bit_size)) {
            ReportBitField(member, strPath, nAddress, bitFields);
            return;
        }
        const MemberLocation location = MemberOffset(&member);
        if (location.place == MemberPlace::Unreadable) {
            Unclaimed(strPath, bBase ? Tr("Basisklasse an unbekannter Stelle (virtuell?); "
                                          "nicht beschrieben")
                                     : Tr(kPlaceUnreadable));
            return;
        }
        // Without a location a member starts the structure: every union member,
        // and what some compilers write for the first one.
        const std::int64_t nOffset = location.nOffset;
        if (!type) {
            Unsupported(strPath, nAddress + nOffset, 1, Tr("Glied ohne Typ"));
            return;
        }
        Describe(*type, strPath, nAddress + nOffset);
    }

    static std::string List(const std::vector<std::string>& names) {
        std::string strList;
        for (const std::string& strPath : names)
            strList += (strList.empty() ? "" : ", ") + strPath;
        return strList;
    }

    // A bit field as the bytes its bits touch, in the format table (as bytes it cannot
    // type) and in the layout; the structure joins its fields into storage units.
    void ReportBitField(Dwarf_Die& member, const std::string& strPath, std::int64_t nAddress,
                        std::vector<std::size_t>& layoutFields) {
        // Read as unsigned and bounded, so that no sum below can overflow.
        const std::int64_t nBits = static_cast<std::int64_t>(
            std::min<Dwarf_Word>(UnsignedAttribute(&member, DW_AT_bit_size).value_or(0), 4096));
        const std::optional<Dwarf_Die> type = TypeOf(&member);
        CBitFieldPlace place;
        place.nBits = nBits;
        if (const auto dataBitOffset = UnsignedAttribute(&member, DW_AT_data_bit_offset)) {
            place.dataBitOffset = static_cast<std::int64_t>(
                std::min<Dwarf_Word>(*dataBitOffset, static_cast<Dwarf_Word>(kMaxPlausible) * 8));
        } else {
            const MemberLocation location = MemberOffset(&member);
            Dwarf_Attribute bitOffset;
            place.bitOffset = SignedBitOffset(&member);
            if (location.place == MemberPlace::Unreadable ||
                (!place.bitOffset && dwarf_attr_integrate(&member, DW_AT_bit_offset, &bitOffset))) {
                Unclaimed(strPath, Tr(kPlaceUnreadable));
                return;
            }
            place.nMemberByte = location.nOffset;
            place.nUnitBytes = static_cast<std::int64_t>(
                std::min<Dwarf_Word>(UnsignedAttribute(&member, DW_AT_byte_size).value_or(0), 512));
            if (place.nUnitBytes == 0 && type) {
                Dwarf_Die typeDie = *type;
                place.nUnitBytes = std::clamp<std::int64_t>(TypeBytes(&typeDie), 0, 512);
            }
        }
        const std::optional<std::int64_t> firstBit =
            BitFieldFirstBit(place, m_layout.bLittleEndian);
        if (!firstBit) {
            Unclaimed(strPath, Tr(kPlaceUnreadable));
            return;
        }
        const std::int64_t nFirstByte = *firstBit / 8;
        const std::int64_t nLastByte = (*firstBit + std::max<std::int64_t>(nBits, 1) - 1) / 8;
        if (nBits >= 1 && nBits <= 64 && nLastByte - nFirstByte < 8) {
            const std::size_t nBefore = m_layout.layoutEntries.size();
            LayoutEntry(strPath, nAddress + nFirstByte, nLastByte - nFirstByte + 1,
                        LayoutKind::BitField, BitFieldIsSigned(type));
            if (m_layout.layoutEntries.size() != nBefore) {
                std::vector<CLayoutEnumerator> enumerators = BitFieldEnumerators(type, nBits);
                CLayoutEntry& entry = m_layout.layoutEntries.back();
                entry.enumerators = std::move(enumerators);
                entry.nBitWidth = static_cast<std::uint32_t>(nBits);
                PlaceBitFieldInTouchedBytes(entry, nAddress, *firstBit, m_layout.bLittleEndian);
                layoutFields.push_back(nBefore);
            }
        }
        Unsupported(
            strPath, nAddress + nFirstByte, nLastByte - nFirstByte + 1,
            Filled(Tr("Bitfeld ({0} Bit) hat keinen Typ im Format"), {std::to_string(nBits)}));
    }

    // The enumerators a bit field of an enumeration can hold, as its bits read them.
    std::vector<CLayoutEnumerator> BitFieldEnumerators(const std::optional<Dwarf_Die>& type,
                                                       std::int64_t nBits) {
        if (!type)
            return {};
        std::optional<Dwarf_Die> base = Peeled(*type);
        if (!base || dwarf_tag(&*base) != DW_TAG_enumeration_type)
            return {};
        const bool bSigned = EnumIsSigned(*base).value_or(false);
        const std::optional<std::vector<CLayoutEnumerator>> all =
            Enumerators(*base, TypeBytes(&*base), bSigned);
        if (!all)
            return {};
        const std::int64_t nLow = bSigned && nBits < 64 ? -(std::int64_t{1} << (nBits - 1)) : 0;
        const std::int64_t nHigh = nBits >= 63 ? std::numeric_limits<std::int64_t>::max()
                                   : bSigned   ? (std::int64_t{1} << (nBits - 1)) - 1
                                               : (std::int64_t{1} << nBits) - 1;
        std::vector<CLayoutEnumerator> held;
        for (const CLayoutEnumerator& enumerator : *all)
            if (enumerator.nValue >= nLow && enumerator.nValue <= nHigh)
                held.push_back(enumerator);
        return held;
    }

    bool BitFieldIsSigned(const std::optional<Dwarf_Die>& type) {
        if (!type)
            return false;
        std::optional<Dwarf_Die> base = Peeled(*type);
        if (!base)
            return false;
        if (dwarf_tag(&*base) == DW_TAG_enumeration_type)
            return EnumIsSigned(*base).value_or(false);
        return IsSignedEncoding(UnsignedAttribute(&*base, DW_AT_encoding).value_or(0));
    }

    void JoinUnits(const std::vector<std::size_t>& layoutFields) {
        std::vector<CLayoutEntry*> fields;
        for (const std::size_t nIndex : layoutFields)
            fields.push_back(&m_layout.layoutEntries[nIndex]);
        std::stable_sort(
            fields.begin(), fields.end(),
            [](const CLayoutEntry* a, const CLayoutEntry* b) { return a->nAddress < b->nAddress; });
        JoinBitFieldUnits(fields);
    }

    CFirmwareVariable& m_variable;
    CFirmwareLayout& m_layout;
    CWalkBudget& m_budget;
    int m_nDepth = 0;
    int m_nInText = 0;
    int m_nInLaterAlternative = 0;
    std::vector<CLayoutUnionMember> m_unions; // around what is described now, outermost first
    std::set<std::string> m_unionNames;
    std::map<const void*, std::vector<CLayoutEnumerator>> m_enumerators;
    std::int64_t m_nEnumeratorsCopied = 0;
    // By where the entry lies in memory: offsets repeat between .debug_info, type
    // units and split files.
    std::set<const void*> m_barren;
    std::set<const void*> m_staticsNoted;
};

// The address of a variable with a static location: DW_OP_addr (or its DWARF 5 index
// form), possibly followed by a constant offset as link-time optimisation makes it.
std::optional<Dwarf_Addr> StaticAddress(Dwarf_Die* pVariable) {
    Dwarf_Attribute location;
    if (!dwarf_attr_integrate(pVariable, DW_AT_location, &location))
        return std::nullopt;
    Dwarf_Op* pOps = nullptr;
    std::size_t nOps = 0;
    if (dwarf_getlocation(&location, &pOps, &nOps) != 0 || nOps == 0)
        return std::nullopt;
    Dwarf_Addr nAddress = 0;
    if (pOps[0].atom == DW_OP_addr) {
        nAddress = pOps[0].number;
    } else if (pOps[0].atom == DW_OP_addrx || pOps[0].atom == DW_OP_GNU_addr_index) {
        Dwarf_Attribute indexed;
        if (dwarf_getlocation_attr(&location, &pOps[0], &indexed) != 0 ||
            dwarf_formaddr(&indexed, &nAddress) != 0)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (nOps == 1)
        return nAddress;
    if (nOps == 2 && pOps[1].atom == DW_OP_plus_uconst)
        return nAddress + pOps[1].number;
    return std::nullopt;
}

bool IsReservedName(const std::string& strName) {
    return strName.size() >= 2 && strName[0] == '_' &&
           (strName[1] == '_' || (strName[1] >= 'A' && strName[1] <= 'Z'));
}

class CVariableFinder {
public:
    CVariableFinder(CFirmwareLayout& layout, CWalkBudget& budget)
        : m_layout(layout), m_budget(budget) {}

    // Each scope is walked once, its children in order, and the depth is bounded, so
    // the stack cannot overflow. Returns the entries visited below parent.
    std::int64_t Walk(Dwarf_Die& parent, const std::string& strScope, int nDepth) {
        if (nDepth > kMaxScopeDepth) {
            m_budget.Stop(Filled(Tr("Gültigkeitsbereiche tiefer als {0} Ebenen verschachtelt"),
                                 {std::to_string(kMaxScopeDepth)}));
            return 0;
        }
        std::int64_t nVisited = 0;
        Dwarf_Die child;
        if (dwarf_child(&parent, &child) != 0)
            return 0;
        do {
            ++nVisited;
            if (!m_budget.SpendScope())
                return nVisited;
            switch (dwarf_tag(&child)) {
            case DW_TAG_variable:
                // GCC declares a namespace's variable inside it and defines it at the
                // unit's top, pointing back: the declaration lends its namespace.
                if (!strScope.empty() && dwarf_hasattr(&child, DW_AT_declaration))
                    m_declarationScopes.emplace(child.addr, strScope);
                Variable(child, strScope);
                break;
            case DW_TAG_namespace: {
                // Names keep their namespaces; an anonymous one adds nothing a user types.
                const std::string strName = DieName(&child);
                nVisited +=
                    Inner(child, strName.empty() ? strScope : strScope + strName + "::", nDepth);
                break;
            }
            case DW_TAG_structure_type:
            case DW_TAG_class_type:
            case DW_TAG_union_type: {
                // Only the declarations of static members and methods are of interest:
                // their definitions elsewhere take the class's name from them.
                const std::string strName = DieName(&child);
                if (!strName.empty())
                    nVisited += Inner(child, strScope + strName + "::", nDepth);
                break;
            }
            case DW_TAG_member:
                if (!strScope.empty() && dwarf_hasattr(&child, DW_AT_declaration))
                    m_declarationScopes.emplace(child.addr, strScope);
                break;
            case DW_TAG_subprogram: {
                // A function's statics are named through it, as a debugger reaches them:
                // "function::counter", "Class::method::counter".
                if (!strScope.empty() && dwarf_hasattr(&child, DW_AT_declaration))
                    m_declarationScopes.emplace(child.addr, strScope);
                const std::string strName = DieName(&child);
                const std::string strOwner = ScopeOf(child, strScope);
                ++m_nInFunction;
                nVisited +=
                    Inner(child, strName.empty() ? strOwner : strOwner + strName + "::", nDepth);
                --m_nInFunction;
                break;
            }
            case DW_TAG_lexical_block:
                nVisited += Inner(child, strScope, nDepth);
                break;
            default:
                break;
            }
        } while (dwarf_siblingof(&child, &child) == 0);
        return nVisited;
    }

private:
    // Without a sibling reference the DWARF library finds the next entry by reading
    // through the whole subtree again; that work is charged too, so that deep nesting
    // without it cannot cost depth times the file.
    std::int64_t Inner(Dwarf_Die& scope, const std::string& strScope, int nDepth) {
        const std::int64_t nVisited = Walk(scope, strScope, nDepth + 1);
        if (!dwarf_hasattr(&scope, DW_AT_sibling))
            m_budget.SpendScope(nVisited);
        return nVisited;
    }

    void Variable(Dwarf_Die& die, const std::string& strScope) {
        const std::optional<Dwarf_Addr> address = StaticAddress(&die);
        if (!address || *address < m_layout.nSectionAddress ||
            *address - m_layout.nSectionAddress >= m_layout.nSectionBytes)
            return;
        const std::string strName = ScopeOf(die, strScope) + DieName(&die);
        const Dwarf_Addr nFromStart = *address - m_layout.nSectionAddress;
        if (nFromStart > static_cast<Dwarf_Addr>(kMaxPlausible)) {
            if (m_budget.SpendLeaf())
                m_layout.notes.push_back(Filled(
                    Tr("{0}: liegt unplausibel weit im Abschnitt; nicht beschrieben"), {strName}));
            return;
        }
        const auto nOffset = static_cast<std::int64_t>(nFromStart);
        // The same definition may come from several units (shared headers, LTO).
        if (!m_seen.insert({nOffset, strName}).second)
            return;
        // Names C keeps for the implementation: the C library's views of the whole
        // memory (avr-libc's __eeprom spans the EEPROM) are no variables of the program.
        // Every unit of a C++ program has its own std::__ioinit: one note per name.
        if (IsReservedName(DieName(&die))) {
            if (m_reservedNoted.insert(strName).second && m_budget.SpendLeaf())
                m_layout.notes.push_back(
                    Filled(Tr("{0}: Name ist der Implementierung vorbehalten (beginnt mit „__“ "
                              "oder „_“ und Großbuchstaben); nicht beschrieben"),
                           {strName}));
            return;
        }
        const std::optional<Dwarf_Die> type = TypeOf(&die);
        std::int64_t nBytes = 1;
        if (type) {
            Dwarf_Die typeDie = *type;
            nBytes = std::clamp<std::int64_t>(TypeBytes(&typeDie), 1, kMaxPlausible);
        }
        if (!m_budget.SpendLeaf())
            return;
        Dwarf_Attribute external;
        if (m_nInFunction == 0 && !dwarf_attr_integrate(&die, DW_AT_external, &external))
            m_fileStatics.push_back({m_layout.variables.size(), m_strUnitFile});
        // Clang puts a static member's definition before its class: the class's name is
        // added once the walk has seen the declaration.
        Dwarf_Attribute declarationRef;
        Dwarf_Die declaration;
        if (strScope.empty() && dwarf_attr(&die, DW_AT_specification, &declarationRef) &&
            dwarf_formref_die(&declarationRef, &declaration) &&
            m_declarationScopes.count(declaration.addr) == 0)
            m_unscoped.emplace_back(m_layout.variables.size(), declaration.addr);
        m_layout.variables.push_back({strName, nOffset, nBytes, 0});
        CFirmwareVariable& variable = m_layout.variables.back();
        if (type) {
            const std::size_t nLeavesBefore = m_layout.leaves.size();
            const std::size_t nNotesBefore = m_layout.notes.size();
            CLeafCollector collector(variable, m_layout, m_budget);
            collector.Describe(*type, strName, nOffset);
            // An empty structure, say: skipped, and said so.
            if (!m_budget.Exhausted() && m_layout.leaves.size() == nLeavesBefore &&
                m_layout.notes.size() == nNotesBefore && variable.nBytesPastWindow == 0 &&
                m_budget.SpendLeaf())
                m_layout.notes.push_back(Filled(
                    Tr("{0}: hat keinen Wert, der sich beschreiben lässt; nicht beschrieben"),
                    {strName}));
        } else if (m_budget.SpendLeaf()) {
            m_layout.leaves.push_back({strName, strName, nOffset, 1, -1, false,
                                       Tr("Variable ohne Typ in den Debug-Informationen")});
        }
    }

    std::string ScopeOf(Dwarf_Die& die, const std::string& strScope) const {
        // A definition outside its namespace or class points back at its declaration
        // inside it; a function's concrete copy first at its abstract one.
        Dwarf_Attribute declarationRef;
        Dwarf_Die declaration;
        Dwarf_Die target = die;
        Dwarf_Die origin;
        if (dwarf_attr(&die, DW_AT_abstract_origin, &declarationRef) &&
            dwarf_formref_die(&declarationRef, &origin))
            target = origin;
        if (!dwarf_attr(&target, DW_AT_specification, &declarationRef) ||
            !dwarf_formref_die(&declarationRef, &declaration))
            return strScope;
        const auto it = m_declarationScopes.find(declaration.addr);
        return it == m_declarationScopes.end() ? strScope : it->second;
    }

public:
    // The unit whose entries Walk reads next: its file names the statics of its own.
    void BeginUnit(Dwarf_Die& unit) {
        const std::string strPath = DieName(&unit);
        const std::size_t nSlash = strPath.find_last_of('/');
        m_strUnitFile = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    }

    // Variables of one name from several units, a file's statics among them: each
    // static takes its file's name ("settings.c:version"), as a debugger names it. A
    // name that is unique stays as C spells it in its file.
    void QualifyFileStatics() {
        // Declarations that came after their definition in the unit.
        for (const auto& [nVariable, pDeclaration] : m_unscoped) {
            const auto it = m_declarationScopes.find(pDeclaration);
            if (it != m_declarationScopes.end())
                Rename(m_layout.variables[nVariable],
                       it->second + m_layout.variables[nVariable].strName);
        }
        std::map<std::string, int> uses;
        for (const CFirmwareVariable& variable : m_layout.variables)
            ++uses[variable.strName];
        for (const CFileStatic& fileStatic : m_fileStatics) {
            CFirmwareVariable& variable = m_layout.variables[fileStatic.nVariable];
            if (uses[variable.strName] < 2 || fileStatic.strFile.empty())
                continue;
            Rename(variable, fileStatic.strFile + ":" + variable.strName);
        }
    }

private:
    struct CFileStatic {
        std::size_t nVariable;
        std::string strFile;
    };

    // The variable, its values and their layout entries, which all begin with its name.
    void Rename(CFirmwareVariable& variable, const std::string& strName) {
        const std::string strOld = variable.strName;
        const auto renamed = [&](std::string& strFull, std::int64_t nAddress) {
            const bool bInside =
                nAddress >= variable.nAddress && nAddress < variable.nAddress + variable.nBytes;
            const bool bOwn = strFull.compare(0, strOld.size(), strOld) == 0 &&
                              (strFull.size() == strOld.size() || strFull[strOld.size()] == '.' ||
                               strFull[strOld.size()] == '[');
            if (bInside && bOwn)
                strFull = strName + strFull.substr(strOld.size());
        };
        for (CFirmwareLeaf& leaf : m_layout.leaves)
            if (leaf.strVariable == strOld) {
                renamed(leaf.strFullName, leaf.nAddress);
                if (leaf.strFullName.compare(0, strName.size(), strName) == 0)
                    leaf.strVariable = strName;
            }
        for (CLayoutEntry& entry : m_layout.layoutEntries)
            renamed(entry.strName, entry.nAddress);
        variable.strName = strName;
    }

    CFirmwareLayout& m_layout;
    CWalkBudget& m_budget;
    std::set<std::pair<std::int64_t, std::string>> m_seen;
    std::set<std::string> m_reservedNoted;
    std::map<const void*, std::string> m_declarationScopes; // by where the entry lies
    std::vector<CFileStatic> m_fileStatics;
    std::vector<std::pair<std::size_t, const void*>> m_unscoped; // variable, its declaration
    std::string m_strUnitFile;
    int m_nInFunction = 0;
};

std::string NoDebugInformation(const std::string& strPath, Elf* pElf, const DebugSections& debug) {
    if (debug.bStabs && !debug.bDwarf)
        return Filled(Tr("{0} enthält Debug-Informationen im alten Stabs-Format, das hier nicht "
                         "gelesen wird; bitte mit -gdwarf-4 übersetzen (avr-gcc unter Debian "
                         "schreibt für ein bloßes -g Stabs)"),
                      {Quoted(strPath)});
    if (!HasSectionOfType(pElf, SHT_SYMTAB))
        return Filled(Tr("{0} ist gestrippt: weder Symbole noch Debug-Informationen. Bitte die "
                         "ungestrippte ELF-Datei aus dem Build nehmen"),
                      {Quoted(strPath)});
    return Filled(Tr("{0} enthält keine Debug-Informationen (DWARF); die Firmware muss mit -g "
                     "übersetzt sein (etwa -gdwarf-4)"),
                  {Quoted(strPath)});
}

// The folder of the file a descriptor reads, with a slash at its end, as the DWARF
// library takes it for the place beside the ELF file.
std::optional<std::string> FolderOfDescriptor(int fd) {
    std::error_code error;
    const std::string strFile =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
    const std::size_t nSlash = strFile.rfind('/');
    if (error || strFile.empty() || strFile.front() != '/' || nSlash == std::string::npos)
        return std::nullopt;
    return strFile.substr(0, nSlash + 1);
}

const char* SplitFileName(Dwarf_Die& skeleton) {
    Dwarf_Attribute name;
    if (dwarf_attr(&skeleton, DW_AT_dwo_name, &name) ||
        dwarf_attr(&skeleton, DW_AT_GNU_dwo_name, &name))
        return dwarf_formstring(&name);
    return nullptr;
}

// Where the DWARF library opens a skeleton's .dwo file by itself, in its own order:
// the name as it stands when absolute, else beside the ELF file, then in the folder
// of the compilation (absolute, or taken from beside the ELF file).
std::vector<std::string> SplitFilePlaces(Dwarf_Die& skeleton,
                                         const std::optional<std::string>& debugFolder) {
    const char* pszName = SplitFileName(skeleton);
    if (!pszName)
        return {};
    const std::string strName = pszName;
    const auto place = [&](const char* pszFolder) -> std::optional<std::string> {
        if (strName.starts_with('/'))
            return strName;
        const std::string strFolder = pszFolder ? pszFolder : "";
        const auto joined = [&](std::string strStart) {
            if (!strFolder.empty())
                strStart += strFolder + (strFolder.ends_with('/') ? "" : "/");
            return strStart + strName;
        };
        if (strFolder.starts_with('/'))
            return joined("");
        if (debugFolder)
            return joined(*debugFolder);
        return std::nullopt;
    };
    std::vector<std::string> places;
    if (const auto beside = place(nullptr))
        places.push_back(*beside);
    Dwarf_Attribute folder;
    if (dwarf_attr(&skeleton, DW_AT_comp_dir, &folder))
        if (const char* pszFolder = dwarf_formstring(&folder))
            if (const auto inFolder = place(pszFolder))
                places.push_back(*inFolder);
    return places;
}

// The file that debugging information shared between programs (dwz) lies in, which the
// DWARF library opens by itself when an entry refers to it: by the build ID under
// /usr/lib/debug, else by the name the ELF file gives, absolute or beside the ELF file.
// The first of these that is there but no regular file; nothing when all are fine.
std::optional<std::string> IrregularAltFile(Dwarf* pDwarf,
                                            const std::optional<std::string>& debugFolder) {
    const char* pszName = nullptr;
    const void* pBuildId = nullptr;
    const ssize_t nIdBytes = dwelf_dwarf_gnu_debugaltlink(pDwarf, &pszName, &pBuildId);
    if (nIdBytes <= 0)
        return std::nullopt;
    std::vector<std::string> places;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string strById = "/usr/lib/debug/.build-id/";
    const auto* pId = static_cast<const std::uint8_t*>(pBuildId);
    for (ssize_t i = 0; i < nIdBytes; ++i) {
        strById += kDigits[pId[i] >> 4];
        strById += kDigits[pId[i] & 0xF];
        if (i == 0)
            strById += '/';
    }
    places.push_back(strById + ".debug");
    if (pszName && pszName[0] == '/')
        places.emplace_back(pszName);
    else if (pszName && debugFolder)
        places.push_back(*debugFolder + pszName);
    const auto irregular = std::find_if(places.begin(), places.end(), NamesIrregularFile);
    if (irregular == places.end())
        return std::nullopt;
    return *irregular;
}

CFirmwareReadResult ReadFirmwareLayoutFromElf(Elf* pElf, const std::string& strPath,
                                              const std::string& strSection,
                                              const std::optional<std::string>& debugFolder) {
    if (!pElf || elf_kind(pElf) != ELF_K_ELF)
        return CFirmwareError{Filled(Tr("{0} ist keine ELF-Datei"), {Quoted(strPath)})};
    GElf_Ehdr header{};
    if (!gelf_getehdr(pElf, &header))
        return CFirmwareError{
            Filled(Tr("{0} ist keine ELF-Datei (Kopf beschädigt)"), {Quoted(strPath)})};
    if (header.e_type == ET_REL)
        return CFirmwareError{
            Filled(Tr("{0} ist eine Objektdatei; gebraucht wird die gelinkte Firmware"),
                   {Quoted(strPath)})};

    const std::optional<SectionInfo> section = FindSection(pElf, strSection);
    if (!section)
        return CFirmwareError{
            Filled(Tr("{0} hat keinen Abschnitt {1}"), {Quoted(strPath), Quoted(strSection)})};

    CFirmwareLayout layout;
    layout.strSection = strSection;
    layout.nSectionAddress = section->header.sh_addr;
    layout.nSectionBytes = section->header.sh_size;
    layout.bLittleEndian = header.e_ident[EI_DATA] == ELFDATA2LSB;
    // Only what an EEPROM image can hold is kept.
    constexpr std::uint64_t kImageBytes = kFirmwareWindowBytes;
    if (section->header.sh_type == SHT_NOBITS) {
        layout.initialBytes.assign(std::min(layout.nSectionBytes, kImageBytes), 0);
    } else {
        // A section whose bytes lie outside the file would give an image of nothing
        // but erased bytes that looks like the firmware's. Of a section larger than an
        // image only the image's bytes are read, and its last byte to see it is there.
        const std::uint64_t nOffset = section->header.sh_offset;
        const std::uint64_t nKept = std::min(layout.nSectionBytes, kImageBytes);
        const auto chunk = [&](std::uint64_t nAt, std::uint64_t nBytes) {
            return nAt > static_cast<std::uint64_t>(INT64_MAX)
                       ? nullptr
                       : elf_getdata_rawchunk(pElf, static_cast<std::int64_t>(nAt), nBytes,
                                              ELF_T_BYTE);
        };
        const Elf_Data* pData = nKept == 0 ? nullptr : chunk(nOffset, nKept);
        const bool bInFile =
            layout.nSectionBytes == 0 ||
            (nOffset + layout.nSectionBytes >= nOffset && pData && pData->d_buf &&
             pData->d_size == nKept && chunk(nOffset + layout.nSectionBytes - 1, 1) != nullptr);
        if (!bInFile)
            return CFirmwareError{Filled(
                Tr("{0}: der Abschnitt {1} lässt sich nicht lesen (liegt nicht in der Datei)"),
                {Quoted(strPath), Quoted(strSection)})};
        if (pData) {
            const auto* pBytes = static_cast<const std::uint8_t*>(pData->d_buf);
            layout.initialBytes.assign(pBytes, pBytes + nKept);
        }
    }

    const DebugSections debug = SurveyDebugSections(pElf, layout.bLittleEndian);
    if (debug.bZstd)
        return CFirmwareError{
            Filled(Tr("{0} enthält mit zstd gepackte Debug-Informationen, die die "
                      "DWARF-Bibliothek hier nicht entpackt; bitte vorher mit „objcopy "
                      "--decompress-debug-sections“ entpacken"),
                   {Quoted(strPath)})};
    if (debug.bNarrowAddresses)
        return CFirmwareError{
            Filled(Tr("{0} enthält Debug-Informationen mit 16-Bit-Adressen (so schreibt clang "
                      "für AVR sie), die die DWARF-Bibliothek nicht liest; bitte mit avr-gcc "
                      "und -gdwarf-4 übersetzen"),
                   {Quoted(strPath)})};
    if (debug.nInflatedBytes > kMaxDebugBytes)
        return CFirmwareError{
            Filled(Tr("{0}: die Debug-Informationen wären entpackt größer als {1} MiB; so groß "
                      "ist keine Firmware"),
                   {Quoted(strPath), std::to_string(kMaxDebugBytes / (1024 * 1024))})};

    std::unique_ptr<Dwarf, DwarfCloser> dwarf(dwarf_begin_elf(pElf, DWARF_C_READ, nullptr));
    if (!dwarf)
        return CFirmwareError{NoDebugInformation(strPath, pElf, debug)};
    if (const std::optional<std::string> irregular = IrregularAltFile(dwarf.get(), debugFolder))
        return CFirmwareError{
            Filled(Tr("{0} verweist auf gemeinsame Debug-Informationen in {1}, aber das ist "
                      "keine gewöhnliche Datei (etwa eine benannte Pipe oder ein Gerät); nicht "
                      "gelesen"),
                   {Quoted(strPath), Quoted(*irregular)})};

    CWalkBudget budget;
    CVariableFinder finder(layout, budget);
    Dwarf_CU* pUnit = nullptr;
    Dwarf_CU* pNext = nullptr;
    Dwarf_Half nVersion = 0;
    std::uint8_t nUnitType = 0;
    Dwarf_Die unitDie;
    bool bAnyUnit = false;
    std::string strMissingSplit;
    std::string strIrregularSplit;
    // Without a place for the split unit the library looks for none; it is asked below,
    // once the places it would open are known to hold nothing that blocks.
    while (!budget.Exhausted() && dwarf_get_units(dwarf.get(), pUnit, &pNext, &nVersion, &nUnitType,
                                                  &unitDie, nullptr) == 0) {
        pUnit = pNext;
        if (nUnitType == DW_UT_skeleton) {
            // The variables are in the split unit the skeleton names; the DWARF library
            // finds it where the compiler left it.
            const std::vector<std::string> places = SplitFilePlaces(unitDie, debugFolder);
            const auto irregular = std::find_if(places.begin(), places.end(), NamesIrregularFile);
            Dwarf_Die subDie{};
            if (irregular != places.end()) {
                if (strIrregularSplit.empty())
                    strIrregularSplit = *irregular;
            } else if (dwarf_cu_info(pUnit, nullptr, nullptr, nullptr, &subDie, nullptr, nullptr,
                                     nullptr) == 0 &&
                       subDie.addr != nullptr) {
                bAnyUnit = true;
                finder.BeginUnit(unitDie);
                finder.Walk(subDie, "", 0);
            } else if (strMissingSplit.empty()) {
                const char* pszDwo = SplitFileName(unitDie);
                strMissingSplit = pszDwo ? pszDwo : "?";
            }
        } else if (nUnitType == DW_UT_compile || nUnitType == DW_UT_partial) {
            bAnyUnit = true;
            finder.BeginUnit(unitDie);
            finder.Walk(unitDie, "", 0);
        }
    }
    finder.QualifyFileStatics();
    if (budget.Exhausted())
        return CFirmwareError{
            Filled(Tr("{0}: die Debug-Informationen sind unplausibel ({1}); abgebrochen"),
                   {Quoted(strPath), budget.Limit()})};
    if (!strIrregularSplit.empty()) {
        const std::string strSkipped =
            Filled(Tr("{0} ist keine gewöhnliche Datei (etwa eine benannte Pipe oder ein "
                      "Gerät); die getrennten Debug-Informationen darin bleiben ungelesen"),
                   {Quoted(strIrregularSplit)});
        if (layout.variables.empty())
            return CFirmwareError{Filled(Tr("{0} verweist mit -gsplit-dwarf auf {1}"),
                                         {Quoted(strPath), strSkipped})};
        layout.notes.push_back(strSkipped);
    }
    if (layout.variables.empty() && !strMissingSplit.empty())
        return CFirmwareError{
            Filled(Tr("{0} verweist mit -gsplit-dwarf auf getrennte Debug-Informationen, die "
                      "fehlen (etwa {1}); die .dwo-Dateien müssen dort liegen, wo der Build sie "
                      "abgelegt hat, oder die Firmware ohne -gsplit-dwarf übersetzt sein"),
                   {Quoted(strPath), Quoted(strMissingSplit)})};
    // The C library's start-up code brings debugging information of its own, so a
    // program built without -g still has some; none of it describes the section.
    if (!bAnyUnit || layout.variables.empty()) {
        if (debug.bStabs)
            return CFirmwareError{NoDebugInformation(strPath, pElf, {true, false, false, 0})};
        return CFirmwareError{
            Filled(Tr("{0} enthält keine Debug-Informationen (DWARF) zu Variablen im Abschnitt "
                      "{1}; die Firmware muss mit -g übersetzt sein (etwa -gdwarf-4)"),
                   {Quoted(strPath), Quoted(strSection)})};
    }

    std::stable_sort(layout.variables.begin(), layout.variables.end(),
                     [](const CFirmwareVariable& a, const CFirmwareVariable& b) {
                         return a.nAddress < b.nAddress;
                     });
    std::stable_sort(
        layout.leaves.begin(), layout.leaves.end(),
        [](const CFirmwareLeaf& a, const CFirmwareLeaf& b) { return a.nAddress < b.nAddress; });
    return layout;
}

} // namespace

CFirmwareReadResult ReadFirmwareLayout(const std::string& strPath, const std::string& strSection) {
    const FileOpenResult opened = OpenRegularFile(strPath);
    if (!opened.bOk)
        return CFirmwareError{
            Filled(Tr("{0} lässt sich nicht lesen: {1}"), {Quoted(strPath), opened.strReason})};
    // libelf reads the headers and then each section the reader asks for, when it asks:
    // the memory taken follows the debugging information, not the file's size, and a
    // file cut short meanwhile gives a read error, where a mapping would raise SIGBUS.
    elf_version(EV_CURRENT);
    std::unique_ptr<Elf, ElfCloser> elf(elf_begin(opened.file.Descriptor(), ELF_C_READ, nullptr));
    return ReadFirmwareLayoutFromElf(elf.get(), strPath, strSection,
                                     FolderOfDescriptor(opened.file.Descriptor()));
}

CFirmwareReadResult ReadFirmwareLayoutFromBytes(std::string& bytes, const std::string& strPath,
                                                const std::string& strSection) {
    elf_version(EV_CURRENT);
    std::unique_ptr<Elf, ElfCloser> elf(elf_memory(bytes.data(), bytes.size()));
    return ReadFirmwareLayoutFromElf(elf.get(), strPath, strSection, std::nullopt);
}
