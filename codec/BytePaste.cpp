/*
 * Judges a paste on a copy of the image and leaves the image itself alone. The bytes must end
 * inside the kept image; then they are laid over the copy, and the variables they overlap and
 * change are tested there. A checksum must match what the copy yields, another variable must stay
 * within its limits. The first fault ends the judgement, so a verdict names one variable at most.
 */
#include "codec/BytePaste.h"

#include <algorithm>
#include <vector>

#include "codec/LayoutValueText.h"
#include "document/DocumentChecksums.h"

namespace {

// Whether the checksum's bytes in after hold what it computes over after.
bool ChecksumRightAfter(const CLayout& layout, const CVariable& checksum,
                        std::span<const std::uint8_t> after) {
    for (const CChecksumCheck& check : CheckChecksums(layout, after))
        if (check.pEntry->nAddress == checksum.Address() &&
            check.pEntry->strName == checksum.FullName())
            return check.IsRight();
    // A checksum that no check reports counts as wrong, so a paste that changes it is refused.
    return false;
}

} // namespace

CBytePasteVerdict JudgeBytePaste(const CVariableList& variables, const CLayout& layout,
                                 std::span<const std::uint8_t> image, std::uint32_t nImageEnd,
                                 std::uint32_t nFirst, std::span<const std::uint8_t> bytes) {
    CBytePasteVerdict verdict;
    nImageEnd = std::min<std::uint32_t>(nImageEnd, static_cast<std::uint32_t>(image.size()));
    // Summed in 64 bits, so that an address near the top of the 32-bit range cannot wrap round to
    // a small end.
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
        // Both ranges exclude their end: for four bytes pasted at 0x10, a variable of two bytes at
        // 0x0E ends at 0x10 and is skipped.
        if (nStart >= nEnd || nStart + variable.Bytes() <= nFirst)
            continue;
        // A value the paste leaves as it was is no edit of it, whatever it holds.
        const auto own = [&](std::span<const std::uint8_t> of) {
            return of.subspan(nStart, std::min<std::size_t>(variable.Bytes(), of.size() - nStart));
        };
        if (std::ranges::equal(own(image), own(after)))
            continue;
        if (variable.entry.IsChecksum()) {
            if (!ChecksumRightAfter(layout, variable, after)) {
                verdict.refusal = CBytePasteVerdict::Refusal::Checksum;
                verdict.pVariable = &variable;
                return verdict;
            }
            continue;
        }
        // Judged on the whole value in the copy, since the paste may change just one of its bytes.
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
