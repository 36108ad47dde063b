/*
 * Walks the help text tables and sets each text, translated, on the control with the matching
 * number. The form itself gets its text first, then the single fields, then the row cells column
 * by column.
 */
#include "app/WhatsThis.h"

#include <QCoreApplication>
#include <QWidget>

#include "res/WhatsThisTexts.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// A text of the tables, each a whole literal, in the program's language.
QString Translated(std::string_view text) {
    return QCoreApplication::translate("WhatsThis", text.data());
}

} // namespace

// The loop below indexes the table by column, so a column added without a text stops the build.
static_assert(std::size(kRowColumnWhatsThis) == kRowColumns);

void ApplyWhatsThisTexts(CQuarnelstoneView& view) {
    view.setWhatsThis(QCoreApplication::translate(
        "WhatsThis",
        "<b>Formular</b><br>Oben der HEX-Text, darunter Größe, Startadresse und Zeilenlänge, "
        "dann 32 Variablenzeilen, eine je Adresse."));
    for (const WhatsThisEntry& entry : kFormWhatsThis)
        if (QWidget* pControl = view.FindControl(entry.nId))
            pControl->setWhatsThis(Translated(entry.text));
    // All cells of a column share one text, translated once before the rows are visited; a cell
    // that is not found is skipped.
    for (int nColumn = 0; nColumn < kRowColumns; ++nColumn) {
        const QString text = Translated(kRowColumnWhatsThis[nColumn]);
        for (int nRow = 0; nRow < kRowsPerPage; ++nRow)
            if (QWidget* pCell = view.FindControl(RowCellId(nRow, nColumn)))
                pCell->setWhatsThis(text);
    }
}
