#include "cli/CliChecksum.h"

#include <array>

#include "cli/CliNumbers.h"
#include "cli/CliTable.h"
#include "platform/Translation.h"

namespace {

constexpr auto kCandidateColumns = std::to_array<CTableColumn>({
    {TrNoop("Algorithmus"), "algorithm", false},
    {TrNoop("Von"), "from", false},
    {TrNoop("Bis"), "to", false},
    {TrNoop("Adresse"), "address", false},
    {TrNoop("Bytes"), "size", true},
    {TrNoop("Reihenfolge"), "byteOrder", false},
    {TrNoop("Wert"), "stored", false},
    {TrNoop("Lage"), "position", false},
});

// Where the checksum lies against what it covers, as the ranking sees it.
std::string_view PositionText(const CChecksumCandidate& candidate) {
    if (candidate.bStartsAtBlock && candidate.bEndsBeforeChecksum)
        return "block";
    return candidate.bBesideRange ? "beside" : "apart";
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
        return Tr("Keine Prüfsumme gefunden");
    const std::string strFound = std::to_string(result.nFound);
    if (result.candidates.size() == result.nFound)
        return Filled(result.nFound == 1 ? Tr("{0} Kandidat gefunden")
                                         : Tr("{0} Kandidaten gefunden"),
                      {strFound});
    return Filled(result.nFound == 1
                      ? Tr("{0} Kandidat gefunden, die {1} plausibelsten gezeigt (--limit zeigt "
                           "mehr)")
                      : Tr("{0} Kandidaten gefunden, die {1} plausibelsten gezeigt (--limit "
                           "zeigt mehr)"),
                  {strFound, std::to_string(result.candidates.size())});
}
