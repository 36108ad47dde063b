#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

// Controls of a form view by their ids, and input as a user gives it.

inline QLineEdit* Field(const CQuarnelstoneView& view, int nId) {
    return qobject_cast<QLineEdit*>(view.FindControl(nId));
}

// The text of any cell, editable or not.
inline QString CellText(const CQuarnelstoneView& view, int nRow, int nColumn) {
    return view.FindControl(RowCellId(nRow, nColumn))->property("text").toString();
}

inline QLineEdit* Cell(const CQuarnelstoneView& view, int nRow, int nColumn) {
    return qobject_cast<QLineEdit*>(view.FindControl(RowCellId(nRow, nColumn)));
}

inline QAbstractButton* Button(const CQuarnelstoneView& view, int nId) {
    return qobject_cast<QAbstractButton*>(view.FindControl(nId));
}

inline QAbstractButton* RecordLengthRadio(const CQuarnelstoneView& view, int nExponent) {
    return Button(view, kFirstRecordLengthId + nExponent);
}

inline QAbstractButton* CellButton(const CQuarnelstoneView& view, int nRow, int nColumn) {
    return Button(view, RowCellId(nRow, nColumn));
}

inline QPlainTextEdit* HexPane(const CQuarnelstoneView& view) {
    return qobject_cast<QPlainTextEdit*>(view.FindControl(kHexPaneId));
}

inline std::string PaneText(const CQuarnelstoneView& view) {
    return HexPane(view)->toPlainText().toStdString();
}

// The document's HEX text as the pane shows it, one line per record.
inline std::string DocumentHexLines(const CQuarnelstoneDoc& document) {
    std::string text = document.HexText();
    std::erase(text, '\r');
    return text;
}

// Replaces the whole text as a user would: select it, then type each character.
inline void TypeInto(QLineEdit* pEdit, const QString& text) {
    pEdit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(pEdit, Qt::Key_Backspace);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype nLength = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, pEdit, Qt::Key_unknown, text.mid(i, nLength),
                            Qt::NoModifier);
        i += nLength - 1;
    }
}

inline void Click(QAbstractButton* pButton) {
    QTest::mouseClick(pButton, Qt::LeftButton);
}
