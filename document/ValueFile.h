#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Values exchanged as files: CSV as RFC 4180 has it, and the JSON array the batch
// tool's vars prints. Only texts here; which variable a name means and whether a value
// fits is for the one path that stores a value to say.

// The largest values file read: far more than every variable of an image or a
// production batch of devices takes, and little enough to read whole.
inline constexpr std::uint64_t kMaxValueFileBytes = 256 * 1024 * 1024;

// One CSV field, in double quotes (doubled inside) when it holds a comma, a quotation
// mark or a line end, as it is otherwise.
std::string CsvField(std::string_view text);
// The fields as one CSV line, ended by CR LF.
std::string CsvLine(std::span<const std::string> fields);

struct CCsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows; // each as long as the header
    std::vector<std::size_t> rowLines;          // the line each row starts on, from 1
};

struct CCsvReadResult {
    bool bOk = true;
    std::string strReason; // in the message language, naming the line
    CCsvTable table;
};

// A header line and rows of as many fields; LF or CR LF, a UTF-8 byte order mark at the
// start and empty lines are passed over. A quote that is never closed, text after a
// closing quote and a row of another length are refused.
CCsvReadResult ParseCsv(std::string_view text);

struct CNamedValue {
    std::string strName;
    std::string strValue;
    std::string strWhere; // "Zeile 3" or "Eintrag 2", for messages
};

struct CValueFileResult {
    bool bOk = true;
    std::string strReason;
    std::vector<CNamedValue> values;
};

// A JSON array of objects with "name" and "value" (the text starts with '['), or CSV
// with a "name" and a "value" column; every other key or column is passed over.
CValueFileResult ParseValueFile(std::string_view text);

// A string kept as its JSON text (a layout's extra key), as its characters; empty
// when the text is no JSON string.
std::string JsonStringText(std::string_view json);
