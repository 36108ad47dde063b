/*
 * Lets screen readers read value cells, which paint their text themselves and so give Qt's
 * standard widget interface nothing to report. Once the factory is installed, Qt calls it when an
 * interface for a cell is wanted, and then reaches the text functions through interface_cast. Each
 * answer is worked out from the cell at the time of the call, with no copy kept here. Character
 * positions repeat the cell's own margin and vertical centring, so a change to its painting has to
 * be made here too.
 */
#include "rows/CValueCellAccessible.h"

#include <QFontMetrics>

#include "rows/CValueCell.h"

namespace {

QAccessibleInterface* ValueCellFactory(const QString& strClassName, QObject* pObject) {
    // Qt offers the factory other class names as well; a null result passes the object on to the
    // next factory or to Qt's own.
    if (strClassName == QLatin1String("CValueCell"))
        if (auto* pCell = qobject_cast<CValueCell*>(pObject))
            return new CValueCellAccessible(pCell);
    return nullptr;
}

} // namespace

CValueCellAccessible::CValueCellAccessible(CValueCell* pCell)
    : QAccessibleWidget(pCell, QAccessible::EditableText) {}

void CValueCellAccessible::Install() {
    // The static's initialiser runs on the first call alone, so calling this before each new cell
    // does not register the factory again.
    static const bool bInstalled = [] {
        QAccessible::installFactory(ValueCellFactory);
        return true;
    }();
    (void)bInstalled;
}

const CValueCell* CValueCellAccessible::Cell() const {
    // The cast needs no check of the type because the constructor accepts nothing but a
    // CValueCell.
    return static_cast<const CValueCell*>(widget());
}

QString CValueCellAccessible::text(QAccessible::Text type) const {
    // The value has every digit, while the text interface below works on the shown, possibly
    // shortened text, so that offsets match what is on screen.
    if (type == QAccessible::Value)
        return Cell()->WholeText();
    return QAccessibleWidget::text(type);
}

QAccessible::State CValueCellAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    return state;
}

void* CValueCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast must come before the conversion to void*: with two base classes, the text interface
    // lies at another address than this object's start.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void CValueCellAccessible::selection(int, int* pStart, int* pEnd) const {
    *pStart = 0;
    *pEnd = 0;
}

QString CValueCellAccessible::text(int nStart, int nEnd) const {
    // nEnd is exclusive: from "1234", 1 to 3 gives "23".
    return Cell()->text().mid(nStart, nEnd - nStart);
}

int CValueCellAccessible::characterCount() const {
    return static_cast<int>(Cell()->text().size());
}

QRect CValueCellAccessible::characterRect(int nOffset) const {
    const QString text = Cell()->text();
    if (nOffset < 0 || nOffset >= text.size())
        return {};
    const QFontMetrics metrics(Cell()->font());
    // The left edge is the margin plus the width of the text before the character: with digits 7
    // pixels wide, offset 2 starts at 2 + 14 = 16.
    const int nLeft = kCellTextMargin + metrics.horizontalAdvance(text.left(nOffset));
    const int nTop = (Cell()->height() - metrics.height()) / 2;
    const QRect local(nLeft, nTop, metrics.horizontalAdvance(text.at(nOffset)), metrics.height());
    return QRect(Cell()->mapToGlobal(local.topLeft()), local.size());
}

int CValueCellAccessible::offsetAtPoint(const QPoint& point) const {
    const QString text = Cell()->text();
    const QFontMetrics metrics(Cell()->font());
    const int nX = Cell()->mapFromGlobal(point).x() - kCellTextMargin;
    // Finds the first character whose right edge lies beyond the point. With 7-pixel digits, nX =
    // 7 is not below 7 but is below 14, which gives offset 1. A point left of the text, past its
    // end or on an empty cell gives -1; the height is not looked at.
    for (int i = 0; i < text.size(); ++i)
        if (nX < metrics.horizontalAdvance(text.left(i + 1)))
            return nX < 0 ? -1 : i;
    return -1;
}

QString CValueCellAccessible::attributes(int nOffset, int* pStart, int* pEnd) const {
    *pStart = nOffset;
    *pEnd = nOffset;
    // No formatting to report, for an empty range at the offset asked about.
    return {};
}
