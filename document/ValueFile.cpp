/*
 * Reads named values from JSON or CSV text and writes CSV lines. ParseValueFile picks the format
 * by the first character that is not blank, and both ways end in a CValueFileResult whose values
 * say where they stood. For CSV, CCsvReader splits the text into records, ParseCsv holds them to
 * the header's length, and ParseCsvValues picks two columns by name. The first fault ends the
 * reading and comes back as bOk false with a reason.
 */
#include "document/ValueFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Translation.h"

namespace {

using Json = nlohmann::json;

std::string LineText(std::size_t nLine) {
    return Filled(Tr("Zeile {0}"), {std::to_string(nLine)});
}

// Reads CSV records one by one; a quoted field may span lines.
class CCsvReader {
public:
    // ParseValueFile hands CSV on with its byte order mark, so it has to go here; left in, it
    // would become part of the first column's name.
    explicit CCsvReader(std::string_view text) : m_text(text) {
        if (m_text.starts_with("\xEF\xBB\xBF"))
            m_text.remove_prefix(3);
    }

    bool AtEnd() const { return m_nPos >= m_text.size(); }
    std::size_t Line() const { return m_nLine; }

    // One record; an empty line yields no fields.
    bool Next(std::vector<std::string>& fields, std::string& strReason) {
        fields.clear();
        // Keeps an empty line apart from a line holding only "", which gives one empty field.
        if (AtLineEnd()) {
            SkipLineEnd();
            return true;
        }
        for (;;) {
            std::string field;
            if (!ReadField(field, strReason))
                return false;
            fields.push_back(std::move(field));
            if (AtEnd())
                return true;
            // After a comma another field is read even at the end of the text, so "a," gives two
            // fields, the second empty.
            if (m_text[m_nPos] == ',') {
                ++m_nPos;
                continue;
            }
            // ReadField succeeds only in front of a comma, a line end or the end of the text, so a
            // line end is all that remains here.
            SkipLineEnd();
            return true;
        }
    }

private:
    bool AtLineEnd() const { return AtEnd() || m_text[m_nPos] == '\n' || m_text[m_nPos] == '\r'; }

    // CR LF, a lone LF and a lone CR each count as one line end.
    void SkipLineEnd() {
        if (!AtEnd() && m_text[m_nPos] == '\r')
            ++m_nPos;
        if (!AtEnd() && m_text[m_nPos] == '\n')
            ++m_nPos;
        ++m_nLine;
    }

    // Appends to the field, which must come in empty, and leaves the position on the separator for
    // Next to take.
    bool ReadField(std::string& field, std::string& strReason) {
        if (AtEnd() || m_text[m_nPos] != '"') {
            while (!AtLineEnd() && m_text[m_nPos] != ',') {
                if (m_text[m_nPos] == '"') {
                    strReason = Filled(Tr("Zeile {0}: Anführungszeichen mitten in einem Feld ohne "
                                          "Anführungszeichen"),
                                       {std::to_string(m_nLine)});
                    return false;
                }
                field += m_text[m_nPos++];
            }
            return true;
        }
        // Line ends inside the quotes advance m_nLine, so the message about a missing closing
        // quote needs the line where the field began.
        const std::size_t nStartLine = m_nLine;
        ++m_nPos;
        for (;;) {
            if (AtEnd()) {
                strReason = Filled(Tr("Zeile {0}: das Anführungszeichen wird nie geschlossen"),
                                   {std::to_string(nStartLine)});
                return false;
            }
            const char c = m_text[m_nPos++];
            if (c == '"') {
                // Two quotes inside a quoted field stand for one: "a""b" is read as a"b.
                if (!AtEnd() && m_text[m_nPos] == '"') {
                    field += '"';
                    ++m_nPos;
                    continue;
                }
                if (!AtLineEnd() && m_text[m_nPos] != ',') {
                    strReason =
                        Filled(Tr("Zeile {0}: Text nach dem schließenden Anführungszeichen"),
                               {std::to_string(m_nLine)});
                    return false;
                }
                return true;
            }
            // The line end itself stays in the field; counting only the LF makes CR LF one line.
            if (c == '\n')
                ++m_nLine;
            field += c;
        }
    }

    // Only a view, so the text must outlive the reader.
    std::string_view m_text;
    std::size_t m_nPos = 0;
    std::size_t m_nLine = 1;
};

// Gives the header's size when the name is absent, and the first match when it occurs twice.
std::size_t ColumnOf(const std::vector<std::string>& header, std::string_view strName) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), strName) -
                                    header.begin());
}

CValueFileResult ParseJsonValues(std::string_view text) {
    CValueFileResult result;
    // Drops the entries already read, so that a failed file hands on no partial list.
    const auto fail = [&](std::string strReason) {
        result.bOk = false;
        result.strReason = std::move(strReason);
        result.values.clear();
        return result;
    };
    // The last argument turns exceptions off; malformed text gives a discarded value, which the
    // next line tests.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return fail(Tr("kein JSON-Feld von Objekten, wie „vars --json“ es schreibt"));
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        const std::string strNumber = std::to_string(i + 1);
        const std::string strWhere = Filled(Tr("Eintrag {0}"), {strNumber});
        if (!entry.is_object())
            return fail(Filled(Tr("Eintrag {0}: kein Objekt"), {strNumber}));
        const auto name = entry.find("name");
        const auto value = entry.find("value");
        if (name == entry.end() || !name->is_string())
            return fail(Filled(Tr("Eintrag {0}: „name“ fehlt oder ist kein Text"), {strNumber}));
        if (value == entry.end() || !(value->is_string() || value->is_number()))
            return fail(Filled(Tr("Eintrag {0}: „value“ fehlt oder ist weder Text noch Zahl"),
                               {strNumber}));
        // A string gives its characters without quotes, a number its JSON text as the library
        // writes it: 1.50 arrives as "1.5".
        result.values.push_back({name->get<std::string>(),
                                 value->is_string() ? value->get<std::string>() : value->dump(),
                                 strWhere});
    }
    return result;
}

CValueFileResult ParseCsvValues(std::string_view text) {
    CValueFileResult result;
    CCsvReadResult csv = ParseCsv(text);
    if (!csv.bOk) {
        result.bOk = false;
        result.strReason = csv.strReason;
        return result;
    }
    const std::size_t nName = ColumnOf(csv.table.header, "name");
    const std::size_t nValue = ColumnOf(csv.table.header, "value");
    if (nName == csv.table.header.size() || nValue == csv.table.header.size()) {
        result.bOk = false;
        result.strReason = Tr("Zeile 1 nennt keine Spalten „name“ und „value“");
        return result;
    }
    // Both indexes are within each row, because ParseCsv refuses a row whose length differs from
    // the header's.
    for (std::size_t i = 0; i < csv.table.rows.size(); ++i)
        result.values.push_back(
            {csv.table.rows[i][nName], csv.table.rows[i][nValue], LineText(csv.table.rowLines[i])});
    return result;
}

} // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        // Doubles each quote, which ReadField undoes: a"b is written as "a""b".
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

// No fields give a bare CR LF, which ParseCsv passes over as an empty line.
std::string CsvLine(std::span<const std::string> fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0)
            line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

CCsvReadResult ParseCsv(std::string_view text) {
    CCsvReadResult result;
    CCsvReader reader(text);
    std::vector<std::string> fields;
    while (!reader.AtEnd()) {
        // Taken before Next, since a record with a quoted line end finishes on a later line than
        // it starts.
        const std::size_t nLine = reader.Line();
        if (!reader.Next(fields, result.strReason)) {
            result.bOk = false;
            return result;
        }
        if (fields.empty())
            continue;
        // The first record that is not an empty line becomes the header. The moved-from fields can
        // be used again because Next clears them first.
        if (result.table.header.empty()) {
            result.table.header = std::move(fields);
            continue;
        }
        if (fields.size() != result.table.header.size()) {
            result.bOk = false;
            result.strReason = Filled(Tr("Zeile {0} hat {1} Felder, die Kopfzeile {2}"),
                                      {std::to_string(nLine), std::to_string(fields.size()),
                                       std::to_string(result.table.header.size())});
            return result;
        }
        // Both lists grow together, so rowLines[i] belongs to rows[i].
        result.table.rows.push_back(std::move(fields));
        result.table.rowLines.push_back(nLine);
    }
    // Reached with empty text or with nothing but empty lines.
    if (result.table.header.empty()) {
        result.bOk = false;
        result.strReason = Tr("die Datei hat keine Kopfzeile");
    }
    return result;
}

CValueFileResult ParseValueFile(std::string_view text) {
    std::string_view start = text;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    const std::size_t nFirst = start.find_first_not_of(" \t\r\n");
    // A CSV file whose first column name begins with '[' is taken for JSON too. Blank text goes on
    // to the CSV reader.
    if (nFirst != std::string_view::npos && start[nFirst] == '[')
        return ParseJsonValues(start);
    return ParseCsvValues(text);
}

std::string JsonStringText(std::string_view json) {
    // Malformed text gives a discarded value, which is no string, so it ends as empty text without
    // an exception.
    const Json value = Json::parse(json.begin(), json.end(), nullptr, false);
    return value.is_string() ? value.get<std::string>() : std::string();
}
