/*
 * Copies help texts from constant tables onto the widgets of a view, found by control id, so the
 * controls must exist before the call. Ids without a control are passed over.
 */
#include "app/WhatsThis.h"

#include <QWidget>

#include "res/WhatsThisTexts.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The column loop below indexes the table by column number; a missing text would be read past its
// end.
static_assert(std::size(kRowColumnWhatsThis) == kRowColumns);

void ApplyWhatsThisTexts(CQuarnelstoneView& view) {
    view.setWhatsThis(QStringLiteral(
        "<b>Formular</b><br>Oben der HEX-Text, darunter Größe, Startadresse und Zeilenlänge, "
        "dann 32 Variablenzeilen, eine je Adresse."));
    for (const WhatsThisEntry& entry : kFormWhatsThis)
        if (QWidget* pControl = view.FindControl(entry.nId))
            pControl->setWhatsThis(FromView(entry.text));
    for (int nColumn = 0; nColumn < kRowColumns; ++nColumn) {
        const QString text = FromView(kRowColumnWhatsThis[nColumn]);
        for (int nRow = 0; nRow < kRowsPerPage; ++nRow)
            if (QWidget* pCell = view.FindControl(RowCellId(nRow, nColumn)))
                pCell->setWhatsThis(text);
    }
}
