/*
 * Compares two images variable by variable, with one list of variables deciding how both are read.
 * CompareAll judges the whole list into m_lines, one line per variable in list order, and
 * Recompare refreshes the lines that a changed stretch of A touches; both go through Judge. The
 * listings and the count read m_lines, so they are as fresh as the last of those two calls.
 * IndexOf ties a variable to its line by position, which holds as long as the list is the one
 * CompareAll last saw.
 */
#include "codec/ImageComparison.h"

#include <algorithm>

#include "codec/LayoutValueText.h"
#include "codec/VariableRules.h"
#include "document/HexDigits.h"

namespace {

// An address past the end gives an empty span, where subspan with an offset beyond the size would
// be undefined.
ConstVariableBytes From(const CEepromImage& image, std::uint32_t nAddress) {
    return ConstVariableBytes(image).subspan(std::min<std::size_t>(nAddress, image.size()));
}

// A bit field is alike when its bits are, whatever its neighbours in the unit hold; a
// float or double when its value is (+0 and -0 alike, every NaN alike); anything else
// when its bytes are.
bool SameValue(const CLayoutEntry& entry, const CEepromImage& a, const CEepromImage& b) {
    const ConstVariableBytes bytesA = From(a, entry.nAddress);
    const ConstVariableBytes bytesB = From(b, entry.nAddress);
    if (entry.kind == LayoutKind::BitField || entry.kind == LayoutKind::Float ||
        entry.kind == LayoutKind::Double) {
        const CLayoutRaw rawA = LayoutRawValue(entry, bytesA);
        const CLayoutRaw rawB = LayoutRawValue(entry, bytesB);
        if (entry.kind == LayoutKind::BitField)
            return rawA.strText == rawB.strText;
        // The shortest texts of two values are equal exactly when the values are, -0 and
        // +0 aside; NaNs all read "nan".
        return rawA.strText == rawB.strText || (rawA.strText == "-0" && rawB.strText == "0") ||
               (rawA.strText == "0" && rawB.strText == "-0");
    }
    // Only the part inside the image is compared; an entry that starts beyond it has an empty
    // range and counts as alike.
    const std::size_t nEnd = std::min<std::size_t>(entry.nAddress + entry.nBytes, a.size());
    const std::size_t nStart = std::min<std::size_t>(entry.nAddress, nEnd);
    return std::equal(a.begin() + nStart, a.begin() + nEnd, b.begin() + nStart);
}

} // namespace

std::string ComparisonBytesText(const CEepromImage& image, const CComparisonLine& line) {
    std::string text;
    // Stops at the end of the image, so a line reaching past it shows fewer pairs than nBytes.
    for (std::uint32_t i = 0; i < line.nBytes && line.nAddress + i < image.size(); ++i) {
        char digits[2];
        PutHexByte(digits, image[line.nAddress + i]);
        if (i != 0)
            text += ' ';
        text.append(digits, sizeof digits);
    }
    return text;
}

std::string ComparisonUnit(const CComparisonLine& line) {
    // Read here, so that the tool's JSON and the compare view name it alike.
    return line.pVariable ? line.pVariable->entry.physical.strUnit : std::string();
}

std::vector<std::uint8_t> BytesTakingB(const CComparisonLine& line, const CEepromImage& a,
                                       const CEepromImage& b) {
    // B's field is read as text and stored into A's unit. For a field in the low four bits, A's
    // unit F3 and B's unit 25 give F5.
    if (line.pVariable && line.pVariable->entry.kind == LayoutKind::BitField) {
        const CLayoutEntry& entry = line.pVariable->entry;
        const CLayoutRaw bits = LayoutRawValue(entry, From(b, entry.nAddress));
        return ReadLayoutValueText(entry, From(a, entry.nAddress), bits.strText).bytes;
    }
    const std::size_t nEnd = std::min<std::size_t>(line.nAddress + line.nBytes, b.size());
    const std::size_t nStart = std::min<std::size_t>(line.nAddress, nEnd);
    return {b.begin() + static_cast<std::ptrdiff_t>(nStart),
            b.begin() + static_cast<std::ptrdiff_t>(nEnd)};
}

CImageComparison::CImageComparison(const CVariableList& variables, const CEepromImage& a,
                                   const CEepromImage& b)
    : m_variables(variables), m_a(a), m_b(b) {
    CompareAll();
}

// Reads both images afresh and leaves m_lines alone, so that Recompare can hold the result against
// the stored line.
CComparisonLine CImageComparison::Judge(const CVariable& variable) const {
    CComparisonLine line;
    line.nAddress = variable.Address();
    line.nBytes = variable.Bytes();
    line.pVariable = &variable;
    // A bit field on a line of its own reads as its own value, not as its unit's pairs.
    const auto valueText = [&](const CEepromImage& image) {
        const ConstVariableBytes bytes = From(image, variable.Address());
        if (variable.entry.kind == LayoutKind::BitField)
            return LayoutValueText(variable.entry, bytes);
        return RowValueText(RowVariables(&variable, 1), bytes);
    };
    line.strA = valueText(m_a);
    line.strB = valueText(m_b);
    line.bDiffers = !SameValue(variable.entry, m_a, m_b);
    return line;
}

// Works by distance from the start of the list, so the variable must be an element of that list; a
// copy of one would give a meaningless index.
std::size_t CImageComparison::IndexOf(const CVariable& variable) const {
    return static_cast<std::size_t>(&variable - m_variables.All().data());
}

// Has to run once the list is derived anew, before other calls: the old lines point into the
// former list, and their positions no longer match.
void CImageComparison::CompareAll() {
    m_lines.clear();
    m_lines.reserve(m_variables.All().size());
    for (const CVariable& variable : m_variables.All())
        m_lines.push_back(Judge(variable));
}

bool CImageComparison::Recompare(std::uint32_t nFirst, std::uint32_t nCount) {
    bool bChanged = false;
    const auto rejudge = [&](const CVariable& variable) {
        CComparisonLine& line = m_lines[IndexOf(variable)];
        CComparisonLine judged = Judge(variable);
        // The text is compared as well, because A may go from 10 to 20 while B holds 30: the line
        // still differs, but shows a new value. B is a copy kept here, so its text needs no look.
        if (judged.bDiffers != line.bDiffers || judged.strA != line.strA) {
            line = std::move(judged);
            bChanged = true;
        }
    };
    const std::uint32_t nEnd = std::min<std::uint32_t>(nFirst + nCount, kEepromBytes);
    // The stretch may begin inside a variable, which Holding finds from any of its bytes. For a
    // variable of four bytes at 0x10 the address moves on to 0x13, and the loop's own step to
    // 0x14.
    for (std::uint32_t nAddress = nFirst; nAddress < nEnd; ++nAddress) {
        const CVariable* pHolding = m_variables.Holding(nAddress);
        if (!pHolding)
            continue;
        // The bit fields of one unit all read the changed byte.
        for (const CVariable& variable : m_variables.At(pHolding->Address()))
            rejudge(variable);
        // A wide variable is judged once, not once per byte.
        nAddress = std::max(nAddress, pHolding->Address() + pHolding->Bytes() - 1);
    }
    return bChanged;
}

std::vector<CComparisonLine> CImageComparison::ShownLines() const {
    return Lines(false);
}

// Named variables get a line of their own; unnamed ones appear only where they differ, and
// neighbours are joined. Unnamed bytes differing at 0x20, 0x21 and 0x23 give one run of two bytes
// and one of a single byte. A run carries no variable and no values.
std::vector<CComparisonLine> CImageComparison::Lines(bool bOnlyDifferences) const {
    std::vector<CComparisonLine> shown;
    for (const CComparisonLine& line : m_lines) {
        if (line.pVariable->HasName()) {
            if (line.bDiffers || !bOnlyDifferences)
                shown.push_back(line);
            continue;
        }
        if (!line.bDiffers)
            continue;
        CComparisonLine* pLast = shown.empty() ? nullptr : &shown.back();
        // Both conditions are needed: a named variable must not be stretched, and a gap in the
        // addresses means alike bytes or another variable in between.
        if (pLast && pLast->IsUnnamedRange() && pLast->nAddress + pLast->nBytes == line.nAddress) {
            pLast->nBytes += line.nBytes;
            continue;
        }
        CComparisonLine range;
        range.nAddress = line.nAddress;
        range.nBytes = line.nBytes;
        range.bDiffers = true;
        shown.push_back(range);
    }
    return shown;
}

std::vector<CComparisonLine> CImageComparison::Differences() const {
    return Lines(true);
}

// Counts by the same joining rule as Lines without building the lines, so a change to the rule
// there has to be made here too.
std::size_t CImageComparison::DifferenceCount() const {
    std::size_t nCount = 0;
    bool bInRange = false;
    std::uint32_t nRangeEnd = 0;
    for (const CComparisonLine& line : m_lines) {
        if (line.pVariable->HasName()) {
            nCount += line.bDiffers ? 1 : 0;
            bInRange = false;
        } else if (line.bDiffers) {
            // A new run starts after a named variable or after a gap: with differing bytes at
            // 0x20, 0x21 and 0x23 the count rises at 0x20 and 0x23.
            if (!bInRange || nRangeEnd != line.nAddress)
                ++nCount;
            bInRange = true;
            nRangeEnd = line.nAddress + line.nBytes;
        }
    }
    return nCount;
}

std::optional<std::string> CImageComparison::DifferenceAt(std::uint32_t nAddress) const {
    const std::span<const CVariable> there = m_variables.At(nAddress);
    if (there.empty())
        return std::nullopt;
    // The variables that start at one address are neighbours in the list, so their lines are
    // neighbours in m_lines.
    const std::size_t nFirst = IndexOf(there.front());
    const bool bDiffers =
        std::any_of(m_lines.begin() + static_cast<std::ptrdiff_t>(nFirst),
                    m_lines.begin() + static_cast<std::ptrdiff_t>(nFirst + there.size()),
                    [](const CComparisonLine& line) { return line.bDiffers; });
    if (!bDiffers)
        return std::nullopt;
    // Shows B's values for the whole row, even when just one of several bit fields there differs.
    return RowValueText(there, From(m_b, nAddress));
}
