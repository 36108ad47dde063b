#include "view/DifferenceMarks.h"

#include <map>

namespace {

std::map<const CQuarnelstoneDoc*, const CImageComparison*>& Comparisons() {
    static std::map<const CQuarnelstoneDoc*, const CImageComparison*> comparisons;
    return comparisons;
}

} // namespace

void SetMarkedComparison(const CQuarnelstoneDoc& document, const CImageComparison* pComparison) {
    if (pComparison)
        Comparisons()[&document] = pComparison;
    else
        Comparisons().erase(&document);
}

const CImageComparison* MarkedComparison(const CQuarnelstoneDoc& document) {
    const auto it = Comparisons().find(&document);
    return it == Comparisons().end() ? nullptr : it->second;
}
