#include "firmware/ShortNames.h"

#include <vector>

namespace {

struct NamePart {
    std::string strIdentifier;
    std::string strIndices; // "[2]" or "[1][0]", may be empty
};

std::vector<NamePart> SplitName(const std::string& strFull) {
    std::vector<NamePart> parts;
    std::size_t nStart = 0;
    for (;;) {
        const std::size_t nDot = strFull.find('.', nStart);
        const std::string strPart =
            strFull.substr(nStart, nDot == std::string::npos ? std::string::npos : nDot - nStart);
        const std::size_t nBracket = strPart.find('[');
        parts.push_back({strPart.substr(0, nBracket),
                         nBracket == std::string::npos ? std::string() : strPart.substr(nBracket)});
        if (nDot == std::string::npos)
            return parts;
        nStart = nDot + 1;
    }
}

} // namespace

std::string ShortenName(const std::string& strFull) {
    constexpr std::size_t kMax = CShortNamer::kMaxBytes;
    if (strFull.size() <= kMax)
        return strFull;
    const std::vector<NamePart> parts = SplitName(strFull);
    std::string strPrefix;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        strPrefix += parts[i].strIdentifier.substr(0, 1) + parts[i].strIndices + ".";
    const NamePart& last = parts.back();
    const std::string strShort = strPrefix + last.strIdentifier + last.strIndices;
    if (strShort.size() <= kMax)
        return strShort;
    const std::size_t nFixed = strPrefix.size() + last.strIndices.size();
    if (nFixed < kMax)
        return strPrefix + last.strIdentifier.substr(0, kMax - nFixed) + last.strIndices;
    return strShort.substr(0, kMax);
}

std::string CShortNamer::Name(const std::string& strFull) {
    const std::string strShort = ShortenName(strFull);
    std::string strName = strShort;
    for (int n = 2; IsTaken(strName); ++n) {
        const std::string strSuffix = "~" + std::to_string(n);
        strName = strShort.substr(0, kMaxBytes - strSuffix.size()) + strSuffix;
    }
    m_taken.insert(strName);
    return strName;
}
