#include "cli/CliChecksum.h"

#include <array>

#include "cli/CliNumbers.h"
#include "cli/CliTable.h"

namespace {

constexpr auto kCandidateColumns = std::to_array<CTableColumn>({
    {"Algorithmus", "algorithm", false},
    {"Von", "from", false},
    {"Bis", "to", false},
    {"Adresse", "address", false},
    {"Bytes", "size", true},
    {"Reihenfolge", "byteOrder", false},
    {"Wert", "stored", false},
    {"Lage", "position", false},
});

// Where the checksum lies against what it covers, as the ranking sees it.
std::string_view PositionText(const CChecksumCandidate& candidate) {
    if (candidate.bStartsAtBlock && candidate.bEndsBeforeChecksum)
        return "block";
    return candidate.bBesideRange ? "beside" : "apart";
}

std::string Count(std::uint64_t nCount, std::string_view strOne, std::string_view strMany) {
    return std::to_string(nCount) + " " + std::string(nCount == 1 ? strOne : strMany);
}

} // namespace

std::vector<int> BlockStartsOf(const CFormatTable& table) {
    std::vector<int> starts;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (DescriptorNameLength(table[i]) != 0)
            starts.push_back(static_cast<int>(i));
    return starts;
}

std::string ChecksumCandidatesText(const CChecksumSearchResult& result, bool bJson) {
    CTableWriter writer(kCandidateColumns, bJson, false);
    for (const CChecksumCandidate& candidate : result.candidates) {
        const std::array<std::string, kCandidateColumns.size()> cells = {
            candidate.algorithm.Name(),
            HexNumberText(static_cast<std::uint64_t>(candidate.range.nFrom), 4),
            HexNumberText(static_cast<std::uint64_t>(candidate.range.nTo), 4),
            HexNumberText(static_cast<std::uint64_t>(candidate.place.nAddress), 4),
            std::to_string(candidate.place.nSize),
            candidate.place.order == ChecksumByteOrder::Little ? "little" : "big",
            HexNumberText(candidate.nStoredValue, 2 * candidate.place.nSize),
            std::string(PositionText(candidate)),
        };
        writer.AddRow(cells);
    }
    if (!bJson)
        return writer.Finish();
    std::string strList = writer.Finish();
    while (!strList.empty() && strList.back() == '\n')
        strList.pop_back();
    return "{\"found\": " + std::to_string(result.nFound) + ", \"candidates\": " + strList + "}\n";
}

std::string ChecksumFoundText(const CChecksumSearchResult& result) {
    if (result.nFound == 0)
        return "Keine Prüfsumme gefunden";
    const std::string strFound = Count(result.nFound, "Kandidat", "Kandidaten") + " gefunden";
    if (result.candidates.size() == result.nFound)
        return strFound;
    return strFound + ", die " + std::to_string(result.candidates.size()) +
           " plausibelsten gezeigt (--limit zeigt mehr)";
}
