/*
 * Builds a list as one text in memory, either tab-separated or as a JSON array. The constructor
 * fixes the form and may write the header; both ways to add a row end in AddRowAs, which starts
 * the array or the late header when it meets the first row. Finish closes the array and moves the
 * text out, so it is the last call on a writer.
 */
#include "cli/CliTable.h"

#include "cli/CliText.h"
#include "platform/Translation.h"

namespace {

// JSON's grammar for a number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool IsJsonNumber(std::string_view text) {
    // The cursor is shared with digits(), which advances it and returns how many digits it passed.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t nStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - nStart;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    // After a leading 0 no further digit is taken, so "007" stops at position 1 and fails the
    // comparison at the end.
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

// The columns are held as a span, so the caller's array must outlive the writer.
CTableWriter::CTableWriter(std::span<const CTableColumn> columns, bool bJson, bool bHeaderWhenEmpty)
    : m_columns(columns), m_bJson(bJson), m_bHeaderWhenEmpty(bHeaderWhenEmpty) {
    if (!m_bJson && m_bHeaderWhenEmpty)
        AddHeader();
}

void CTableWriter::AddHeader() {
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        m_strText += Tr(std::string(m_columns[i].strHeader)); // headers are for people
        m_strText += i + 1 < m_columns.size() ? '\t' : '\n';
    }
}

void CTableWriter::AddRow(std::span<const std::string> cells) {
    std::vector<bool> numbers;
    for (const CTableColumn& column : m_columns)
        numbers.push_back(column.bJsonNumber);
    AddRowAs(cells, numbers);
}

void CTableWriter::AddRow(std::span<const std::string> cells, std::span<const bool> jsonNumbers) {
    AddRowAs(cells, std::vector<bool>(jsonNumbers.begin(), jsonNumbers.end()));
}

void CTableWriter::AddRowAs(std::span<const std::string> cells, const std::vector<bool>& numbers) {
    if (m_bJson) {
        // The separator goes before each object, not after it, so no comma is left over when
        // Finish closes the array.
        m_strText += m_nRows == 0 ? "[\n  {" : ",\n  {";
        for (std::size_t i = 0; i < m_columns.size() && i < cells.size(); ++i) {
            if (i != 0)
                m_strText += ", ";
            m_strText += JsonString(m_columns[i].strJsonKey);
            m_strText += ": ";
            // "inf" and "nan" have no JSON number; they go out as strings.
            const bool bNumber = i < numbers.size() && numbers[i];
            if (bNumber && cells[i].empty())
                m_strText += "null";
            else
                m_strText += bNumber && IsJsonNumber(cells[i]) ? cells[i] : JsonString(cells[i]);
        }
        m_strText += '}';
    } else {
        if (m_nRows == 0 && !m_bHeaderWhenEmpty)
            AddHeader();
        // Every list the tool prints passes here; so no cell reaches the terminal raw,
        // whichever source it came from.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A tab or line end inside a cell comes out as \x09 or \x0A, so the raw ones are
            // separators only.
            m_strText += EscapedText(cells[i]);
            m_strText += i + 1 < cells.size() ? '\t' : '\n';
        }
    }
    ++m_nRows;
}

std::string CTableWriter::Finish() {
    if (m_bJson)
        m_strText += m_nRows == 0 ? "[]\n" : "\n]\n";
    return std::move(m_strText);
}
