#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/HexReader.h"
#include "document/VariableList.h"

// Two images compared by the variables of the first one's list: the batch tool's diff,
// the program's compare view and the marks in the rows all read this, so that they
// name the same differences. B is read with A's variables whatever its own format says.

// One variable of the list, or a run of differing bytes that no named variable holds.
struct CComparisonLine {
    std::uint32_t nAddress = 0;
    std::uint32_t nBytes = 0;
    // The variable; null for a run of unnamed bytes.
    const CVariable* pVariable = nullptr;
    // The values as the rows show them (UTF-8); empty for a run of unnamed bytes.
    std::string strA;
    std::string strB;
    bool bDiffers = false;

    bool IsUnnamedRange() const { return pVariable == nullptr; }
};

// The bytes of a line as hexadecimal pairs, "00 C2 01 00".
std::string ComparisonBytesText(const CEepromImage& image, const CComparisonLine& line);
// The variable's unit; empty where it has none.
std::string ComparisonUnit(const CComparisonLine& line);

// The bytes from the line's address that give A what B holds there: B's own bytes, or
// for a bit field A's storage unit with B's bits in it, so that the other fields of the
// unit keep A's values.
std::vector<std::uint8_t> BytesTakingB(const CComparisonLine& line, const CEepromImage& a,
                                       const CEepromImage& b);

class CImageComparison {
public:
    // Both the list and A stay owned by the caller and must outlive the comparison; B is
    // kept here.
    CImageComparison(const CVariableList& variables, const CEepromImage& a, const CEepromImage& b);

    // Everything again: the list was derived anew (a format or a layout changed).
    void CompareAll();
    // Only the variables holding A's bytes in [nFirst, nFirst + nCount): what a
    // keystroke needs. Returns whether any variable's line changed.
    bool Recompare(std::uint32_t nFirst, std::uint32_t nCount);

    // One line per variable of the list, named or not, in the list's order.
    const std::vector<CComparisonLine>& VariableLines() const { return m_lines; }
    // The named variables and, in address order between them, the runs of differing
    // unnamed bytes: what the compare view lists and diff --json prints.
    std::vector<CComparisonLine> ShownLines() const;
    // The differing variables and runs of ShownLines.
    std::vector<CComparisonLine> Differences() const;
    // How many of ShownLines differ.
    std::size_t DifferenceCount() const;

    // What the row of nAddress shows of B ("57600") when one of the variables starting
    // there differs from B; nothing when they are alike or none starts there.
    std::optional<std::string> DifferenceAt(std::uint32_t nAddress) const;

    const CEepromImage& A() const { return m_a; }
    const CEepromImage& B() const { return m_b; }
    const CVariableList& Variables() const { return m_variables; }

private:
    CComparisonLine Judge(const CVariable& variable) const;
    std::vector<CComparisonLine> Lines(bool bOnlyDifferences) const;
    std::size_t IndexOf(const CVariable& variable) const;

    const CVariableList& m_variables;
    const CEepromImage& m_a;
    CEepromImage m_b;
    std::vector<CComparisonLine> m_lines;
};
