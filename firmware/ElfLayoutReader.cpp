#include "firmware/ElfLayoutReader.h"

#include <algorithm>
#include <cstring>
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <gelf.h>
#include <libelf.h>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/FileIo.h"

namespace {

// Firmware with full debugging information runs to a few dozen MiB; this leaves room
// and still keeps a wrong path from filling the memory.
constexpr std::uint64_t kMaxElfFileBytes = 512ull * 1024 * 1024;

// Arrays are described element by element; beyond this many elements in one variable
// the rest is only counted, so a huge array cannot flood the layout.
constexpr std::int64_t kMaxLeavesPerVariable = 8192;

// No EEPROM comes near this; offsets, sizes and counts beyond it come from damaged or
// hostile debugging information, and keeping below it keeps every sum in range.
constexpr std::int64_t kMaxPlausible = std::int64_t{1} << 32;

// Types nest no deeper in real code; a type that refers to itself would never end.
constexpr int kMaxTypeDepth = 32;

std::string Quoted(const std::string& text) {
    return "„" + text + "“";
}

struct ElfCloser {
    void operator()(Elf* pElf) const { elf_end(pElf); }
};
struct DwarfCloser {
    void operator()(Dwarf* pDwarf) const { dwarf_end(pDwarf); }
};

struct SectionInfo {
    Elf_Scn* pSection = nullptr;
    GElf_Shdr header{};
};

std::optional<SectionInfo> FindSection(Elf* pElf, std::string_view strName) {
    std::size_t nNames = 0;
    if (elf_getshdrstrndx(pElf, &nNames) != 0)
        return std::nullopt;
    for (Elf_Scn* pSection = elf_nextscn(pElf, nullptr); pSection;
         pSection = elf_nextscn(pElf, pSection)) {
        SectionInfo info{pSection, {}};
        if (!gelf_getshdr(pSection, &info.header))
            continue;
        const char* pszName = elf_strptr(pElf, nNames, info.header.sh_name);
        if (pszName && strName == pszName)
            return info;
    }
    return std::nullopt;
}

bool HasSectionOfType(Elf* pElf, GElf_Word nType) {
    for (Elf_Scn* pSection = elf_nextscn(pElf, nullptr); pSection;
         pSection = elf_nextscn(pElf, pSection)) {
        GElf_Shdr header{};
        if (gelf_getshdr(pSection, &header) && header.sh_type == nType)
            return true;
    }
    return false;
}

std::optional<Dwarf_Word> UnsignedAttribute(Dwarf_Die* pDie, unsigned nName) {
    Dwarf_Attribute attribute;
    Dwarf_Word nValue = 0;
    if (!dwarf_attr_integrate(pDie, nName, &attribute) || dwarf_formudata(&attribute, &nValue) != 0)
        return std::nullopt;
    return nValue;
}

std::optional<Dwarf_Sword> SignedAttribute(Dwarf_Die* pDie, unsigned nName) {
    Dwarf_Attribute attribute;
    Dwarf_Sword nValue = 0;
    if (!dwarf_attr_integrate(pDie, nName, &attribute) || dwarf_formsdata(&attribute, &nValue) != 0)
        return std::nullopt;
    return nValue;
}

std::optional<Dwarf_Die> TypeOf(Dwarf_Die* pDie) {
    Dwarf_Attribute attribute;
    Dwarf_Die type;
    if (!dwarf_attr_integrate(pDie, DW_AT_type, &attribute) ||
        !dwarf_formref_die(&attribute, &type))
        return std::nullopt;
    return type;
}

// Looks through typedefs and const/volatile/restrict/_Atomic.
std::optional<Dwarf_Die> Peeled(Dwarf_Die die) {
    Dwarf_Die peeled;
    if (dwarf_peel_type(&die, &peeled) != 0)
        return std::nullopt;
    return peeled;
}

std::string DieName(Dwarf_Die* pDie) {
    const char* pszName = dwarf_diename(pDie);
    return pszName ? pszName : "";
}

std::int64_t TypeBytes(Dwarf_Die* pType) {
    Dwarf_Word nBytes = 0;
    if (dwarf_aggregate_size(pType, &nBytes) != 0)
        return -1;
    return static_cast<std::int64_t>(nBytes);
}

// Turns one variable's type into leaves: one per value a descriptor can hold.
class CLeafCollector {
public:
    CLeafCollector(const std::string& strVariable, std::vector<CFirmwareLeaf>& leaves,
                   std::vector<std::string>& notes)
        : m_strVariable(strVariable), m_leaves(leaves), m_notes(notes) {}

    void Describe(Dwarf_Die type, const std::string& strName, std::int64_t nAddress) {
        if (m_nDepth >= kMaxTypeDepth) {
            Unsupported(strName, nAddress, 1, "Typ zu tief verschachtelt");
            return;
        }
        ++m_nDepth;
        DescribePeeled(type, strName, nAddress);
        --m_nDepth;
    }

    bool Truncated() const { return m_nSkipped != 0; }
    std::int64_t Skipped() const { return m_nSkipped; }

private:
    void DescribePeeled(Dwarf_Die type, const std::string& strName, std::int64_t nAddress) {
        const std::optional<Dwarf_Die> peeled = Peeled(type);
        if (!peeled) {
            Unsupported(strName, nAddress, 1, "Typ ist in den Debug-Informationen nicht lesbar");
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
                        "dieser Typ lässt sich nicht als Variable beschreiben");
            return;
        }
    }

    bool Plausible(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes) {
        if (nAddress >= 0 && nAddress <= kMaxPlausible && nBytes >= 0 && nBytes <= kMaxPlausible)
            return true;
        m_notes.push_back(strName + ": Adresse oder Größe in den Debug-Informationen ist "
                                    "unplausibel; nicht beschrieben");
        return false;
    }

    void Leaf(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
              std::int32_t nType, bool bSigned) {
        if (!Plausible(strName, nAddress, nBytes) || Full())
            return;
        m_leaves.push_back({strName, m_strVariable, nAddress, nBytes, nType, bSigned, {}});
    }

    void Unsupported(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
                     std::string strWhy) {
        if (!Plausible(strName, nAddress, nBytes) || Full())
            return;
        m_leaves.push_back({strName, m_strVariable, nAddress, std::max<std::int64_t>(nBytes, 1), -1,
                            false, std::move(strWhy)});
    }

    bool Full() {
        if (m_nLeaves++ < kMaxLeavesPerVariable)
            return false;
        ++m_nSkipped;
        return true;
    }

    void DescribeInteger(const std::string& strName, std::int64_t nAddress, std::int64_t nBytes,
                         bool bSigned, const char* pszWhat) {
        switch (nBytes) {
        case 1:
            Leaf(strName, nAddress, nBytes, 0, bSigned);
            return;
        case 2:
            Leaf(strName, nAddress, nBytes, 1, bSigned);
            return;
        case 4:
            Leaf(strName, nAddress, nBytes, 2, bSigned);
            return;
        default:
            Unsupported(strName, nAddress, nBytes,
                        std::string(pszWhat) + " mit " + std::to_string(nBytes) +
                            " Bytes hat keinen Typ im Format (nur 1, 2 und 4 Bytes)");
        }
    }

    void DescribeBase(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        const std::int64_t nBytes =
            static_cast<std::int64_t>(UnsignedAttribute(&die, DW_AT_byte_size).value_or(0));
        const Dwarf_Word nEncoding = UnsignedAttribute(&die, DW_AT_encoding).value_or(0);
        switch (nEncoding) {
        case DW_ATE_float:
            // A 4-byte double, as avr-gcc makes it by default, is a float in memory.
            if (nBytes == 4)
                Leaf(strName, nAddress, nBytes, 3, true);
            else if (nBytes == 8)
                Leaf(strName, nAddress, nBytes, 4, true);
            else
                Unsupported(strName, nAddress, nBytes,
                            "Gleitkommazahl mit " + std::to_string(nBytes) +
                                " Bytes hat keinen Typ im Format (nur 4 und 8 Bytes)");
            return;
        case DW_ATE_signed:
        case DW_ATE_signed_char:
            DescribeInteger(strName, nAddress, nBytes, true, "Ganzzahl");
            return;
        case DW_ATE_unsigned:
        case DW_ATE_unsigned_char:
        case DW_ATE_boolean:
        case DW_ATE_UTF:
            DescribeInteger(strName, nAddress, nBytes, false, "Ganzzahl");
            return;
        default:
            Unsupported(strName, nAddress, nBytes,
                        "der Grundtyp " + Quoted(DieName(&die)) + " hat keinen Typ im Format");
        }
    }

    void DescribeEnum(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        const std::int64_t nBytes = TypeBytes(&die);
        bool bSigned = false;
        if (std::optional<Dwarf_Die> underlying = TypeOf(&die)) {
            if (std::optional<Dwarf_Die> base = Peeled(*underlying)) {
                const Dwarf_Word nEncoding = UnsignedAttribute(&*base, DW_AT_encoding).value_or(0);
                bSigned = nEncoding == DW_ATE_signed || nEncoding == DW_ATE_signed_char;
            }
        } else {
            // Without the underlying type, the compiler chose a signed one exactly when
            // an enumerator is negative.
            Dwarf_Die child;
            if (dwarf_child(&die, &child) == 0) {
                do {
                    Dwarf_Attribute value;
                    Dwarf_Sword nValue = 0;
                    if (dwarf_tag(&child) == DW_TAG_enumerator &&
                        dwarf_attr(&child, DW_AT_const_value, &value) &&
                        dwarf_whatform(&value) == DW_FORM_sdata &&
                        dwarf_formsdata(&value, &nValue) == 0 && nValue < 0)
                        bSigned = true;
                } while (dwarf_siblingof(&child, &child) == 0);
            }
        }
        DescribeInteger(strName, nAddress, nBytes, bSigned, "Aufzählung");
    }

    void DescribePointer(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        std::int64_t nBytes =
            static_cast<std::int64_t>(UnsignedAttribute(&die, DW_AT_byte_size).value_or(0));
        if (nBytes == 0) {
            Dwarf_Die unit;
            std::uint8_t nAddressBytes = 0;
            if (dwarf_diecu(&die, &unit, &nAddressBytes, nullptr))
                nBytes = nAddressBytes;
        }
        if (nBytes == 2 || nBytes == 4)
            Leaf(strName, nAddress, nBytes, nBytes == 2 ? 1 : 2, false);
        else
            Unsupported(strName, nAddress, nBytes,
                        "Zeiger mit " + std::to_string(nBytes) +
                            " Bytes hat keinen Typ im Format (nur 2 und 4 Bytes)");
    }

    void DescribeArray(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress) {
        const std::optional<Dwarf_Die> element = TypeOf(&die);
        std::vector<std::int64_t> counts;
        Dwarf_Die child;
        if (dwarf_child(&die, &child) == 0) {
            do {
                if (dwarf_tag(&child) != DW_TAG_subrange_type)
                    continue;
                if (const auto count = UnsignedAttribute(&child, DW_AT_count)) {
                    counts.push_back(static_cast<std::int64_t>(*count));
                } else if (const auto upper = SignedAttribute(&child, DW_AT_upper_bound)) {
                    const std::int64_t nLower =
                        SignedAttribute(&child, DW_AT_lower_bound).value_or(0);
                    counts.push_back(std::max<std::int64_t>(*upper - nLower + 1, 0));
                } else {
                    counts.push_back(-1);
                }
            } while (dwarf_siblingof(&child, &child) == 0);
        }
        if (!element || counts.empty() ||
            std::any_of(counts.begin(), counts.end(),
                        [](std::int64_t n) { return n < 0 || n > kMaxPlausible; })) {
            Unsupported(strName, nAddress, std::max<std::int64_t>(TypeBytes(&die), 1),
                        "Feld ohne bekannte Länge");
            return;
        }
        Dwarf_Die elementType = *element;
        const std::int64_t nElementBytes = TypeBytes(&elementType);
        if (nElementBytes <= 0) {
            Unsupported(strName, nAddress, 1, "Feld mit Elementen unbekannter Größe");
            return;
        }
        std::int64_t nTotal = nElementBytes;
        for (const std::int64_t nCount : counts)
            if (nTotal > kMaxPlausible || __builtin_mul_overflow(nTotal, nCount, &nTotal))
                nTotal = kMaxPlausible + 1;
        if (nTotal > kMaxPlausible) {
            Unsupported(strName, nAddress, 1, "Feld unplausibel groß");
            return;
        }
        DescribeDimensions(elementType, nElementBytes, counts, 0, strName, nAddress);
    }

    // Returns the bytes one element of dimension nDimension spans.
    std::int64_t DescribeDimensions(Dwarf_Die& element, std::int64_t nElementBytes,
                                    const std::vector<std::int64_t>& counts, std::size_t nDimension,
                                    const std::string& strName, std::int64_t nAddress) {
        // The whole array is below kMaxPlausible bytes, so no product here overflows.
        std::int64_t nStride = nElementBytes;
        std::int64_t nInnerElements = 1;
        for (std::size_t d = nDimension + 1; d < counts.size(); ++d) {
            nStride *= counts[d];
            nInnerElements *= counts[d];
        }
        for (std::int64_t i = 0; i < counts[nDimension]; ++i) {
            if (m_nLeaves >= kMaxLeavesPerVariable) {
                m_nSkipped += (counts[nDimension] - i) * nInnerElements;
                break;
            }
            const std::string strElement = strName + "[" + std::to_string(i) + "]";
            if (nDimension + 1 < counts.size())
                DescribeDimensions(element, nElementBytes, counts, nDimension + 1, strElement,
                                   nAddress + i * nStride);
            else
                Describe(element, strElement, nAddress + i * nStride);
        }
        return nStride;
    }

    void DescribeMembers(Dwarf_Die& die, const std::string& strName, std::int64_t nAddress,
                         bool bUnion) {
        if (dwarf_hasattr(&die, DW_AT_declaration)) {
            Unsupported(strName, nAddress, 1, "Struktur ohne Definition");
            return;
        }
        Dwarf_Die member;
        if (dwarf_child(&die, &member) != 0)
            return;
        std::vector<std::string> overlaid;
        bool bFirst = true;
        do {
            if (dwarf_tag(&member) != DW_TAG_member)
                continue;
            const std::string strMember = DieName(&member);
            // Anonymous structures and unions lend their members to the enclosing one.
            const std::string strPath = strMember.empty() ? strName : strName + "." + strMember;
            if (bUnion && !bFirst) {
                overlaid.push_back(strPath);
                continue;
            }
            bFirst = false;
            const std::int64_t nOffset = static_cast<std::int64_t>(
                UnsignedAttribute(&member, DW_AT_data_member_location).value_or(0));
            const std::optional<Dwarf_Die> type = TypeOf(&member);
            if (dwarf_hasattr(&member, DW_AT_bit_size)) {
                ReportBitField(member, strPath, nAddress, type);
                continue;
            }
            if (!type) {
                Unsupported(strPath, nAddress + nOffset, 1, "Glied ohne Typ");
                continue;
            }
            Describe(*type, strPath, nAddress + nOffset);
        } while (dwarf_siblingof(&member, &member) == 0);
        if (!overlaid.empty()) {
            std::string strList;
            for (const std::string& strPath : overlaid)
                strList += (strList.empty() ? "" : ", ") + strPath;
            m_notes.push_back(strName + ": Union, beschrieben nach ihrem ersten Glied; " +
                              "nicht beschrieben (überlagert): " + strList);
        }
    }

    void ReportBitField(Dwarf_Die& member, const std::string& strPath, std::int64_t nAddress,
                        const std::optional<Dwarf_Die>& type) {
        const Dwarf_Word nBits = UnsignedAttribute(&member, DW_AT_bit_size).value_or(0);
        std::int64_t nFirstBit = 0;
        if (const auto bitOffset = UnsignedAttribute(&member, DW_AT_data_bit_offset))
            nFirstBit = static_cast<std::int64_t>(*bitOffset);
        else
            nFirstBit = static_cast<std::int64_t>(
                            UnsignedAttribute(&member, DW_AT_data_member_location).value_or(0)) *
                        8;
        // The bytes the bits touch; the storage unit's other bits may belong to neighbours.
        const std::int64_t nFirstByte = nFirstBit / 8;
        const std::int64_t nLastByte = (nFirstBit + static_cast<std::int64_t>(nBits) - 1) / 8;
        (void)type;
        Unsupported(strPath, nAddress + nFirstByte,
                    std::max<std::int64_t>(nLastByte - nFirstByte + 1, 1),
                    "Bitfeld (" + std::to_string(nBits) + " Bit) hat keinen Typ im Format");
    }

    const std::string& m_strVariable;
    std::vector<CFirmwareLeaf>& m_leaves;
    std::vector<std::string>& m_notes;
    std::int64_t m_nLeaves = 0;
    std::int64_t m_nSkipped = 0;
    int m_nDepth = 0;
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
    CVariableFinder(CFirmwareLayout& layout) : m_layout(layout) {}

    void Walk(Dwarf_Die& parent) {
        Dwarf_Die child;
        if (dwarf_child(&parent, &child) != 0)
            return;
        do {
            switch (dwarf_tag(&child)) {
            case DW_TAG_variable:
                Variable(child);
                break;
            case DW_TAG_subprogram:
            case DW_TAG_lexical_block:
            case DW_TAG_namespace:
                Walk(child);
                break;
            default:
                break;
            }
        } while (dwarf_siblingof(&child, &child) == 0);
    }

private:
    void Variable(Dwarf_Die& die) {
        const std::optional<Dwarf_Addr> address = StaticAddress(&die);
        if (!address || *address < m_layout.nSectionAddress ||
            *address >= m_layout.nSectionAddress + m_layout.nSectionBytes)
            return;
        const std::string strName = DieName(&die);
        // Names C keeps for the implementation: the C library's views of the whole
        // memory (avr-libc's __eeprom spans the EEPROM) are no variables of the program.
        if (IsReservedName(strName))
            return;
        const auto nOffset = static_cast<std::int64_t>(*address - m_layout.nSectionAddress);
        // The same definition may come from several units (shared headers, LTO).
        if (!m_seen.insert({nOffset, strName}).second)
            return;
        const std::optional<Dwarf_Die> type = TypeOf(&die);
        std::int64_t nBytes = 1;
        if (type) {
            Dwarf_Die typeDie = *type;
            nBytes = std::clamp<std::int64_t>(TypeBytes(&typeDie), 1, kMaxPlausible);
        }
        if (nOffset < 0 || nOffset > kMaxPlausible)
            return;
        m_layout.variables.push_back({strName, nOffset, nBytes});
        CLeafCollector collector(m_layout.variables.back().strName, m_layout.leaves,
                                 m_layout.notes);
        if (type)
            collector.Describe(*type, strName, nOffset);
        else
            m_layout.leaves.push_back({strName, strName, nOffset, 1, -1, false,
                                       "Variable ohne Typ in den Debug-Informationen"});
        if (collector.Truncated())
            m_layout.notes.push_back(strName + ": " + std::to_string(collector.Skipped()) +
                                     " weitere Elemente nicht beschrieben (mehr als " +
                                     std::to_string(kMaxLeavesPerVariable) + ")");
    }

    CFirmwareLayout& m_layout;
    std::set<std::pair<std::int64_t, std::string>> m_seen;
};

} // namespace

CFirmwareReadResult ReadFirmwareLayout(const std::string& strPath, const std::string& strSection) {
    FileReadResult file = ReadRegularFile(strPath, kMaxElfFileBytes);
    if (!file.bOk)
        return CFirmwareError{Quoted(strPath) + " lässt sich nicht lesen: " + file.strReason};
    return ReadFirmwareLayoutFromBytes(file.data, strPath, strSection);
}

CFirmwareReadResult ReadFirmwareLayoutFromBytes(std::string& bytes, const std::string& strPath,
                                                const std::string& strSection) {
    elf_version(EV_CURRENT);
    std::unique_ptr<Elf, ElfCloser> elf(elf_memory(bytes.data(), bytes.size()));
    if (!elf || elf_kind(elf.get()) != ELF_K_ELF)
        return CFirmwareError{Quoted(strPath) + " ist keine ELF-Datei"};
    GElf_Ehdr header{};
    if (!gelf_getehdr(elf.get(), &header))
        return CFirmwareError{Quoted(strPath) + " ist keine ELF-Datei (Kopf beschädigt)"};
    if (header.e_type == ET_REL)
        return CFirmwareError{Quoted(strPath) +
                              " ist eine Objektdatei; gebraucht wird die gelinkte Firmware"};

    const std::optional<SectionInfo> section = FindSection(elf.get(), strSection);
    if (!section)
        return CFirmwareError{Quoted(strPath) + " hat keinen Abschnitt " + Quoted(strSection)};

    CFirmwareLayout layout;
    layout.strSection = strSection;
    layout.nSectionAddress = section->header.sh_addr;
    layout.nSectionBytes = section->header.sh_size;
    layout.bLittleEndian = header.e_ident[EI_DATA] == ELFDATA2LSB;
    // Only what an EEPROM image can hold is kept.
    constexpr std::uint64_t kImageBytes = 4096;
    if (section->header.sh_type == SHT_NOBITS) {
        layout.initialBytes.assign(std::min(layout.nSectionBytes, kImageBytes), 0);
    } else if (Elf_Data* pData = elf_getdata(section->pSection, nullptr); pData && pData->d_buf) {
        const auto* pBytes = static_cast<const std::uint8_t*>(pData->d_buf);
        layout.initialBytes.assign(pBytes,
                                   pBytes + std::min<std::uint64_t>(pData->d_size, kImageBytes));
    }

    std::unique_ptr<Dwarf, DwarfCloser> dwarf(dwarf_begin_elf(elf.get(), DWARF_C_READ, nullptr));
    if (!dwarf) {
        if (!HasSectionOfType(elf.get(), SHT_SYMTAB))
            return CFirmwareError{Quoted(strPath) +
                                  " ist gestrippt: weder Symbole noch Debug-Informationen. "
                                  "Bitte die ungestrippte ELF-Datei aus dem Build nehmen"};
        return CFirmwareError{Quoted(strPath) +
                              " enthält keine Debug-Informationen (DWARF); die Firmware "
                              "muss mit -g übersetzt sein"};
    }

    CVariableFinder finder(layout);
    Dwarf_CU* pUnit = nullptr;
    Dwarf_CU* pNext = nullptr;
    Dwarf_Half nVersion = 0;
    std::uint8_t nUnitType = 0;
    Dwarf_Die unitDie;
    Dwarf_Die subDie;
    bool bAnyUnit = false;
    while (dwarf_get_units(dwarf.get(), pUnit, &pNext, &nVersion, &nUnitType, &unitDie, &subDie) ==
           0) {
        pUnit = pNext;
        if (nUnitType == DW_UT_compile || nUnitType == DW_UT_partial ||
            nUnitType == DW_UT_skeleton) {
            bAnyUnit = true;
            finder.Walk(unitDie);
        }
    }
    // The C library's start-up code brings debugging information of its own, so a
    // program built without -g still has some; none of it describes the section.
    if (!bAnyUnit || layout.variables.empty())
        return CFirmwareError{Quoted(strPath) +
                              " enthält keine Debug-Informationen (DWARF) zu Variablen im "
                              "Abschnitt " +
                              Quoted(strSection) + "; die Firmware muss mit -g übersetzt sein"};

    std::stable_sort(layout.variables.begin(), layout.variables.end(),
                     [](const CFirmwareVariable& a, const CFirmwareVariable& b) {
                         return a.nAddress < b.nAddress;
                     });
    std::stable_sort(
        layout.leaves.begin(), layout.leaves.end(),
        [](const CFirmwareLeaf& a, const CFirmwareLeaf& b) { return a.nAddress < b.nAddress; });
    return layout;
}
