/*
 * Turns layout files into CLayout values and back, and merges a layout fresh from the firmware
 * with the one kept before. Reading goes from the nesting check through the JSON parser to one
 * CEntryReader per variable; the first fault is thrown as a CLayoutFault and caught in
 * ParseLayoutText, which then hands out an empty layout with the reason. After the entries are
 * sorted, they are checked against one another. Writing builds ordered JSON from a sorted copy,
 * and LayoutFault sends that text back through the reader, so both directions share one set of
 * rules. Keys outside the known lists travel along as JSON text in extraKeys, where the former
 * names and the layout version are looked up later.
 */
#include "document/LayoutFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "document/FailureMessage.h"
#include "document/VariableDescriptor.h"
#include "platform/Translation.h"

namespace {

// Keeps the order of keys a user wrote inside the values this program hands on.
using Json = nlohmann::ordered_json;

// Real layouts nest three levels; the limit keeps a hostile file from costing the
// parser and the destructor deep recursion.
constexpr int kMaxNesting = 32;

// Bit fields and union alternatives let entries share bytes; a real layout has a few
// dozen on one byte. The bound keeps the check of every pair linear in the file.
constexpr std::size_t kMaxEntriesOnOneByte = 256;

// Keys that ReadLayoutJson or FormatDigestOf handles itself; every other key at the top level goes
// to the layout's extraKeys.
constexpr auto kFileKeys =
    std::to_array<std::string_view>({"format", "version", kFormatDigestKey, "variables"});
// A key that EntryJson writes must stand here or among the physical keys. Otherwise the reader
// would also keep it as an extra key, and AddExtraKeys, which runs last, would put the old text
// over the new value.
constexpr auto kEntryKeys = std::to_array<std::string_view>(
    {"name", "address", "size", "byteOrder", "kind", "signed", "enumerators", "bitOffset",
     "bitWidth", "unions", "algorithm", "covers"});
// Known for numbers; on any other kind they are kept as a user's keys, as before this
// program read them. A description is known wherever it is a text.
constexpr auto kPhysicalKeys =
    std::to_array<std::string_view>({"unit", "factor", "offset", "min", "max", "digits"});
// A closed set, unlike the two lists above: CrcByParameters refuses a key that is not in it, so a
// misspelt parameter is reported rather than dropped.
constexpr auto kCrcParameterKeys =
    std::to_array<std::string_view>({"width", "poly", "init", "refin", "refout", "xorout"});

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& keys, std::string_view strKey) {
    return std::find(keys.begin(), keys.end(), strKey) != keys.end();
}

// Thrown only inside this file: the first fault ends the read with its reason.
struct CLayoutFault {
    std::string strReason;
};

// Takes the finished, translated reason; it reaches the caller as strReason of the read result.
[[noreturn]] void Fail(std::string strReason) {
    throw CLayoutFault{std::move(strReason)};
}

// Counts open brackets in the raw text, before the parser builds anything from it. Depth 32 passes
// and the 33rd open bracket stops the scan.
bool NestsTooDeeply(std::string_view text) {
    int nDepth = 0;
    bool bInString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (bInString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside texts are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                bInString = false;
        } else if (c == '"') {
            bInString = true;
        } else if (c == '[' || c == '{') {
            if (++nDepth > kMaxNesting)
                return true;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below zero. That does no harm to the
            // limit, because the parser gives up at that same bracket and never nests what
            // follows.
            --nDepth;
        }
    }
    return false;
}

// Reads one element of "variables". Each getter either returns a checked value or throws through
// FailHere, so Read returns a complete entry or none at all.
class CEntryReader {
public:
    CEntryReader(const Json& json, std::size_t nIndex) : m_json(json), m_nIndex(nIndex) {
        // Until the name is known, messages can give only the position, counted from 1: index 2
        // reads as entry 3. Read adds the name as soon as it has one.
        m_strWhere = Filled(Tr("Eintrag {0}"), {std::to_string(nIndex + 1)});
    }

    // The order of the steps matters: kind and size come first because the later checks measure
    // against them, and the physical keys come after the enumerators because those decide whether
    // the entry is a number.
    CLayoutEntry Read() {
        if (!m_json.is_object())
            FailHere(TrNoop("{0} ist kein JSON-Objekt"));
        CLayoutEntry entry;
        entry.strName = String("name");
        if (entry.strName.empty())
            FailHere(TrNoop("{0}: der Name ist leer"));
        m_strWhere =
            Filled(Tr("Eintrag {0} („{1}“)"), {std::to_string(m_nIndex + 1), entry.strName});
        entry.nAddress = Address();
        const std::string strKind = String("kind");
        const std::optional<LayoutKind> kind = LayoutKindFromName(strKind);
        if (!kind)
            FailHere(TrNoop("{0}: unbekannte Art „{1}“"), strKind);
        entry.kind = *kind;
        entry.nBytes = static_cast<std::uint32_t>(Unsigned("size", 1, kEepromBytes));
        // The address is at most 0x0FFF and the size at most 4096, so the sum cannot wrap. Address
        // 0x0FFE with 4 bytes gives 4098 and is refused; with 2 bytes it ends exactly at 4096 and
        // passes.
        if (entry.nAddress + entry.nBytes > static_cast<std::uint32_t>(kEepromBytes))
            FailHere(TrNoop("{0}: reicht über das Ende des EEPROMs ({1} Bytes)"),
                     std::to_string(kEepromBytes));
        CheckSize(entry);
        const std::string strOrder = String("byteOrder");
        if (strOrder != "little" && strOrder != "big")
            FailHere(TrNoop("{0}: „byteOrder“ ist weder „little“ noch „big“"));
        entry.bLittleEndian = strOrder == "little";
        // Needed before ReadEnumerators, which picks the range of the values by it. For other
        // kinds the flag stays false, and IsSigned goes by the kind.
        if (entry.kind == LayoutKind::Enum || entry.kind == LayoutKind::BitField)
            entry.bSigned = Boolean("signed");
        if (entry.kind == LayoutKind::Enum)
            ReadEnumerators(entry);
        if (entry.kind == LayoutKind::BitField) {
            entry.nBitWidth = static_cast<std::uint32_t>(Unsigned("bitWidth", 1, 64));
            entry.nBitOffset = static_cast<std::uint32_t>(Unsigned("bitOffset", 0, 63));
            // The field has to end inside its unit: offset 12 and width 5 need 17 bits, one more
            // than a two-byte unit has. ByteMasks counts its bits from the same offset.
            if (entry.nBitOffset + entry.nBitWidth > entry.nBytes * 8)
                FailHere(TrNoop("{0}: die Bits reichen über die Speichereinheit hinaus"));
            // A bit field of an enumeration may name its values.
            if (m_json.contains("enumerators"))
                ReadEnumerators(entry);
        }
        if (m_json.contains("unions"))
            ReadUnions(entry);
        // Remembered for the loop over the keys below: "unit", "factor" and the like are taken out
        // of the extra keys only when they were read into the entry here.
        const bool bPhysical = entry.IsNumber();
        if (bPhysical)
            ReadPhysical(entry.physical);
        // A description that is not a text is no fault; it stays with the extra keys and is
        // written back as it was.
        if (const auto description = m_json.find("description");
            description != m_json.end() && description->is_string())
            entry.physical.strDescription = description->get<std::string>();
        // Runs for every kind. It needs the size, the sign and the bit width, since it compares
        // the limits with what the stored bits can hold.
        if (const std::string strFault = PhysicalKeysFault(entry); !strFault.empty())
            FailHere(TrNoop("{0}: {1}"), strFault);
        // Address, size and byte order have to be set by now, because the declaration is checked
        // against the place built from them.
        if (entry.kind == LayoutKind::Checksum)
            ReadChecksum(entry);
        // Kept as an extra key, so that a rewrite from the firmware hands it on; checked
        // here, so that a migration never meets a name list it cannot read.
        if (const auto formerly = m_json.find("formerly"); formerly != m_json.end()) {
            // An empty list passes, but a list with an empty name or with anything other than
            // texts does not.
            const bool bNames =
                formerly->is_array() &&
                std::all_of(formerly->begin(), formerly->end(), [](const Json& item) {
                    return item.is_string() && !item.get<std::string>().empty();
                });
            if (!bNames)
                FailHere(TrNoop("{0}: „formerly“ muss eine Liste von Namen sein"));
        }
        // The role is checked against the kind and size already read. Without a role, a "version"
        // key is an ordinary extra key of the user's and may hold anything.
        if (const auto role = m_json.find("role"); role != m_json.end())
            CheckRole(entry, *role);
        // The values are kept as dumped JSON. "formerly", "role" and "version" are in neither key
        // list, so they land here too, where FormerNames and LayoutVersionOf find them again.
        for (const auto& [strKey, value] : m_json.items())
            if (!IsOneOf(kEntryKeys, strKey) && !(bPhysical && IsOneOf(kPhysicalKeys, strKey)) &&
                !(strKey == "description" && value.is_string()))
                entry.extraKeys.emplace(strKey, value.dump());
        return entry;
    }

private:
    // Ends the read with a fault of this entry: {0} in the pattern says which one it is,
    // texts fill {1} on.
    template <typename... Texts>
    [[noreturn]] void FailHere(const char* pszPattern, const Texts&... texts) const {
        // The views point into the caller's arguments, often temporaries from std::to_string.
        // Those live until the full expression ends, and the message is put together before that.
        Fail(Filled(Tr(pszPattern), {std::string_view(m_strWhere), std::string_view(texts)...}));
    }

    // Kept as the user's keys, as "formerly" is; checked here, so that a migration can
    // rely on the version it compares.
    void CheckRole(const CLayoutEntry& entry, const Json& role) {
        if (!role.is_string() || role.get<std::string>() != kLayoutVersionRole)
            FailHere(TrNoop("{0}: „role“ kennt nur „layout-version“"));
        // LayoutVersionFits tells only Int apart from everything else, so other kinds have to be
        // turned away before it is asked.
        if (entry.kind != LayoutKind::Int && entry.kind != LayoutKind::Uint)
            FailHere(TrNoop("{0}: eine Layout-Version ist eine ganze Zahl (int oder uint)"));
        const auto version = m_json.find("version");
        // An unsigned JSON number above the int64_t maximum would turn negative in the conversion
        // below, so it is ruled out first. The short circuit in the next condition also keeps a
        // missing version from being dereferenced.
        const bool bWhole =
            version != m_json.end() && version->is_number_integer() &&
            !(version->is_number_unsigned() &&
              version->get<std::uint64_t>() >
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        if (!bWhole || !LayoutVersionFits(entry, version->get<std::int64_t>()))
            FailHere(TrNoop("{0}: „version“ fehlt oder ist keine ganze Zahl, die die "
                            "Layout-Version fasst"));
    }

    // Returns a reference into the parsed document instead of a copy; a missing key ends the read.
    const Json& Member(const char* pszKey) {
        const auto it = m_json.find(pszKey);
        if (it == m_json.end())
            FailHere(TrNoop("{0}: „{1}“ fehlt"), pszKey);
        return *it;
    }

    std::string String(const char* pszKey) {
        const Json& value = Member(pszKey);
        if (!value.is_string())
            FailHere(TrNoop("{0}: „{1}“ ist kein Text"), pszKey);
        return value.get<std::string>();
    }

    bool Boolean(const char* pszKey) {
        const Json& value = Member(pszKey);
        if (!value.is_boolean())
            FailHere(TrNoop("{0}: „{1}“ ist weder true noch false"), pszKey);
        return value.get<bool>();
    }

    // Both bounds are inclusive. The parser stores whole numbers without a sign as unsigned, so
    // -1, 4.0 and "4" all fail the type test and no conversion can cut a value short.
    std::uint64_t Unsigned(const char* pszKey, std::uint64_t nMin, std::uint64_t nMax) {
        const Json& value = Member(pszKey);
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() < nMin ||
            value.get<std::uint64_t>() > nMax)
            FailHere(TrNoop("{0}: „{1}“ ist keine ganze Zahl von {2} bis {3}"), pszKey,
                     std::to_string(nMin), std::to_string(nMax));
        return value.get<std::uint64_t>();
    }

    // Absent and 0 stay apart: a missing key gives nullopt, which EntryJson leaves out again,
    // whereas a written 0 is kept as given.
    std::optional<double> OptionalNumber(const char* pszKey) {
        const auto it = m_json.find(pszKey);
        if (it == m_json.end())
            return std::nullopt;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            FailHere(TrNoop("{0}: „{1}“ ist keine Zahl"), pszKey);
        return it->get<double>();
    }

    // Only absence is forgiven; a key that is present but no text still ends the read.
    std::string OptionalString(const char* pszKey) {
        return m_json.contains(pszKey) ? String(pszKey) : std::string();
    }

    void ReadPhysical(CLayoutPhysical& physical) {
        physical.strUnit = OptionalString("unit");
        physical.factor = OptionalNumber("factor");
        physical.offset = OptionalNumber("offset");
        physical.min = OptionalNumber("min");
        physical.max = OptionalNumber("max");
        if (m_json.contains("digits"))
            physical.digits = static_cast<std::uint32_t>(Unsigned("digits", 0, kMaxPhysicalDigits));
    }

    // Used for an entry's own address and for both ends of a checksum's range; strKey only names
    // the key in the message.
    std::uint32_t Address(const Json& value, const std::string& strKey) {
        if (!value.is_string())
            FailHere(TrNoop("{0}: „{1}“ ist kein Text"), strKey);
        const std::string strText = value.get<std::string>();
        // "0x" and one to four hexadecimal digits. Checking the form first means std::stoul can
        // neither throw nor stop halfway, and the value is at most 0xFFFF.
        const bool bForm = strText.size() >= 3 && strText.size() <= 6 && strText[0] == '0' &&
                           (strText[1] == 'x' || strText[1] == 'X') &&
                           std::all_of(strText.begin() + 2, strText.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
        const unsigned long nAddress = bForm ? std::stoul(strText.substr(2), nullptr, 16) : 0;
        // The form alone lets too much through: "0x1000" is well formed, but it is 4096, the first
        // address past the image, while "0x0FFF" is the last one accepted.
        if (!bForm || nAddress >= static_cast<unsigned long>(kEepromBytes))
            FailHere(TrNoop("{0}: „{1}“ ist keine Adresse von 0x0000 bis 0x0FFF"), strKey);
        return static_cast<std::uint32_t>(nAddress);
    }

    std::uint32_t Address() { return Address(Member("address"), "address"); }

    // A parameter of a CRC as the catalogues write it: "0x" and hexadecimal digits.
    std::uint32_t HexParameter(const Json& parameters, const char* pszKey) {
        // A missing key and a value of another type both become an empty text, which fails the
        // form check and gives the same message.
        const auto it = parameters.find(pszKey);
        const std::string strText =
            it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
        // Up to ten characters, that is "0x" and eight digits, so the value fits into 32 bits and
        // the cast below loses nothing.
        const bool bForm = strText.size() >= 3 && strText.size() <= 10 && strText[0] == '0' &&
                           (strText[1] == 'x' || strText[1] == 'X') &&
                           std::all_of(strText.begin() + 2, strText.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
        if (!bForm)
            FailHere(TrNoop("{0}: „algorithm“: „{1}“ ist keine Hexadezimalzahl der Form 0x1021"),
                     pszKey);
        return static_cast<std::uint32_t>(std::stoul(strText.substr(2), nullptr, 16));
    }

    bool BooleanParameter(const Json& parameters, const char* pszKey) {
        const auto it = parameters.find(pszKey);
        if (it == parameters.end() || !it->is_boolean())
            FailHere(TrNoop("{0}: „algorithm“: „{1}“ ist weder true noch false"), pszKey);
        return it->get<bool>();
    }

    // Three stages: the keys and their types, then CrcParametersProblem for the values together,
    // whose text becomes the reason, and last the construction of the algorithm, which may still
    // decline.
    CChecksumAlgorithm CrcByParameters(const Json& parameters) {
        for (const auto& [strKey, value] : parameters.items())
            if (!IsOneOf(kCrcParameterKeys, strKey))
                FailHere(TrNoop("{0}: „algorithm“ kennt „{1}“ nicht"), strKey);
        const auto width = parameters.find("width");
        // The size is compared as a 64-bit number before the cast to int, so a huge width cannot
        // wrap into a small one.
        if (width == parameters.end() || !width->is_number_unsigned() ||
            width->get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxCrcWidth))
            FailHere(TrNoop("{0}: „algorithm“: „width“ ist keine ganze Zahl von 1 bis {1}"),
                     std::to_string(kMaxCrcWidth));
        CCrcParameters crc;
        crc.nWidth = static_cast<int>(width->get<std::uint64_t>());
        crc.nPoly = HexParameter(parameters, "poly");
        crc.nInit = HexParameter(parameters, "init");
        crc.bReflectIn = BooleanParameter(parameters, "refin");
        crc.bReflectOut = BooleanParameter(parameters, "refout");
        crc.nXorOut = HexParameter(parameters, "xorout");
        if (const std::optional<std::string> problem = CrcParametersProblem(crc))
            FailHere(TrNoop("{0}: {1}"), *problem);
        const std::optional<CChecksumAlgorithm> algorithm =
            CChecksumAlgorithm::FromCrcParameters(crc);
        if (!algorithm)
            FailHere(TrNoop("{0}: diese CRC-Parameter beschreiben keine berechenbare CRC"));
        return *algorithm;
    }

    // Fills entry.checksum from "algorithm" and "covers". The algorithm is either a name or an
    // object of CRC parameters; in the second case the stored name stays empty, and by that
    // AddChecksum knows to write the parameters back.
    void ReadChecksum(CLayoutEntry& entry) {
        const Json& algorithmJson = Member("algorithm");
        std::optional<CChecksumAlgorithm> algorithm;
        std::string strAlgorithmName;
        if (algorithmJson.is_string()) {
            strAlgorithmName = algorithmJson.get<std::string>();
            algorithm = CChecksumAlgorithm::FromName(strAlgorithmName);
            if (!algorithm)
                FailHere(TrNoop("{0}: unbekannter Prüfsummen-Algorithmus „{1}“"), strAlgorithmName);
        } else if (algorithmJson.is_object()) {
            algorithm = CrcByParameters(algorithmJson);
        } else {
            FailHere(TrNoop("{0}: „algorithm“ ist weder ein Name noch ein Objekt mit den "
                            "Parametern einer CRC"));
        }
        const Json& covers = Member("covers");
        // Both keys must be there before the const operator[] below may be used, as it does not
        // handle a missing one. A third key is refused because "covers" is rebuilt on writing and
        // could not hand it on.
        if (!covers.is_object() || !covers.contains("from") || !covers.contains("to") ||
            covers.size() != 2)
            FailHere(TrNoop("{0}: „covers“ ist kein Objekt aus „from“ und „to“"));
        CLayoutChecksum checksum{*algorithm, strAlgorithmName, Address(covers["from"], "from"),
                                 Address(covers["to"], "to")};
        // Stored before the check, because ChecksumRangeOf takes the range from the entry itself.
        entry.checksum = std::move(checksum);
        if (const std::optional<std::string> problem =
                ChecksumDeclarationProblem(entry.checksum->algorithm, ChecksumPlaceOf(entry),
                                           ChecksumRangeOf(entry), kEepromBytes))
            FailHere(TrNoop("{0}: {1}"), *problem);
    }

    // Sizes are tied to the kind so that later code can rely on them: integers, enumerations and
    // bit fields have at most 8 bytes, which keeps them within 64 bits. A text may have any size
    // that fits the image, and a bit field's unit may also have an odd size such as 3 bytes.
    void CheckSize(const CLayoutEntry& entry) {
        const std::uint32_t n = entry.nBytes;
        bool bFits = true;
        switch (entry.kind) {
        case LayoutKind::Int:
        case LayoutKind::Uint:
        case LayoutKind::Enum:
            bFits = n == 1 || n == 2 || n == 4 || n == 8;
            break;
        case LayoutKind::Float:
            bFits = n == 4;
            break;
        case LayoutKind::Double:
            bFits = n == 8;
            break;
        case LayoutKind::Bool:
            bFits = n == 1;
            break;
        case LayoutKind::Checksum:
            bFits = n == 1 || n == 2 || n == 4;
            break;
        case LayoutKind::BitField:
            bFits = n <= 8;
            break;
        case LayoutKind::Text:
            break;
        }
        if (!bFits)
            FailHere(TrNoop("{0}: {1} Bytes passen nicht zur Art „{2}“"), std::to_string(n),
                     LayoutKindName(entry.kind));
    }

    // Reads the names and checks each value against the bits that store it. Names must differ
    // within one entry, while two names for the same value are allowed, as in C. The order of the
    // list is kept.
    void ReadEnumerators(CLayoutEntry& entry) {
        const Json& list = Member("enumerators");
        if (!list.is_array())
            FailHere(TrNoop("{0}: „enumerators“ ist keine Liste"));
        // A bit field's values must fit its own width, not that of the storage unit around it.
        const unsigned nBits =
            entry.kind == LayoutKind::BitField ? entry.nBitWidth : entry.nBytes * 8;
        std::set<std::string> names;
        for (const Json& item : list) {
            // Each contains() stands before the lookup of its key, since the const operator[]
            // requires the key to exist.
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty() || !item.contains("value") ||
                !item["value"].is_number_integer())
                FailHere(TrNoop("{0}: ein Aufzählungswert hat keinen Namen oder keine ganze Zahl"));
            CLayoutEnumerator enumerator{item["name"].get<std::string>(), 0};
            const Json& value = item["value"];
            bool bInRange = false;
            if (entry.bSigned) {
                // Three signed bits give (1 << 2) - 1 = 3, so -4 to 3 is allowed. The 64-bit case
                // is set apart because shifting into the sign bit and subtracting would leave the
                // range of int64_t.
                const std::int64_t nMax = nBits == 64 ? std::numeric_limits<std::int64_t>::max()
                                                      : (std::int64_t{1} << (nBits - 1)) - 1;
                if (value.is_number_unsigned()) {
                    // Compared as unsigned before the cast counts: 2^63 would otherwise arrive as
                    // a negative number and seem to fit.
                    bInRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(nMax);
                    enumerator.nValue = static_cast<std::int64_t>(value.get<std::uint64_t>());
                } else {
                    enumerator.nValue = value.get<std::int64_t>();
                    bInRange = enumerator.nValue >= -nMax - 1 && enumerator.nValue <= nMax;
                }
            } else {
                // Three unsigned bits allow 0 to 7. A shift by 64 is undefined, hence the separate
                // maximum.
                const std::uint64_t nMax = nBits == 64 ? std::numeric_limits<std::uint64_t>::max()
                                                       : (std::uint64_t{1} << nBits) - 1;
                bInRange = value.is_number_unsigned() && value.get<std::uint64_t>() <= nMax;
                // nValue is signed, so a value from 2^63 on is kept as its bit pattern:
                // 18446744073709551615 becomes -1. EntryJson casts it back for unsigned entries,
                // so whoever uses nValue has to look at bSigned as well.
                enumerator.nValue = static_cast<std::int64_t>(value.get<std::uint64_t>());
            }
            if (!bInRange)
                FailHere(entry.kind == LayoutKind::BitField
                             ? TrNoop("{0}: der Aufzählungswert „{1}“ passt nicht in {2} Bit")
                             : TrNoop("{0}: der Aufzählungswert „{1}“ passt nicht in {2} Bytes"),
                         enumerator.strName,
                         std::to_string(entry.kind == LayoutKind::BitField ? nBits : entry.nBytes));
            if (!names.insert(enumerator.strName).second)
                FailHere(TrNoop("{0}: der Aufzählungswert „{1}“ steht zweimal da"),
                         enumerator.strName);
            entry.enumerators.push_back(std::move(enumerator));
        }
    }

    // Keeps the list in the order of the file, outermost union first. AreAlternatives later
    // compares these names and numbers to decide whether two entries may overlap.
    void ReadUnions(CLayoutEntry& entry) {
        const Json& list = Member("unions");
        if (!list.is_array())
            FailHere(TrNoop("{0}: „unions“ ist keine Liste"));
        for (const Json& item : list) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty() || !item.contains("alternative") ||
                !item["alternative"].is_number_unsigned() ||
                item["alternative"].get<std::uint64_t>() > kEepromBytes)
                FailHere(TrNoop("{0}: ein Eintrag in „unions“ hat keinen Namen oder keine "
                                "„alternative“ von 0 bis {1}"),
                         std::to_string(kEepromBytes));
            entry.unions.push_back(
                {item["name"].get<std::string>(),
                 static_cast<std::uint32_t>(item["alternative"].get<std::uint64_t>())});
        }
    }

    // A reference into the document being read, so the reader must not outlive it; ReadLayoutJson
    // uses each reader as a temporary.
    const Json& m_json;
    std::size_t m_nIndex;
    // The text that fills {0} in every message of this entry.
    std::string m_strWhere;
};

std::string NumberText(double value) {
    char szText[32];
    // Without a format, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale. At most 24 characters are needed, so the buffer suffices.
    const auto result = std::to_chars(szText, szText + sizeof szText, value);
    return std::string(szText, result.ptr);
}

// Whole numbers stay whole in the file ("factor": 10, not 10.0), as a user writes them.
Json NumberJson(double value) {
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    // 10.0 is written as 10, while 0.5 stays as it is. Up to 2^53 every whole number is exact in a
    // double; larger ones are left as doubles, which also keeps the cast within int64_t.
    if (value == std::trunc(value) && std::fabs(value) <= kExactWhole)
        return static_cast<std::int64_t>(value);
    return value;
}

std::string AddressText(std::uint32_t nAddress) {
    char szText[16];
    // Padded to four digits, so 10 becomes 0x000A, a form that Address reads back.
    std::snprintf(szText, sizeof szText, "0x%04X", nAddress);
    return szText;
}

// Two entries share bytes only as bit fields with bits of their own, or as alternatives
// of one union; anything else would let one edit change another variable unasked.
void CheckEntriesTogether(const CLayout& layout) {
    // The views refer to names in the layout, which does not change during the check.
    std::set<std::string_view> names;
    for (const CLayoutEntry& entry : layout.entries)
        if (!names.insert(entry.strName).second)
            Fail(Filled(Tr("der Name „{0}“ steht zweimal da"), {entry.strName}));
    const CLayoutEntry* pVersion = nullptr;
    for (const CLayoutEntry& entry : layout.entries) {
        // In a layout from the reader a "role" has passed CheckRole, so its presence alone marks a
        // layout version, and one layout may have only one.
        if (!entry.extraKeys.contains("role"))
            continue;
        if (pVersion)
            Fail(Filled(Tr("zwei Layout-Versionen: „{0}“ und „{1}“"),
                        {pVersion->strName, entry.strName}));
        pVersion = &entry;
    }
    // The entries sorted by address, each compared with those whose bytes still reach it.
    std::vector<const CLayoutEntry*> reaching;
    for (const CLayoutEntry& entry : layout.entries) {
        // Relies on the entries being sorted: addresses only grow, so an entry that ends at or
        // before this one cannot meet a later one either. One at 4 with 2 bytes ends at 6 and
        // drops out when the entry at 6 comes up.
        std::erase_if(reaching, [&](const CLayoutEntry* pEarlier) {
            return pEarlier->nAddress + pEarlier->nBytes <= entry.nAddress;
        });
        // What is left in the list covers this entry's first byte. With 256 there already, this
        // entry would be the 257th.
        if (reaching.size() >= kMaxEntriesOnOneByte)
            Fail(Filled(Tr("mehr als {0} Einträge liegen über {1}"),
                        {std::to_string(kMaxEntriesOnOneByte), AddressText(entry.nAddress)}));
        // Every pair that overlaps is met here exactly once, when the later of the two comes up.
        for (const CLayoutEntry* pEarlier : reaching) {
            if (EntriesMayShareBytes(*pEarlier, entry))
                continue;
            if (pEarlier->kind == LayoutKind::BitField && entry.kind == LayoutKind::BitField)
                Fail(Filled(Tr("„{0}“ und „{1}“ teilen sich Bits"),
                            {entry.strName, pEarlier->strName}));
            Fail(Filled(Tr("„{0}“ liegt über „{1}“"), {entry.strName, pEarlier->strName}));
        }
        reaching.push_back(&entry);
    }
}

// The digest of the format file the layout was written with; empty in files of older
// programs, which did not write one.
std::string FormatDigestOf(const Json& json) {
    // Absence is accepted and gives an empty text, but a digest that is present and empty is a
    // fault. LayoutText therefore leaves the key out when it has no digest.
    const auto digest = json.find(kFormatDigestKey);
    if (digest == json.end())
        return {};
    if (!digest->is_string() || digest->get<std::string>().empty())
        Fail(Filled(Tr("„{0}“ ist kein Text"), {kFormatDigestKey}));
    return digest->get<std::string>();
}

// Checks the mark, then the version, then the list, so that a foreign file or one from a newer
// program is named as such before any entry in it is found faulty.
CLayout ReadLayoutJson(const Json& json) {
    if (!json.is_object() || !json.contains("format") || json["format"] != kLayoutFileMark)
        Fail(Filled(Tr("keine Layout-Datei (es fehlt „\"format\": \"{0}\"“)"), {kLayoutFileMark}));
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_unsigned() || *version == 0)
        Fail(Tr("die Version fehlt oder ist keine positive ganze Zahl"));
    // Compared as a 64-bit number, so a huge version is reported as newer instead of wrapping into
    // a known one.
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kLayoutFileVersion))
        Fail(Filled(
            Tr("Version {0} stammt von einem neueren Programm; gelesen wird bis Version {1}"),
            {std::to_string(version->get<std::uint64_t>()), std::to_string(kLayoutFileVersion)}));
    const auto variables = json.find("variables");
    if (variables == json.end() || !variables->is_array())
        Fail(Tr("„variables“ fehlt oder ist keine Liste"));
    CLayout layout;
    // The index is the position in the file, because the entries are sorted only afterwards;
    // messages therefore count as the user sees them.
    for (std::size_t i = 0; i < variables->size(); ++i)
        layout.entries.push_back(CEntryReader((*variables)[i], i).Read());
    for (const auto& [strKey, value] : json.items())
        if (!IsOneOf(kFileKeys, strKey))
            layout.extraKeys.emplace(strKey, value.dump());
    // Must come before the check, whose list of reaching entries works only in order of address.
    layout.Sort();
    CheckEntriesTogether(layout);
    return layout;
}

void AddExtraKeys(Json& json, const CLayoutExtraKeys& extraKeys) {
    // Parsing without exceptions: a text that is not JSON gives a discarded value rather than a
    // throw. The map hands out its keys by name, so extra keys appear in alphabetical order,
    // whereas the order inside their values is kept.
    for (const auto& [strKey, strJson] : extraKeys)
        json[strKey] = Json::parse(strJson, nullptr, false);
}

std::string HexParameterText(std::uint32_t nValue, int nWidth) {
    char szText[16];
    // One digit for every four bits begun: width 16 gives (16 + 3) / 4 = 4 digits, width 5 gives
    // 2. Leading zeros are written, so 5 at width 16 becomes 0x0005.
    std::snprintf(szText, sizeof szText, "0x%0*X", (nWidth + 3) / 4, nValue);
    return szText;
}

void AddChecksum(Json& json, const CLayoutChecksum& checksum) {
    const std::optional<CCrcParameters> crc = checksum.algorithm.CrcParameters();
    // The name as the file spelled it comes first, even when the algorithm has CRC parameters.
    // Parameters are written only when there is no such name; without either, the algorithm's own
    // name is used. The else branch can rely on crc being set.
    if (!checksum.strAlgorithmName.empty() || !crc) {
        json["algorithm"] = checksum.strAlgorithmName.empty() ? checksum.algorithm.Name()
                                                              : checksum.strAlgorithmName;
    } else {
        Json parameters = Json::object();
        parameters["width"] = crc->nWidth;
        parameters["poly"] = HexParameterText(crc->nPoly, crc->nWidth);
        parameters["init"] = HexParameterText(crc->nInit, crc->nWidth);
        parameters["refin"] = crc->bReflectIn;
        parameters["refout"] = crc->bReflectOut;
        parameters["xorout"] = HexParameterText(crc->nXorOut, crc->nWidth);
        json["algorithm"] = std::move(parameters);
    }
    Json covers = Json::object();
    covers["from"] = AddressText(checksum.nFrom);
    covers["to"] = AddressText(checksum.nTo);
    json["covers"] = std::move(covers);
}

// The inverse of CEntryReader::Read. Keys appear in the file in the order they are assigned here,
// because the JSON type keeps insertion order.
Json EntryJson(const CLayoutEntry& entry) {
    Json json = Json::object();
    json["name"] = entry.strName;
    json["address"] = AddressText(entry.nAddress);
    json["size"] = entry.nBytes;
    json["byteOrder"] = entry.bLittleEndian ? "little" : "big";
    json["kind"] = std::string(LayoutKindName(entry.kind));
    if (entry.kind == LayoutKind::Enum || entry.kind == LayoutKind::BitField)
        json["signed"] = entry.bSigned;
    // An enumeration gets its list even when that is empty, because the reader insists on the key.
    // For a bit field the key is optional and left out when there are no names.
    if (entry.kind == LayoutKind::Enum ||
        (entry.kind == LayoutKind::BitField && !entry.enumerators.empty())) {
        Json list = Json::array();
        for (const CLayoutEnumerator& enumerator : entry.enumerators) {
            Json item = Json::object();
            item["name"] = enumerator.strName;
            // Unsigned values go back from the bit pattern in nValue to their real size; written
            // as stored, one from 2^63 on would appear negative and the reader would refuse it.
            if (entry.bSigned)
                item["value"] = enumerator.nValue;
            else
                item["value"] = static_cast<std::uint64_t>(enumerator.nValue);
            list.push_back(std::move(item));
        }
        json["enumerators"] = std::move(list);
    }
    if (entry.kind == LayoutKind::BitField) {
        json["bitOffset"] = entry.nBitOffset;
        json["bitWidth"] = entry.nBitWidth;
    }
    if (!entry.unions.empty()) {
        Json list = Json::array();
        for (const CLayoutUnionMember& member : entry.unions) {
            Json item = Json::object();
            item["name"] = member.strUnion;
            item["alternative"] = member.nAlternative;
            list.push_back(std::move(item));
        }
        json["unions"] = std::move(list);
    }
    const CLayoutPhysical& physical = entry.physical;
    if (!physical.strUnit.empty())
        json["unit"] = physical.strUnit;
    const std::pair<const char*, std::optional<double>> numbers[] = {{"factor", physical.factor},
                                                                     {"offset", physical.offset},
                                                                     {"min", physical.min},
                                                                     {"max", physical.max}};
    // Tests presence, not the value, so a factor of 1 or an offset of 0 given by the user is
    // written back.
    for (const auto& [pszKey, value] : numbers)
        if (value)
            json[pszKey] = NumberJson(*value);
    if (physical.digits)
        json["digits"] = *physical.digits;
    if (!physical.strDescription.empty())
        json["description"] = physical.strDescription;
    if (entry.checksum)
        AddChecksum(json, *entry.checksum);
    AddExtraKeys(json, entry.extraKeys);
    return json;
}

} // namespace

// Returns the reason why the unit, scale and limits do not suit the entry, or an empty text when
// they do. The reader turns the reason into a fault, while MergeLayout uses it to decide what to
// carry over. The description is not looked at.
std::string PhysicalKeysFault(const CLayoutEntry& entry) {
    const CLayoutPhysical& physical = entry.physical;
    if (!entry.IsNumber()) {
        if (physical.IsScaled() || physical.HasLimits())
            return Filled(Tr(entry.kind == LayoutKind::BitField
                                 ? TrNoop("Einheit, Skalierung und Grenzen gibt es nur für Zahlen, "
                                          "nicht für die Art „{0}“ mit Aufzählungswerten")
                                 : TrNoop("Einheit, Skalierung und Grenzen gibt es nur für Zahlen, "
                                          "nicht für die Art „{0}“")),
                          {LayoutKindName(entry.kind)});
        return {};
    }
    if (physical.factor && *physical.factor == 0)
        return Tr("„factor“ ist 0; ein Faktor von 0 machte jeden Wert gleich");
    if (physical.digits && *physical.digits > kMaxPhysicalDigits)
        return Filled(Tr("„digits“ ist größer als {0}"), {std::to_string(kMaxPhysicalDigits)});
    if (physical.min && physical.max && *physical.min > *physical.max)
        return Filled(Tr("„min“ ({0}) liegt über „max“ ({1})"),
                      {NumberText(*physical.min), NumberText(*physical.max)});
    // One unsigned byte holds 0 to 255; with factor 0.5 and offset -40 that is -40 to 87.5 in
    // physical units, so a maximum of 90 is refused and one of 87.5 passes.
    const CRawRange raw = RawRangeOf(entry);
    double lowest = raw.lowest * physical.Factor() + physical.Offset();
    double highest = raw.highest * physical.Factor() + physical.Offset();
    // A negative factor turns the range around: raw 0 to 255 with factor -1 gives 0 and -255.
    if (lowest > highest)
        std::swap(lowest, highest);
    const std::string strLowest = NumberText(lowest);
    const std::string strHighest = NumberText(highest);
    if (physical.min && (*physical.min < lowest || *physical.min > highest))
        return Filled(Tr("„min“ ({0}) liegt außerhalb dessen, was der gespeicherte Wert fassen "
                         "kann ({1} bis {2})"),
                      {NumberText(*physical.min), strLowest, strHighest});
    if (physical.max && (*physical.max < lowest || *physical.max > highest))
        return Filled(Tr("„max“ ({0}) liegt außerhalb dessen, was der gespeicherte Wert fassen "
                         "kann ({1} bis {2})"),
                      {NumberText(*physical.max), strLowest, strHighest});
    return {};
}

CLayoutReadResult ParseLayoutText(std::string_view text) {
    CLayoutReadResult result;
    result.bOk = false;
    if (NestsTooDeeply(text)) {
        result.strReason = Filled(Tr("die JSON-Daten sind tiefer als {0} Ebenen verschachtelt"),
                                  {std::to_string(kMaxNesting)});
        return result;
    }
    // bOk is set only after the layout and the digest have both been read. The parse error has to
    // be caught before json::exception, its base class, or the position in the text would be lost.
    // The last handler takes other JSON errors, such as a number too large for a double.
    try {
        const Json json = Json::parse(text);
        result.layout = ReadLayoutJson(json);
        result.strFormatDigest = FormatDigestOf(json);
        result.bOk = true;
    } catch (const nlohmann::json::parse_error& error) {
        result.strReason =
            Filled(Tr("kein gültiges JSON in UTF-8 (bei Byte {0})"), {std::to_string(error.byte)});
    } catch (const CLayoutFault& fault) {
        result.strReason = fault.strReason;
    } catch (const nlohmann::json::exception&) {
        result.strReason = Tr("die JSON-Daten passen nicht zum Aufbau einer Layout-Datei");
    }
    // The layout may already be filled when the digest turns out faulty; a failed read hands out
    // nothing but its reason.
    if (!result.bOk) {
        result.layout = {};
        result.strFormatDigest.clear();
    }
    return result;
}

// A file that cannot be read and a text that cannot be parsed give the same kind of result, so
// callers check bOk and strReason once for both.
CLayoutReadResult ReadLayoutFile(const std::string& strPath) {
    const FileReadResult file = ReadRegularFile(strPath, kMaxLayoutFileBytes);
    if (!file.bOk) {
        CLayoutReadResult result;
        result.bOk = false;
        result.strReason = file.strReason;
        return result;
    }
    return ParseLayoutText(file.data);
}

std::string LayoutText(const CLayout& layout, std::string_view strFormatDigest) {
    // Sorted as a copy: the caller's layout keeps its order, and pointers into its entries remain
    // usable.
    CLayout sorted = layout;
    sorted.Sort();
    Json json = Json::object();
    json["format"] = kLayoutFileMark;
    json["version"] = kLayoutFileVersion;
    if (!strFormatDigest.empty())
        json[kFormatDigestKey] = std::string(strFormatDigest);
    // Extra keys of the file stand between the header keys and the list of variables.
    AddExtraKeys(json, sorted.extraKeys);
    Json list = Json::array();
    for (const CLayoutEntry& entry : sorted.entries)
        list.push_back(EntryJson(entry));
    json["variables"] = std::move(list);
    // Names come from the firmware as UTF-8; invalid bytes are replaced rather than
    // making the whole file unwritable.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Writes the layout to text and reads it back, so a layout built or merged in memory is held to
// the same rules as a file. An empty result means that the text can be read again.
std::string LayoutFault(const CLayout& layout) {
    const CLayoutReadResult read = ParseLayoutText(LayoutText(layout));
    return read.bOk ? std::string() : read.strReason;
}

// Does not check the layout itself; LayoutFault can tell beforehand whether the reader would take
// the text.
FileResult WriteLayoutFile(const std::string& strPath, const CLayout& layout) {
    return WriteFileAtomically(strPath, LayoutText(layout));
}

std::string LayoutPathBesideFormat(const std::string& strFormatPath) {
    const std::string strEnding = std::string(".") + "HexFormat";
    // The path must be longer than the ending, so a path made up of the ending alone is not left
    // without a name.
    if (strFormatPath.size() > strEnding.size()) {
        const std::string strTail = strFormatPath.substr(strFormatPath.size() - strEnding.size());
        // Upper and lower case count as equal, so name.HEXFORMAT loses its ending too. The casts
        // matter because tolower is undefined for negative char values.
        if (std::equal(strTail.begin(), strTail.end(), strEnding.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return strFormatPath.substr(0, strFormatPath.size() - strEnding.size()) + "." +
                   kLayoutFileExtension;
    }
    // With any other ending, or none, the extension is added: data.bin keeps its .bin in front of
    // it.
    return strFormatPath + "." + kLayoutFileExtension;
}

// Starts from the fresh layout and adds what only the previous one knows: extra keys, physical
// data, declared checksums and entries the firmware image does not reach. Entries are matched by
// name, so a renamed variable counts as vanished and its new name as new.
CLayoutMerge MergeLayout(const CLayout& fresh, const CLayout& previous, std::uint32_t nFreshBytes) {
    CLayoutMerge merge{fresh, {}};
    // emplace leaves an existing key alone, so the fresh layout wins wherever both have one. The
    // same holds for the entries' keys below.
    for (const auto& [strKey, strJson] : previous.extraKeys)
        merge.layout.extraKeys.emplace(strKey, strJson);
    for (CLayoutEntry& entry : merge.layout.entries)
        if (const CLayoutEntry* pBefore = previous.FindByName(entry.strName)) {
            for (const auto& [strKey, strJson] : pBefore->extraKeys)
                entry.extraKeys.emplace(strKey, strJson);
            // A unit, scale and limits carry over while they still fit what the firmware
            // now stores there; the description always does.
            CLayoutEntry carried = entry;
            // Tried on a copy that has the fresh kind, size and sign. The physical data goes over
            // as a whole or not at all: if a maximum of 300 no longer fits because the variable
            // shrank to one byte, the unit and factor stay behind with it.
            carried.physical = pBefore->physical;
            if (PhysicalKeysFault(carried).empty())
                entry.physical = pBefore->physical;
            else
                entry.physical.strDescription = pBefore->physical.strDescription;
        }

    // DWARF knows no checksum: one the user declared stays, and the plain integer the
    // firmware has at its place gives way to it again.
    for (const CLayoutEntry& entry : previous.entries) {
        if (!entry.IsChecksum())
            continue;
        const std::uint32_t nEnd = entry.nAddress + entry.nBytes;
        // Removes an entry of the same name and those lying wholly inside the checksum's bytes.
        // For a checksum at 0x0010 with 2 bytes, nEnd is 0x0012, so single bytes at 0x0010 and
        // 0x0011 both go.
        std::erase_if(merge.layout.entries, [&](const CLayoutEntry& other) {
            return other.strName == entry.strName ||
                   (other.nAddress >= entry.nAddress && other.nAddress + other.nBytes <= nEnd);
        });
        merge.layout.entries.push_back(entry);
    }
    for (const CLayoutEntry& entry : previous.entries) {
        // Checksums were put back above and would otherwise be added twice.
        if (fresh.FindByName(entry.strName) || entry.IsChecksum())
            continue;
        // The fresh layout speaks only for addresses below nFreshBytes. With 256, an old entry at
        // 0x0100 is kept, while one at 0x00F0 is gone from the firmware and is reported by name.
        if (entry.nAddress >= nFreshBytes)
            merge.layout.entries.push_back(entry);
        else
            merge.vanished.push_back(entry.strName);
    }
    // Kept entries were appended at the end, so the order by address has to be restored.
    merge.layout.Sort();
    return merge;
}

std::string LayoutLoadFailedMessage(const std::string& strPath, const std::string& strReason) {
    return FailureMessage(
        Filled(Tr("Die Layout-Datei „{0}“ konnte nicht geladen werden."), {strPath}), strReason);
}

std::vector<std::string> FormerNames(const CLayoutEntry& entry) {
    std::vector<std::string> names;
    const auto found = entry.extraKeys.find("formerly");
    if (found == entry.extraKeys.end())
        return names;
    // Tolerant, because a layout need not come from the reader: a text that is no JSON or no list
    // gives no names, and items that are not texts are passed over.
    const Json json = Json::parse(found->second, nullptr, false);
    if (!json.is_array())
        return names;
    for (const Json& item : json)
        if (item.is_string())
            names.push_back(item.get<std::string>());
    return names;
}

bool LayoutVersionFits(const CLayoutEntry& entry, std::int64_t nVersion) {
    const std::uint32_t nBits = entry.nBytes * 8;
    // Shifting by 64 is undefined, so eight bytes are handled apart: a signed entry holds every
    // int64_t, an unsigned one every value that is not negative.
    if (nBits >= 64)
        return entry.kind == LayoutKind::Int || nVersion >= 0;
    // One byte gives a span of 256: -128 to 127 for Int, 0 to 255 otherwise.
    const std::int64_t nSpan = std::int64_t{1} << nBits;
    if (entry.kind == LayoutKind::Int)
        return nVersion >= -nSpan / 2 && nVersion < nSpan / 2;
    return nVersion >= 0 && nVersion < nSpan;
}

// Repeats the reader's conditions on the stored texts, but passes over an entry that fails them
// instead of reporting it. The result points into the layout, which must outlive it unchanged.
std::optional<CLayoutVersion> LayoutVersionOf(const CLayout& layout) {
    for (const CLayoutEntry& entry : layout.entries) {
        const auto role = entry.extraKeys.find("role");
        const auto version = entry.extraKeys.find("version");
        if (role == entry.extraKeys.end() || version == entry.extraKeys.end())
            continue;
        const Json roleJson = Json::parse(role->second, nullptr, false);
        const Json versionJson = Json::parse(version->second, nullptr, false);
        // The comparison with the int64_t maximum comes before the conversion below, so that a
        // larger number is not taken for a negative version.
        if (!roleJson.is_string() || roleJson.get<std::string>() != kLayoutVersionRole ||
            !versionJson.is_number_integer() ||
            (versionJson.is_number_unsigned() &&
             versionJson.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            continue;
        const std::int64_t nVersion = versionJson.get<std::int64_t>();
        if ((entry.kind == LayoutKind::Int || entry.kind == LayoutKind::Uint) &&
            LayoutVersionFits(entry, nVersion))
            return CLayoutVersion{&entry, nVersion};
    }
    return std::nullopt;
}
