#include "codec/PageArithmetic.h"

#include "codec/VariableCodec.h"

std::uint32_t MovedTopAddress(std::uint32_t nTopAddress, int nDelta) {
    const std::uint32_t nMoved = nTopAddress + static_cast<std::uint32_t>(nDelta);
    return nMoved >= kLastPageTopAddress ? kLastPageTopAddress : nMoved;
}

int PageScrollPosition(std::uint32_t nTopAddress) {
    // Rounds down: with 32 rows, top 0x30 gives position 1, which TopAddressAt turns into 0x20.
    return static_cast<int>(nTopAddress / kRowsPerPage);
}

std::uint32_t TopAddressAt(int nPosition) {
    if (nPosition <= 0)
        return 0;
    return MovedTopAddress(static_cast<std::uint32_t>(nPosition) * kRowsPerPage, 0);
}

bool IsRowCellEnabled(const CVariableList& variables, std::uint32_t nAddress, int nColumn) {
    const bool bValueCell = nColumn >= kColChar && nColumn <= kColHex;
    if (bValueCell && variables.IsCovered(nAddress))
        return false;
    // A checksum changes with the bytes it covers, never by a typed value or a step.
    if (bValueCell || nColumn == kColPlus || nColumn == kColMinus) {
        const std::span<const CVariable> there = variables.At(nAddress);
        return there.empty() || !there.front().entry.IsChecksum();
    }
    return true;
}
