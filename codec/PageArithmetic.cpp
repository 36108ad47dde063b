#include "codec/PageArithmetic.h"

#include "codec/VariableCodec.h"

std::uint32_t MovedTopAddress(std::uint32_t nTopAddress, int nDelta) {
    const std::uint32_t nMoved = nTopAddress + static_cast<std::uint32_t>(nDelta);
    return nMoved >= kLastPageTopAddress ? kLastPageTopAddress : nMoved;
}

int PageScrollPosition(std::uint32_t nTopAddress) {
    return static_cast<int>(nTopAddress / kRowsPerPage);
}

std::optional<PageMove> PageMoveFor(PageScrollCode code, std::uint32_t nTopAddress,
                                    int nThumbPosition) {
    switch (code) {
    case PageScrollCode::LineUp:
    case PageScrollCode::PageUp:
        if (nTopAddress > 1)
            return PageMove{nTopAddress, -kRowsPerPage};
        return std::nullopt;
    case PageScrollCode::LineDown:
    case PageScrollCode::PageDown:
        if (nTopAddress < kEepromBytes)
            return PageMove{nTopAddress, kRowsPerPage};
        return std::nullopt;
    case PageScrollCode::ThumbTrack:
        return PageMove{static_cast<std::uint32_t>(nThumbPosition) * kRowsPerPage, 0};
    case PageScrollCode::Other:
        break;
    }
    return std::nullopt;
}

bool IsRowCellEnabled(std::span<const VariableDescriptor> table, std::uint32_t nAddress,
                      int nColumn) {
    if (nColumn >= kColChar && nColumn <= kColHex)
        return !IsAddressCovered(table, static_cast<int>(nAddress));
    return true;
}
