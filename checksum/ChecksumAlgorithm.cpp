/*
 * Makes algorithm values from a name, an index or a set of CRC parameters, and computes their
 * checksums. A value holds either a catalogue index or CRC parameters of its own, and the index,
 * when set, decides. Catalogue entries run on engines instantiated per entry, other CRCs on
 * Boost's run-time CRC, picked by width from a table. FromCrcParameters stores parameters only
 * after CrcParametersProblem has passed them, and the later table lookup relies on that.
 */
#include "checksum/ChecksumAlgorithm.h"

#include <algorithm>
#include <boost/crc.hpp>
#include <stdexcept>

#include "checksum/ChecksumEngines.h"
#include "platform/Translation.h"

namespace {

// Width 32 has a branch of its own because shifting a 32-bit one by 32 is undefined; width 8 gives
// 0x100 - 1 = 0xFF.
std::uint32_t WidthMask(int nWidth) {
    return nWidth >= 32 ? 0xFFFFFFFFu : (1u << nWidth) - 1u;
}

// Folds ASCII letters only, whatever the locale. The sizes come first, as std::equal reads b as
// far as a reaches.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string HexText(std::uint32_t nValue, int nWidth) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // A part digit counts whole: width 5 gives 2 digits, width 16 gives 4. Value bits above those
    // digits are not shown.
    const int nDigits = std::max(1, (nWidth + 3) / 4);
    std::string text = "0x";
    for (int i = nDigits - 1; i >= 0; --i)
        text += kDigits[(nValue >> (4 * i)) & 0xF];
    return text;
}

// Boost's run-time CRC takes its width as a template argument as well: one
// instantiation per width, chosen from a table.
template <std::size_t nBits>
std::uint32_t ComputeBasic(const CCrcParameters& p, std::span<const std::uint8_t> bytes) {
    using Value = typename boost::uint_t<nBits>::fast;
    // Boost takes the final XOR before the two reflection flags, unlike the field order of
    // CCrcParameters.
    boost::crc_basic<nBits> crc(static_cast<Value>(p.nPoly), static_cast<Value>(p.nInit),
                                static_cast<Value>(p.nXorOut), p.bReflectIn, p.bReflectOut);
    crc.process_bytes(bytes.data(), bytes.size());
    return static_cast<std::uint32_t>(crc.checksum());
}

using BasicFunction = std::uint32_t (*)(const CCrcParameters&, std::span<const std::uint8_t>);

template <std::size_t... nWidths>
constexpr std::array<BasicFunction, sizeof...(nWidths)>
BasicTable(std::index_sequence<nWidths...>) {
    // The sequence runs from 0 to 31, so width w sits in slot w - 1: width 16 in slot 15.
    return {&ComputeBasic<nWidths + 1>...};
}

constexpr auto kBasicByWidth = BasicTable(std::make_index_sequence<kMaxCrcWidth>());

constexpr auto kCatalogueNames = [] {
    std::array<CChecksumCatalogueName, kChecksumCatalogue.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = {kChecksumCatalogue[i].strName, kChecksumCatalogue[i].strAlias};
    return names;
}();

// The result refers to the table or to own, so own must outlive it. A catalogue algorithm's own
// parameters stay at their defaults, with width 0, and say nothing about it.
const CCrcParameters& ParametersOf(const CChecksumAlgorithm& algorithm, const CCrcParameters& own) {
    return algorithm.CatalogueIndex() ? kChecksumCatalogue[*algorithm.CatalogueIndex()].crc : own;
}

} // namespace

std::optional<std::string> CrcParametersProblem(const CCrcParameters& p) {
    if (p.nWidth < 1 || p.nWidth > kMaxCrcWidth)
        return Filled(Tr("Die Breite {0} liegt nicht zwischen 1 und {1}"),
                      {std::to_string(p.nWidth), std::to_string(kMaxCrcWidth)});
    const std::uint32_t nMask = WidthMask(p.nWidth);
    const auto tooWide = [&](std::uint32_t nValue,
                             const char* pszPattern) -> std::optional<std::string> {
        // A polynomial written out with its top bit fails here: 0x107 at width 8 leaves 0x100.
        if ((nValue & ~nMask) == 0)
            return std::nullopt;
        return Filled(Tr(pszPattern), {HexText(nValue, 32), std::to_string(p.nWidth)});
    };
    if (auto problem = tooWide(p.nPoly, TrNoop("Das Polynom {0} hat mehr als {1} Bit")))
        return problem;
    if (auto problem = tooWide(p.nInit, TrNoop("Der Startwert {0} hat mehr als {1} Bit")))
        return problem;
    if (auto problem =
            tooWide(p.nXorOut, TrNoop("Der Schlusswert (xorout) {0} hat mehr als {1} Bit")))
        return problem;
    // An even polynomial is no CRC generator: its lowest bit stands for x^0.
    if ((p.nPoly & 1u) == 0)
        return Filled(Tr("Das Polynom {0} ist gerade; ein CRC-Polynom hat immer das Glied x^0"),
                      {HexText(p.nPoly, p.nWidth)});
    return std::nullopt;
}

std::optional<CChecksumAlgorithm> CChecksumAlgorithm::FromName(std::string_view strName) {
    for (std::size_t i = 0; i < kChecksumCatalogue.size(); ++i) {
        const CCatalogueEntry& entry = kChecksumCatalogue[i];
        // Without the emptiness test an empty name would match an entry that has no alias.
        if (EqualsIgnoringCase(strName, entry.strName) ||
            (!entry.strAlias.empty() && EqualsIgnoringCase(strName, entry.strAlias)))
            return FromCatalogue(i);
    }
    return std::nullopt;
}

std::optional<CChecksumAlgorithm>
CChecksumAlgorithm::FromCrcParameters(const CCrcParameters& parameters) {
    if (CrcParametersProblem(parameters))
        return std::nullopt;
    // Equality compares the index as well as the parameters, so a known CRC must become its
    // catalogue entry to equal the one FromName gives: width 16, polynomial 0x1021, start 0xFFFF,
    // no reflection and xorout 0 become CRC-16/IBM-3740.
    for (std::size_t i = 0; i < kChecksumCatalogue.size(); ++i)
        if (kChecksumCatalogue[i].kind == ChecksumKind::Crc &&
            kChecksumCatalogue[i].crc == parameters)
            return FromCatalogue(i);
    CChecksumAlgorithm algorithm;
    algorithm.m_parameters = parameters;
    return algorithm;
}

CChecksumAlgorithm CChecksumAlgorithm::FromCatalogue(std::size_t nIndex) {
    CChecksumAlgorithm algorithm;
    // A caller's fault, never a user's: only a developer reads it.
    if (nIndex >= kChecksumCatalogue.size())
        throw std::out_of_range("Kein Eintrag " + std::to_string(nIndex) +
                                " im Prüfsummenkatalog"); // untranslated: a caller's fault
    algorithm.m_catalogueIndex = nIndex;
    return algorithm;
}

std::string CChecksumAlgorithm::Name() const {
    if (m_catalogueIndex)
        return std::string(kChecksumCatalogue[*m_catalogueIndex].strName);
    const CCrcParameters& p = m_parameters;
    return "CRC width=" + std::to_string(p.nWidth) + " poly=" + HexText(p.nPoly, p.nWidth) +
           " init=" + HexText(p.nInit, p.nWidth) + " refin=" + (p.bReflectIn ? "true" : "false") +
           " refout=" + (p.bReflectOut ? "true" : "false") +
           " xorout=" + HexText(p.nXorOut, p.nWidth);
}

ChecksumKind CChecksumAlgorithm::Kind() const {
    return m_catalogueIndex ? kChecksumCatalogue[*m_catalogueIndex].kind : ChecksumKind::Crc;
}

int CChecksumAlgorithm::Width() const {
    return ParametersOf(*this, m_parameters).nWidth;
}

std::optional<CCrcParameters> CChecksumAlgorithm::CrcParameters() const {
    if (Kind() != ChecksumKind::Crc)
        return std::nullopt;
    return ParametersOf(*this, m_parameters);
}

int CChecksumAlgorithm::ValueBytes() const {
    const int nWidth = Width();
    // There is no 3-byte size: width 12 takes 2 bytes, width 17 already 4.
    return nWidth <= 8 ? 1 : nWidth <= 16 ? 2 : 4;
}

std::uint32_t CChecksumAlgorithm::Compute(std::span<const std::uint8_t> bytes) const {
    // The lookup has no bounds check; it holds because FromCrcParameters admits only widths from 1
    // to 32.
    if (!m_catalogueIndex)
        return kBasicByWidth[static_cast<std::size_t>(m_parameters.nWidth - 1)](m_parameters,
                                                                                bytes);
    std::uint32_t nValue = 0;
    // The visitor returns nothing, so the value leaves through the capture. The engine is new on
    // each call, so no state carries over, and an empty span gives its starting checksum, 0 for
    // SUM-8.
    WithCatalogueEngine(*m_catalogueIndex, [&](auto engine) {
        for (const std::uint8_t nByte : bytes)
            engine.process_byte(nByte);
        nValue = static_cast<std::uint32_t>(engine.checksum());
    });
    return nValue;
}

std::span<const CChecksumCatalogueName> ChecksumCatalogue() {
    return kCatalogueNames;
}
