#include "cli/CliMigrate.h"

#include <array>

#include "cli/CliText.h"
#include "platform/Translation.h"

namespace {

// The order of the report: refusals first, as they are what a reader must act on.
constexpr std::array kFates = {MigrationFate::Refused, MigrationFate::Carried,
                               MigrationFate::Converted, MigrationFate::Defaulted,
                               MigrationFate::Dropped};

std::string TextLine(const CMigrationLine& line) {
    std::string strFate = MigrationFateText(line.fate);
    if (line.bForced)
        strFate = Filled(Tr("{0} (erzwungen)"), {strFate});
    return strFate + '\t' + EscapedText(line.strNewName) + '\t' + EscapedText(line.strOldName) +
           '\t' + EscapedText(line.strOldValue) + '\t' + EscapedText(line.strNewValue) + '\t' +
           EscapedText(line.strNote) + '\n';
}

std::string JsonLine(const CMigrationLine& line) {
    return std::string("  {\"fate\": ") + JsonString(MigrationFateKey(line.fate)) +
           ", \"name\": " + JsonString(line.strNewName) +
           ", \"oldName\": " + JsonString(line.strOldName) +
           ", \"old\": " + JsonString(line.strOldValue) +
           ", \"new\": " + JsonString(line.strNewValue) +
           ", \"note\": " + JsonString(line.strNote) +
           ", \"forced\": " + (line.bForced ? "true" : "false") + "}";
}

} // namespace

std::string MigrationReportText(const CMigration& migration, bool bJson) {
    std::string text =
        bJson ? "[\n" : Tr("Ergebnis\tName\tAlter Name\tWert alt\tWert neu\tHinweis\n");
    bool bFirst = true;
    for (const MigrationFate fate : kFates)
        for (const CMigrationLine& line : migration.lines) {
            if (line.fate != fate)
                continue;
            if (!bJson) {
                text += TextLine(line);
                continue;
            }
            text += (bFirst ? "" : ",\n") + JsonLine(line);
            bFirst = false;
        }
    if (bJson)
        text += bFirst ? "]\n" : "\n]\n";
    return text;
}

std::string MigrationSummaryText(const CMigration& migration) {
    std::string text;
    for (const MigrationFate fate : kFates) {
        std::size_t nCount = 0;
        for (const CMigrationLine& line : migration.lines)
            nCount += line.fate == fate ? 1 : 0;
        if (nCount == 0)
            continue;
        text += (text.empty() ? "" : ", ") + std::to_string(nCount) + " " + MigrationFateText(fate);
    }
    return text.empty() ? Tr("keine Variablen") : text;
}
