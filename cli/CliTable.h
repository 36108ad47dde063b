#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Lists as tab-separated lines under one header line, or as a JSON array of objects
// with one key per column. Both carry the same texts.
struct CTableColumn {
    std::string_view strHeader;
    std::string_view strJsonKey;
    bool bJsonNumber; // the texts are decimal numbers and go out unquoted; a text that is
                      // no JSON number ("inf", "nan") goes out as a string, an empty
                      // one as null
};

class CTableWriter {
public:
    // Without bHeaderWhenEmpty a list without rows prints nothing at all as text.
    CTableWriter(std::span<const CTableColumn> columns, bool bJson, bool bHeaderWhenEmpty = true);

    void AddRow(std::span<const std::string> cells);
    // The same, with each cell's JSON form chosen for this row: a number where
    // jsonNumbers says so and the text is one, a string otherwise.
    void AddRow(std::span<const std::string> cells, std::span<const bool> jsonNumbers);

    // The whole list; in JSON also when it has no rows.
    std::string Finish();

private:
    void AddHeader();
    void AddRowAs(std::span<const std::string> cells, const std::vector<bool>& numbers);

    std::span<const CTableColumn> m_columns;
    bool m_bJson;
    bool m_bHeaderWhenEmpty;
    std::size_t m_nRows = 0;
    std::string m_strText;
};
