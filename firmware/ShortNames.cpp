#include "firmware/ShortNames.h"

#include <algorithm>
#include <vector>

namespace {

struct NamePart {
    std::string strIdentifier;
    std::string strIndices;   // "[2]" or "[1][0]", may be empty
    std::string strSeparator; // "." or "::" to the next part; empty for the last
};

// Members are separated by ".", namespaces and classes by "::".
std::vector<NamePart> SplitName(const std::string& strFull) {
    std::vector<NamePart> parts;
    std::size_t nStart = 0;
    for (;;) {
        const std::size_t nDot = strFull.find('.', nStart);
        const std::size_t nColons = strFull.find("::", nStart);
        // npos is the largest value, so the minimum is the nearer separator, and npos only if
        // neither is left.
        const std::size_t nEnd = std::min(nDot, nColons);
        const std::string strPart = strFull.substr(nStart, nEnd - nStart);
        const std::size_t nBracket = strPart.find('[');
        const std::string strSeparator =
            nEnd == std::string::npos ? std::string() : (nEnd == nDot ? "." : "::");
        parts.push_back({strPart.substr(0, nBracket),
                         nBracket == std::string::npos ? std::string() : strPart.substr(nBracket),
                         strSeparator});
        if (nEnd == std::string::npos)
            return parts;
        nStart = nEnd + strSeparator.size();
    }
}

// The array indices at the end of a name: "[3]" of "e.sbus_c[3]".
std::size_t TrailingIndicesStart(const std::string& strName) {
    std::size_t nStart = strName.size();
    // Walks back over one bracket pair at a time, so "a[1][0]" gives 1. A bracket at position 0 is
    // not split off, which keeps the head from being empty.
    while (nStart > 0 && strName[nStart - 1] == ']') {
        const std::size_t nOpen = strName.rfind('[', nStart - 1);
        if (nOpen == std::string::npos || nOpen == 0)
            break;
        nStart = nOpen;
    }
    return nStart;
}

} // namespace

std::string ShortenName(const std::string& strFull) {
    constexpr std::size_t kMax = CShortNamer::kMaxBytes;
    if (strFull.size() <= kMax)
        return strFull;
    const std::vector<NamePart> parts = SplitName(strFull);
    std::string strPrefix;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        strPrefix +=
            parts[i].strIdentifier.substr(0, 1) + parts[i].strIndices + parts[i].strSeparator;
    const NamePart& last = parts.back();
    const std::string strShort = strPrefix + last.strIdentifier + last.strIndices;
    if (strShort.size() <= kMax)
        return strShort;
    // Only the last identifier gives way: "settings.temperature" has the prefix "s.", which leaves
    // 9 bytes and gives "s.temperatu".
    const std::size_t nFixed = strPrefix.size() + last.strIndices.size();
    if (nFixed < kMax)
        return strPrefix + last.strIdentifier.substr(0, kMax - nFixed) + last.strIndices;
    // Prefix and indices alone fill the limit, so the text is simply cut at its end.
    return strShort.substr(0, kMax);
}

std::string CShortNamer::Name(const std::string& strFull) {
    const std::string strShort = ShortenName(strFull);
    std::string strName = strShort;
    // The number goes before the last indices, so that "e.sbus_c[3]" stays an element
    // of an array: "e.sbus~2[3]".
    const std::size_t nIndices = TrailingIndicesStart(strShort);
    const std::string strHead = strShort.substr(0, nIndices);
    const std::string strIndices = strShort.substr(nIndices);
    for (int n = 2; IsTaken(strName); ++n) {
        // Built in place: a string joined to a temporary one makes GCC 12 warn of an
        // overlap that cannot happen.
        std::string strSuffix = std::to_string(n);
        strSuffix.insert(strSuffix.begin(), '~');
        if (strSuffix.size() + strIndices.size() < kMaxBytes)
            strName = strHead.substr(0, kMaxBytes - strSuffix.size() - strIndices.size()) +
                      strSuffix + strIndices;
        else
            strName = strShort.substr(0, kMaxBytes - strSuffix.size()) + strSuffix;
    }
    m_taken.insert(strName);
    return strName;
}
