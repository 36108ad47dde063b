/*
 * Moves the document's variable values out to a CSV or JSON file and back in, with the dialogs for
 * choosing files and telling the outcome. Export is one pass from text to file. Import reads and
 * parses the whole file first, then tries the values one by one on a copy of the image, hands that
 * copy to the document in one call and reports what happened. A cancelled file dialog ends either
 * command silently.
 */
#include "app/ValueCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "app/CUserDialogs.h"
#include "app/FormatCommands.h"
#include "cli/CliLayout.h"
#include "cli/CliStoreValues.h"
#include "cli/CliValueFiles.h"
#include "codec/LayoutValueText.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/ValueFile.h"
#include "platform/FileIo.h"
#include "rows/ShownText.h"

namespace {

const QString kCsvFilter = QCoreApplication::translate("ValueCommands", "CSV-Dateien (*.csv)");
const QString kJsonFilter = QCoreApplication::translate("ValueCommands", "JSON-Dateien (*.json)");

// Takes what follows the last slash, so "/tmp/a.csv" is shown as "a.csv".
QString FileName(const QString& strPath) {
    return VisibleText(strPath.section(QLatin1Char('/'), -1));
}

// The value as text, read from the given image and not from the document, so that ImportValues can
// compare its working copy before and after a store.
std::string ValueOf(const CVariable& variable, const CEepromImage& image) {
    return LayoutValueText(variable.entry, ConstVariableBytes(image).subspan(variable.Address()));
}

} // namespace

void ExportValues(const CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = QCoreApplication::translate("ValueCommands", "Werte exportieren");
    options.strFolder = DocumentFolder(document);
    options.filters = {kCsvFilter, kJsonFilter};
    options.strDefaultSuffix = QStringLiteral("csv");
    // The title is held as file name bytes, so it is decoded to a QString here; the chosen path is
    // encoded back before writing.
    options.strProposedName =
        QFile::decodeName(QByteArray::fromStdString(document.GetTitle())) + QStringLiteral(".csv");
    const std::optional<QString> path = dialogs.GetSaveFileName(options);
    if (!path)
        return;
    // The ending of the path decides, not the filter picked in the dialog: "x.JSON" is written as
    // JSON, any other ending as CSV.
    const bool bJson = path->endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
    const std::string strText = bJson ? VarsText(document.Variables(), document.Image(), true)
                                      : VarsCsvText(document.Variables(), document.Image());
    const std::string strPath = QFile::encodeName(*path).toStdString();
    if (const FileResult written = WriteFileAtomically(strPath, strText); !written.bOk)
        dialogs.ShowError(
            QCoreApplication::translate("ValueCommands", "„%1“ lässt sich nicht schreiben: %2")
                .arg(VisibleText(*path), QString::fromStdString(written.strReason)));
}

void ImportValues(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = QCoreApplication::translate("ValueCommands", "Werte importieren");
    options.strFolder = DocumentFolder(document);
    options.filters = {QCoreApplication::translate("ValueCommands", "Werte (*.csv *.json)"),
                       kCsvFilter, kJsonFilter,
                       QCoreApplication::translate("ValueCommands", "Alle Dateien (*)")};
    options.bMustExist = true;
    const std::optional<QString> path = dialogs.GetOpenFileName(options);
    if (!path)
        return;
    const std::string strPath = QFile::encodeName(*path).toStdString();
    // kMaxValueFileBytes bounds what is read into memory; a read that fails ends the import before
    // the document is touched.
    const FileReadResult read = ReadRegularFile(strPath, kMaxValueFileBytes);
    if (!read.bOk) {
        dialogs.ShowError(
            QCoreApplication::translate("ValueCommands", "„%1“ lässt sich nicht lesen: %2")
                .arg(VisibleText(*path), QString::fromStdString(read.strReason)));
        return;
    }
    // A parse error refuses the whole file, unlike a single bad value further down, which costs
    // that value alone.
    const CValueFileResult parsed = ParseValueFile(read.data);
    if (!parsed.bOk) {
        dialogs.ShowError(
            QCoreApplication::translate("ValueCommands", "„%1“: %2; nichts übernommen")
                .arg(VisibleText(*path), QString::fromStdString(parsed.strReason)));
        return;
    }

    // Each value on its own, so that one refused leaves the others to be taken; all of
    // them change the document as one step.
    CEepromImage image = document.Image();
    // The loop stores into the local image, so each value is applied on top of those taken before
    // it, while the document keeps its old bytes until SetBytes.
    const CVariableList& variables = document.Variables();
    QStringList changed;
    QStringList refused;
    for (const CNamedValue& value : parsed.values) {
        const QString strWhere = QString::fromStdString(value.strWhere);
        // Checks the name and value text first; a failure is listed with its place in the file and
        // the loop goes on.
        const CCliResult<CAssignment> assignment = MakeAssignment(value.strName, value.strValue);
        if (!assignment) {
            refused.append(strWhere + QStringLiteral(": ") +
                           QString::fromStdString(assignment.Error().strMessage));
            continue;
        }
        // A checksum is listed in the file as vars lists it; it is computed, not taken,
        // and follows the other values.
        if (const CVariable* pTarget = FindLayoutTarget(variables, *assignment);
            pTarget && pTarget->entry.IsChecksum())
            continue;
        // May be null even for an assignment that is then stored; there is no old value to show in
        // that case.
        const CVariable* pVariable = variables.FindByName(value.strName);
        const std::string strBefore = pVariable ? ValueOf(*pVariable, image) : std::string();
        // The span holds this one assignment, so a refusal concerns it alone and not the values
        // around it.
        const CStoreResult stored =
            StoreAssignments(document.FormatTable(), variables, std::span(&*assignment, 1), image);
        if (stored.refusal) {
            refused.append(strWhere + QStringLiteral(": ") +
                           QString::fromStdString(stored.refusal->strMessage));
            continue;
        }
        // Compares the value texts, not the fact of a store: a variable at 5 that is given 5 is
        // not listed, given 7 it appears as "name: 5 → 7". If the file names it again with 9, a
        // second line "name: 7 → 9" follows. Filling all three places in one arg() call keeps a
        // "%2" inside a name or value from being taken for a place. Without a variable the name
        // stands alone.
        if (pVariable && ValueOf(*pVariable, image) != strBefore)
            changed.append(QCoreApplication::translate("ValueCommands", "%1: %2 → %3")
                               .arg(QString::fromStdString(value.strName),
                                    QString::fromStdString(strBefore),
                                    QString::fromStdString(ValueOf(*pVariable, image))));
        else if (!pVariable)
            changed.append(QString::fromStdString(value.strName));
    }
    // One call with the whole image from address 0 is what makes the import a single undo step; a
    // call per value would split it.
    document.SetBytes(0, image);

    // The first part also says that nothing changed when every value was refused, skipped as a
    // checksum or equal to the old one. Refusals follow under their own count.
    QString strReport =
        changed.isEmpty()
            ? QCoreApplication::translate("ValueCommands", "Kein Wert geändert.\n")
            : QCoreApplication::translate("ValueCommands", "Geändert (%1):\n").arg(changed.size()) +
                  changed.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!refused.isEmpty())
        strReport += QCoreApplication::translate("ValueCommands", "\nAbgelehnt (%1):\n")
                         .arg(refused.size()) +
                     refused.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // The report's own line breaks separate its entries, so VisibleText is told to keep them.
    dialogs.ShowReport(
        QCoreApplication::translate("ValueCommands", "Werte importieren: %1").arg(FileName(*path)),
        VisibleText(strReport, LineEnds::Kept));
}
