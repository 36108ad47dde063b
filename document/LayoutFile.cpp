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

constexpr auto kFileKeys =
    std::to_array<std::string_view>({"format", "version", kFormatDigestKey, "variables"});
constexpr auto kEntryKeys = std::to_array<std::string_view>(
    {"name", "address", "size", "byteOrder", "kind", "signed", "enumerators", "bitOffset",
     "bitWidth", "unions", "algorithm", "covers"});
// Known for numbers; on any other kind they are kept as a user's keys, as before this
// program read them. A description is known wherever it is a text.
constexpr auto kPhysicalKeys =
    std::to_array<std::string_view>({"unit", "factor", "offset", "min", "max", "digits"});
constexpr auto kCrcParameterKeys =
    std::to_array<std::string_view>({"width", "poly", "init", "refin", "refout", "xorout"});

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& keys, std::string_view strKey) {
    return std::find(keys.begin(), keys.end(), strKey) != keys.end();
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Thrown only inside this file: the first fault ends the read with its reason.
struct CLayoutFault {
    std::string strReason;
};

[[noreturn]] void Fail(std::string strReason) {
    throw CLayoutFault{std::move(strReason)};
}

bool NestsTooDeeply(std::string_view text) {
    int nDepth = 0;
    bool bInString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (bInString) {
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
            --nDepth;
        }
    }
    return false;
}

class CEntryReader {
public:
    CEntryReader(const Json& json, std::size_t nIndex) : m_json(json) {
        m_strWhere = "Eintrag " + std::to_string(nIndex + 1);
    }

    CLayoutEntry Read() {
        if (!m_json.is_object())
            Fail(m_strWhere + " ist kein JSON-Objekt");
        CLayoutEntry entry;
        entry.strName = String("name");
        if (entry.strName.empty())
            Fail(m_strWhere + ": der Name ist leer");
        m_strWhere += " (" + Quoted(entry.strName) + ")";
        entry.nAddress = Address();
        const std::string strKind = String("kind");
        const std::optional<LayoutKind> kind = LayoutKindFromName(strKind);
        if (!kind)
            Fail(m_strWhere + ": unbekannte Art " + Quoted(strKind));
        entry.kind = *kind;
        entry.nBytes = static_cast<std::uint32_t>(Unsigned("size", 1, kEepromBytes));
        if (entry.nAddress + entry.nBytes > static_cast<std::uint32_t>(kEepromBytes))
            Fail(m_strWhere + ": reicht über das Ende des EEPROMs (" +
                 std::to_string(kEepromBytes) + " Bytes)");
        CheckSize(entry);
        const std::string strOrder = String("byteOrder");
        if (strOrder != "little" && strOrder != "big")
            Fail(m_strWhere + ": „byteOrder“ ist weder „little“ noch „big“");
        entry.bLittleEndian = strOrder == "little";
        if (entry.kind == LayoutKind::Enum || entry.kind == LayoutKind::BitField)
            entry.bSigned = Boolean("signed");
        if (entry.kind == LayoutKind::Enum)
            ReadEnumerators(entry);
        if (entry.kind == LayoutKind::BitField) {
            entry.nBitWidth = static_cast<std::uint32_t>(Unsigned("bitWidth", 1, 64));
            entry.nBitOffset = static_cast<std::uint32_t>(Unsigned("bitOffset", 0, 63));
            if (entry.nBitOffset + entry.nBitWidth > entry.nBytes * 8)
                Fail(m_strWhere + ": die Bits reichen über die Speichereinheit hinaus");
            // A bit field of an enumeration may name its values.
            if (m_json.contains("enumerators"))
                ReadEnumerators(entry);
        }
        if (m_json.contains("unions"))
            ReadUnions(entry);
        const bool bPhysical = entry.IsNumber();
        if (bPhysical)
            ReadPhysical(entry.physical);
        if (const auto description = m_json.find("description");
            description != m_json.end() && description->is_string())
            entry.physical.strDescription = description->get<std::string>();
        if (const std::string strFault = PhysicalKeysFault(entry); !strFault.empty())
            Fail(m_strWhere + ": " + strFault);
        if (entry.kind == LayoutKind::Checksum)
            ReadChecksum(entry);
        // Kept as an extra key, so that a rewrite from the firmware hands it on; checked
        // here, so that a migration never meets a name list it cannot read.
        if (const auto formerly = m_json.find("formerly"); formerly != m_json.end()) {
            const bool bNames =
                formerly->is_array() &&
                std::all_of(formerly->begin(), formerly->end(), [](const Json& item) {
                    return item.is_string() && !item.get<std::string>().empty();
                });
            if (!bNames)
                Fail(m_strWhere + ": „formerly“ muss eine Liste von Namen sein");
        }
        if (const auto role = m_json.find("role"); role != m_json.end())
            CheckRole(entry, *role);
        for (const auto& [strKey, value] : m_json.items())
            if (!IsOneOf(kEntryKeys, strKey) && !(bPhysical && IsOneOf(kPhysicalKeys, strKey)) &&
                !(strKey == "description" && value.is_string()))
                entry.extraKeys.emplace(strKey, value.dump());
        return entry;
    }

private:
    // Kept as the user's keys, as "formerly" is; checked here, so that a migration can
    // rely on the version it compares.
    void CheckRole(const CLayoutEntry& entry, const Json& role) {
        if (!role.is_string() || role.get<std::string>() != kLayoutVersionRole)
            Fail(Filled(Tr("{0}: „role“ kennt nur „layout-version“"), {m_strWhere}));
        if (entry.kind != LayoutKind::Int && entry.kind != LayoutKind::Uint)
            Fail(Filled(Tr("{0}: eine Layout-Version ist eine ganze Zahl (int oder uint)"),
                        {m_strWhere}));
        const auto version = m_json.find("version");
        const bool bWhole =
            version != m_json.end() && version->is_number_integer() &&
            !(version->is_number_unsigned() &&
              version->get<std::uint64_t>() >
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        if (!bWhole || !LayoutVersionFits(entry, version->get<std::int64_t>()))
            Fail(Filled(Tr("{0}: „version“ fehlt oder ist keine ganze Zahl, die die "
                           "Layout-Version fasst"),
                        {m_strWhere}));
    }

    const Json& Member(const char* pszKey) {
        const auto it = m_json.find(pszKey);
        if (it == m_json.end())
            Fail(m_strWhere + ": „" + pszKey + "“ fehlt");
        return *it;
    }

    std::string String(const char* pszKey) {
        const Json& value = Member(pszKey);
        if (!value.is_string())
            Fail(m_strWhere + ": „" + pszKey + "“ ist kein Text");
        return value.get<std::string>();
    }

    bool Boolean(const char* pszKey) {
        const Json& value = Member(pszKey);
        if (!value.is_boolean())
            Fail(m_strWhere + ": „" + pszKey + "“ ist weder true noch false");
        return value.get<bool>();
    }

    std::uint64_t Unsigned(const char* pszKey, std::uint64_t nMin, std::uint64_t nMax) {
        const Json& value = Member(pszKey);
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() < nMin ||
            value.get<std::uint64_t>() > nMax)
            Fail(m_strWhere + ": „" + pszKey + "“ ist keine ganze Zahl von " +
                 std::to_string(nMin) + " bis " + std::to_string(nMax));
        return value.get<std::uint64_t>();
    }

    std::optional<double> OptionalNumber(const char* pszKey) {
        const auto it = m_json.find(pszKey);
        if (it == m_json.end())
            return std::nullopt;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            Fail(m_strWhere + ": „" + pszKey + "“ ist keine Zahl");
        return it->get<double>();
    }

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

    std::uint32_t Address(const Json& value, const std::string& strKey) {
        if (!value.is_string())
            Fail(m_strWhere + ": „" + strKey + "“ ist kein Text");
        const std::string strText = value.get<std::string>();
        const bool bForm = strText.size() >= 3 && strText.size() <= 6 && strText[0] == '0' &&
                           (strText[1] == 'x' || strText[1] == 'X') &&
                           std::all_of(strText.begin() + 2, strText.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
        const unsigned long nAddress = bForm ? std::stoul(strText.substr(2), nullptr, 16) : 0;
        if (!bForm || nAddress >= static_cast<unsigned long>(kEepromBytes))
            Fail(m_strWhere + ": „" + strKey + "“ ist keine Adresse von 0x0000 bis 0x0FFF");
        return static_cast<std::uint32_t>(nAddress);
    }

    std::uint32_t Address() { return Address(Member("address"), "address"); }

    // A parameter of a CRC as the catalogues write it: "0x" and hexadecimal digits.
    std::uint32_t HexParameter(const Json& parameters, const char* pszKey) {
        const auto it = parameters.find(pszKey);
        const std::string strText =
            it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
        const bool bForm = strText.size() >= 3 && strText.size() <= 10 && strText[0] == '0' &&
                           (strText[1] == 'x' || strText[1] == 'X') &&
                           std::all_of(strText.begin() + 2, strText.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
        if (!bForm)
            Fail(m_strWhere + ": „algorithm“: „" + pszKey +
                 "“ ist keine Hexadezimalzahl der Form 0x1021");
        return static_cast<std::uint32_t>(std::stoul(strText.substr(2), nullptr, 16));
    }

    bool BooleanParameter(const Json& parameters, const char* pszKey) {
        const auto it = parameters.find(pszKey);
        if (it == parameters.end() || !it->is_boolean())
            Fail(m_strWhere + ": „algorithm“: „" + pszKey + "“ ist weder true noch false");
        return it->get<bool>();
    }

    CChecksumAlgorithm CrcByParameters(const Json& parameters) {
        for (const auto& [strKey, value] : parameters.items())
            if (!IsOneOf(kCrcParameterKeys, strKey))
                Fail(m_strWhere + ": „algorithm“ kennt „" + strKey + "“ nicht");
        const auto width = parameters.find("width");
        if (width == parameters.end() || !width->is_number_unsigned() ||
            width->get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxCrcWidth))
            Fail(m_strWhere + ": „algorithm“: „width“ ist keine ganze Zahl von 1 bis " +
                 std::to_string(kMaxCrcWidth));
        CCrcParameters crc;
        crc.nWidth = static_cast<int>(width->get<std::uint64_t>());
        crc.nPoly = HexParameter(parameters, "poly");
        crc.nInit = HexParameter(parameters, "init");
        crc.bReflectIn = BooleanParameter(parameters, "refin");
        crc.bReflectOut = BooleanParameter(parameters, "refout");
        crc.nXorOut = HexParameter(parameters, "xorout");
        if (const std::optional<std::string> problem = CrcParametersProblem(crc))
            Fail(m_strWhere + ": " + *problem);
        const std::optional<CChecksumAlgorithm> algorithm =
            CChecksumAlgorithm::FromCrcParameters(crc);
        if (!algorithm)
            Fail(m_strWhere + ": diese CRC-Parameter beschreiben keine berechenbare CRC");
        return *algorithm;
    }

    void ReadChecksum(CLayoutEntry& entry) {
        const Json& algorithmJson = Member("algorithm");
        std::optional<CChecksumAlgorithm> algorithm;
        std::string strAlgorithmName;
        if (algorithmJson.is_string()) {
            strAlgorithmName = algorithmJson.get<std::string>();
            algorithm = CChecksumAlgorithm::FromName(strAlgorithmName);
            if (!algorithm)
                Fail(m_strWhere + ": unbekannter Prüfsummen-Algorithmus " +
                     Quoted(strAlgorithmName));
        } else if (algorithmJson.is_object()) {
            algorithm = CrcByParameters(algorithmJson);
        } else {
            Fail(m_strWhere +
                 ": „algorithm“ ist weder ein Name noch ein Objekt mit den Parametern einer CRC");
        }
        const Json& covers = Member("covers");
        if (!covers.is_object() || !covers.contains("from") || !covers.contains("to") ||
            covers.size() != 2)
            Fail(m_strWhere + ": „covers“ ist kein Objekt aus „from“ und „to“");
        CLayoutChecksum checksum{*algorithm, strAlgorithmName, Address(covers["from"], "from"),
                                 Address(covers["to"], "to")};
        entry.checksum = std::move(checksum);
        if (const std::optional<std::string> problem =
                ChecksumDeclarationProblem(entry.checksum->algorithm, ChecksumPlaceOf(entry),
                                           ChecksumRangeOf(entry), kEepromBytes))
            Fail(m_strWhere + ": " + *problem);
    }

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
            Fail(m_strWhere + ": " + std::to_string(n) + " Bytes passen nicht zur Art " +
                 Quoted(LayoutKindName(entry.kind)));
    }

    void ReadEnumerators(CLayoutEntry& entry) {
        const Json& list = Member("enumerators");
        if (!list.is_array())
            Fail(m_strWhere + ": „enumerators“ ist keine Liste");
        const unsigned nBits =
            entry.kind == LayoutKind::BitField ? entry.nBitWidth : entry.nBytes * 8;
        std::set<std::string> names;
        for (const Json& item : list) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty() || !item.contains("value") ||
                !item["value"].is_number_integer())
                Fail(m_strWhere + ": ein Aufzählungswert hat keinen Namen oder keine ganze Zahl");
            CLayoutEnumerator enumerator{item["name"].get<std::string>(), 0};
            const Json& value = item["value"];
            bool bInRange = false;
            if (entry.bSigned) {
                const std::int64_t nMax = nBits == 64 ? std::numeric_limits<std::int64_t>::max()
                                                      : (std::int64_t{1} << (nBits - 1)) - 1;
                if (value.is_number_unsigned()) {
                    bInRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(nMax);
                    enumerator.nValue = static_cast<std::int64_t>(value.get<std::uint64_t>());
                } else {
                    enumerator.nValue = value.get<std::int64_t>();
                    bInRange = enumerator.nValue >= -nMax - 1 && enumerator.nValue <= nMax;
                }
            } else {
                const std::uint64_t nMax = nBits == 64 ? std::numeric_limits<std::uint64_t>::max()
                                                       : (std::uint64_t{1} << nBits) - 1;
                bInRange = value.is_number_unsigned() && value.get<std::uint64_t>() <= nMax;
                enumerator.nValue = static_cast<std::int64_t>(value.get<std::uint64_t>());
            }
            if (!bInRange)
                Fail(m_strWhere + ": der Aufzählungswert " + Quoted(enumerator.strName) +
                     " passt nicht in " +
                     (entry.kind == LayoutKind::BitField
                          ? std::to_string(nBits) + " Bit"
                          : std::to_string(entry.nBytes) + " Bytes"));
            if (!names.insert(enumerator.strName).second)
                Fail(m_strWhere + ": der Aufzählungswert " + Quoted(enumerator.strName) +
                     " steht zweimal da");
            entry.enumerators.push_back(std::move(enumerator));
        }
    }

    void ReadUnions(CLayoutEntry& entry) {
        const Json& list = Member("unions");
        if (!list.is_array())
            Fail(m_strWhere + ": „unions“ ist keine Liste");
        for (const Json& item : list) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty() || !item.contains("alternative") ||
                !item["alternative"].is_number_unsigned() ||
                item["alternative"].get<std::uint64_t>() > kEepromBytes)
                Fail(m_strWhere +
                     ": ein Eintrag in „unions“ hat keinen Namen oder keine "
                     "„alternative“ von 0 bis " +
                     std::to_string(kEepromBytes));
            entry.unions.push_back(
                {item["name"].get<std::string>(),
                 static_cast<std::uint32_t>(item["alternative"].get<std::uint64_t>())});
        }
    }

    const Json& m_json;
    std::string m_strWhere;
};

std::string NumberText(double value) {
    char szText[32];
    const auto result = std::to_chars(szText, szText + sizeof szText, value);
    return std::string(szText, result.ptr);
}

// Whole numbers stay whole in the file ("factor": 10, not 10.0), as a user writes them.
Json NumberJson(double value) {
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) <= kExactWhole)
        return static_cast<std::int64_t>(value);
    return value;
}

std::string AddressText(std::uint32_t nAddress) {
    char szText[16];
    std::snprintf(szText, sizeof szText, "0x%04X", nAddress);
    return szText;
}

// Two entries share bytes only as bit fields with bits of their own, or as alternatives
// of one union; anything else would let one edit change another variable unasked.
void CheckEntriesTogether(const CLayout& layout) {
    std::set<std::string_view> names;
    for (const CLayoutEntry& entry : layout.entries)
        if (!names.insert(entry.strName).second)
            Fail("der Name " + Quoted(entry.strName) + " steht zweimal da");
    const CLayoutEntry* pVersion = nullptr;
    for (const CLayoutEntry& entry : layout.entries) {
        if (!entry.extraKeys.contains("role"))
            continue;
        if (pVersion)
            Fail(Filled(Tr("zwei Layout-Versionen: {0} und {1}"),
                        {Quoted(pVersion->strName), Quoted(entry.strName)}));
        pVersion = &entry;
    }
    // The entries sorted by address, each compared with those whose bytes still reach it.
    std::vector<const CLayoutEntry*> reaching;
    for (const CLayoutEntry& entry : layout.entries) {
        std::erase_if(reaching, [&](const CLayoutEntry* pEarlier) {
            return pEarlier->nAddress + pEarlier->nBytes <= entry.nAddress;
        });
        if (reaching.size() >= kMaxEntriesOnOneByte)
            Fail("mehr als " + std::to_string(kMaxEntriesOnOneByte) + " Einträge liegen über " +
                 AddressText(entry.nAddress));
        for (const CLayoutEntry* pEarlier : reaching) {
            if (EntriesMayShareBytes(*pEarlier, entry))
                continue;
            if (pEarlier->kind == LayoutKind::BitField && entry.kind == LayoutKind::BitField)
                Fail(Quoted(entry.strName) + " und " + Quoted(pEarlier->strName) +
                     " teilen sich Bits");
            Fail(Quoted(entry.strName) + " liegt über " + Quoted(pEarlier->strName));
        }
        reaching.push_back(&entry);
    }
}

// The digest of the format file the layout was written with; empty in files of older
// programs, which did not write one.
std::string FormatDigestOf(const Json& json) {
    const auto digest = json.find(kFormatDigestKey);
    if (digest == json.end())
        return {};
    if (!digest->is_string() || digest->get<std::string>().empty())
        Fail(std::string("„") + kFormatDigestKey + "“ ist kein Text");
    return digest->get<std::string>();
}

CLayout ReadLayoutJson(const Json& json) {
    if (!json.is_object() || !json.contains("format") || json["format"] != kLayoutFileMark)
        Fail("keine Layout-Datei (es fehlt „\"format\": \"" + std::string(kLayoutFileMark) +
             "\"“)");
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_unsigned() || *version == 0)
        Fail("die Version fehlt oder ist keine positive ganze Zahl");
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kLayoutFileVersion))
        Fail("Version " + std::to_string(version->get<std::uint64_t>()) +
             " stammt von einem neueren Programm; gelesen wird bis Version " +
             std::to_string(kLayoutFileVersion));
    const auto variables = json.find("variables");
    if (variables == json.end() || !variables->is_array())
        Fail("„variables“ fehlt oder ist keine Liste");
    CLayout layout;
    for (std::size_t i = 0; i < variables->size(); ++i)
        layout.entries.push_back(CEntryReader((*variables)[i], i).Read());
    for (const auto& [strKey, value] : json.items())
        if (!IsOneOf(kFileKeys, strKey))
            layout.extraKeys.emplace(strKey, value.dump());
    layout.Sort();
    CheckEntriesTogether(layout);
    return layout;
}

void AddExtraKeys(Json& json, const CLayoutExtraKeys& extraKeys) {
    for (const auto& [strKey, strJson] : extraKeys)
        json[strKey] = Json::parse(strJson, nullptr, false);
}

std::string HexParameterText(std::uint32_t nValue, int nWidth) {
    char szText[16];
    std::snprintf(szText, sizeof szText, "0x%0*X", (nWidth + 3) / 4, nValue);
    return szText;
}

void AddChecksum(Json& json, const CLayoutChecksum& checksum) {
    const std::optional<CCrcParameters> crc = checksum.algorithm.CrcParameters();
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

Json EntryJson(const CLayoutEntry& entry) {
    Json json = Json::object();
    json["name"] = entry.strName;
    json["address"] = AddressText(entry.nAddress);
    json["size"] = entry.nBytes;
    json["byteOrder"] = entry.bLittleEndian ? "little" : "big";
    json["kind"] = std::string(LayoutKindName(entry.kind));
    if (entry.kind == LayoutKind::Enum || entry.kind == LayoutKind::BitField)
        json["signed"] = entry.bSigned;
    if (entry.kind == LayoutKind::Enum ||
        (entry.kind == LayoutKind::BitField && !entry.enumerators.empty())) {
        Json list = Json::array();
        for (const CLayoutEnumerator& enumerator : entry.enumerators) {
            Json item = Json::object();
            item["name"] = enumerator.strName;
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

std::string PhysicalKeysFault(const CLayoutEntry& entry) {
    const CLayoutPhysical& physical = entry.physical;
    if (!entry.IsNumber()) {
        if (physical.IsScaled() || physical.HasLimits())
            return "Einheit, Skalierung und Grenzen gibt es nur für Zahlen, nicht für die Art " +
                   Quoted(LayoutKindName(entry.kind)) +
                   (entry.kind == LayoutKind::BitField ? " mit Aufzählungswerten" : "");
        return {};
    }
    if (physical.factor && *physical.factor == 0)
        return "„factor“ ist 0; ein Faktor von 0 machte jeden Wert gleich";
    if (physical.digits && *physical.digits > kMaxPhysicalDigits)
        return "„digits“ ist größer als " + std::to_string(kMaxPhysicalDigits);
    if (physical.min && physical.max && *physical.min > *physical.max)
        return "„min“ (" + NumberText(*physical.min) + ") liegt über „max“ (" +
               NumberText(*physical.max) + ")";
    const CRawRange raw = RawRangeOf(entry);
    double lowest = raw.lowest * physical.Factor() + physical.Offset();
    double highest = raw.highest * physical.Factor() + physical.Offset();
    if (lowest > highest)
        std::swap(lowest, highest);
    const std::string strRange = "(" + NumberText(lowest) + " bis " + NumberText(highest) + ")";
    if (physical.min && (*physical.min < lowest || *physical.min > highest))
        return "„min“ (" + NumberText(*physical.min) +
               ") liegt außerhalb dessen, was der gespeicherte Wert fassen kann " + strRange;
    if (physical.max && (*physical.max < lowest || *physical.max > highest))
        return "„max“ (" + NumberText(*physical.max) +
               ") liegt außerhalb dessen, was der gespeicherte Wert fassen kann " + strRange;
    return {};
}

CLayoutReadResult ParseLayoutText(std::string_view text) {
    CLayoutReadResult result;
    result.bOk = false;
    if (NestsTooDeeply(text)) {
        result.strReason = "die JSON-Daten sind tiefer als " + std::to_string(kMaxNesting) +
                           " Ebenen verschachtelt";
        return result;
    }
    try {
        const Json json = Json::parse(text);
        result.layout = ReadLayoutJson(json);
        result.strFormatDigest = FormatDigestOf(json);
        result.bOk = true;
    } catch (const nlohmann::json::parse_error& error) {
        result.strReason =
            "kein gültiges JSON in UTF-8 (bei Byte " + std::to_string(error.byte) + ")";
    } catch (const CLayoutFault& fault) {
        result.strReason = fault.strReason;
    } catch (const nlohmann::json::exception&) {
        result.strReason = "die JSON-Daten passen nicht zum Aufbau einer Layout-Datei";
    }
    if (!result.bOk) {
        result.layout = {};
        result.strFormatDigest.clear();
    }
    return result;
}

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
    CLayout sorted = layout;
    sorted.Sort();
    Json json = Json::object();
    json["format"] = kLayoutFileMark;
    json["version"] = kLayoutFileVersion;
    if (!strFormatDigest.empty())
        json[kFormatDigestKey] = std::string(strFormatDigest);
    AddExtraKeys(json, sorted.extraKeys);
    Json list = Json::array();
    for (const CLayoutEntry& entry : sorted.entries)
        list.push_back(EntryJson(entry));
    json["variables"] = std::move(list);
    // Names come from the firmware as UTF-8; invalid bytes are replaced rather than
    // making the whole file unwritable.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string LayoutFault(const CLayout& layout) {
    const CLayoutReadResult read = ParseLayoutText(LayoutText(layout));
    return read.bOk ? std::string() : read.strReason;
}

FileResult WriteLayoutFile(const std::string& strPath, const CLayout& layout) {
    return WriteFileAtomically(strPath, LayoutText(layout));
}

std::string LayoutPathBesideFormat(const std::string& strFormatPath) {
    const std::string strEnding = std::string(".") + "HexFormat";
    if (strFormatPath.size() > strEnding.size()) {
        const std::string strTail = strFormatPath.substr(strFormatPath.size() - strEnding.size());
        if (std::equal(strTail.begin(), strTail.end(), strEnding.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return strFormatPath.substr(0, strFormatPath.size() - strEnding.size()) + "." +
                   kLayoutFileExtension;
    }
    return strFormatPath + "." + kLayoutFileExtension;
}

CLayoutMerge MergeLayout(const CLayout& fresh, const CLayout& previous, std::uint32_t nFreshBytes) {
    CLayoutMerge merge{fresh, {}};
    for (const auto& [strKey, strJson] : previous.extraKeys)
        merge.layout.extraKeys.emplace(strKey, strJson);
    for (CLayoutEntry& entry : merge.layout.entries)
        if (const CLayoutEntry* pBefore = previous.FindByName(entry.strName)) {
            for (const auto& [strKey, strJson] : pBefore->extraKeys)
                entry.extraKeys.emplace(strKey, strJson);
            // A unit, scale and limits carry over while they still fit what the firmware
            // now stores there; the description always does.
            CLayoutEntry carried = entry;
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
        std::erase_if(merge.layout.entries, [&](const CLayoutEntry& other) {
            return other.strName == entry.strName ||
                   (other.nAddress >= entry.nAddress && other.nAddress + other.nBytes <= nEnd);
        });
        merge.layout.entries.push_back(entry);
    }
    for (const CLayoutEntry& entry : previous.entries) {
        if (fresh.FindByName(entry.strName) || entry.IsChecksum())
            continue;
        if (entry.nAddress >= nFreshBytes)
            merge.layout.entries.push_back(entry);
        else
            merge.vanished.push_back(entry.strName);
    }
    merge.layout.Sort();
    return merge;
}

std::string LayoutLoadFailedMessage(const std::string& strPath, const std::string& strReason) {
    return FailureMessage("Die Layout-Datei „" + strPath + "“ konnte nicht geladen werden.",
                          strReason);
}

std::vector<std::string> FormerNames(const CLayoutEntry& entry) {
    std::vector<std::string> names;
    const auto found = entry.extraKeys.find("formerly");
    if (found == entry.extraKeys.end())
        return names;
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
    if (nBits >= 64)
        return entry.kind == LayoutKind::Int || nVersion >= 0;
    const std::int64_t nSpan = std::int64_t{1} << nBits;
    if (entry.kind == LayoutKind::Int)
        return nVersion >= -nSpan / 2 && nVersion < nSpan / 2;
    return nVersion >= 0 && nVersion < nSpan;
}

std::optional<CLayoutVersion> LayoutVersionOf(const CLayout& layout) {
    for (const CLayoutEntry& entry : layout.entries) {
        const auto role = entry.extraKeys.find("role");
        const auto version = entry.extraKeys.find("version");
        if (role == entry.extraKeys.end() || version == entry.extraKeys.end())
            continue;
        const Json roleJson = Json::parse(role->second, nullptr, false);
        const Json versionJson = Json::parse(version->second, nullptr, false);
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
