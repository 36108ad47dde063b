/*
 * Decides by the kind of change whether a row needs a refresh; a kind the switch does not name
 * counts as concerning it.
 */
#include "document/DocumentChange.h"

bool CDocumentChange::ConcernsRow(std::uint32_t nAddress, std::uint32_t nBytesRead) const {
    switch (kind) {
    case DocumentChangeKind::Everything:
    case DocumentChangeKind::Format:
    case DocumentChangeKind::Layout:
        return true;
    case DocumentChangeKind::Bytes:
        // Two half-open ranges overlap: with bytes 4 and 5 changed, a double at 0 is hit, since 0
        // < 6 and 4 < 8.
        return nAddress < nFirst + nCount && nFirst < nAddress + nBytesRead;
    case DocumentChangeKind::Variable:
        return nAddress == nFirst;
    case DocumentChangeKind::UnionView:
        // Only rows on the union's bytes show another variable; no byte changed.
        return nFirst <= nAddress && nAddress < nFirst + nCount;
    case DocumentChangeKind::WriterSettings:
    case DocumentChangeKind::RecordLength:
        return false;
    }
    return true;
}
