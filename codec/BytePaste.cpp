#include "codec/BytePaste.h"

#include <algorithm>
#include <vector>

#include "codec/LayoutValueText.h"

CBytePasteVerdict JudgeBytePaste(const CVariableList& variables,
                                 std::span<const std::uint8_t> image, std::uint32_t nImageEnd,
                                 std::uint32_t nFirst, std::span<const std::uint8_t> bytes) {
    CBytePasteVerdict verdict;
    nImageEnd = std::min<std::uint32_t>(nImageEnd, static_cast<std::uint32_t>(image.size()));
    if (std::uint64_t{nFirst} + bytes.size() > nImageEnd) {
        verdict.refusal = CBytePasteVerdict::Refusal::PastTheEnd;
        verdict.nEnd = nImageEnd;
        return verdict;
    }
    const std::uint32_t nEnd = nFirst + static_cast<std::uint32_t>(bytes.size());
    std::vector<std::uint8_t> after(image.begin(), image.end());
    std::copy(bytes.begin(), bytes.end(), after.begin() + nFirst);
    for (const CVariable& variable : variables.All()) {
        const std::uint32_t nStart = variable.Address();
        if (nStart >= nEnd || nStart + variable.Bytes() <= nFirst)
            continue;
        // A value the paste leaves as it was is no edit of it, whatever it holds.
        const auto own = [&](std::span<const std::uint8_t> of) {
            return of.subspan(nStart, std::min<std::size_t>(variable.Bytes(), of.size() - nStart));
        };
        if (std::ranges::equal(own(image), own(after)))
            continue;
        std::string strFault =
            LayoutLimitFault(variable.entry, std::span<const std::uint8_t>(after).subspan(nStart));
        if (!strFault.empty()) {
            verdict.refusal = CBytePasteVerdict::Refusal::OutsideLimits;
            verdict.pVariable = &variable;
            verdict.strFault = std::move(strFault);
            return verdict;
        }
    }
    return verdict;
}
