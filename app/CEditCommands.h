#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QObject>

class CDocumentHistory;
class CQuarnelstoneView;
class QLineEdit;
class QWidget;

// Undo, redo, cut, copy and paste on what has the focus in the active document window.
// Undo and redo act first within the text of the cell or field being typed in, as a
// line edit does, then on the document's history. Cut, copy and paste take the
// selection, or the whole text when nothing is selected. Copy also reads the painted
// value cells and the HEX pane. A selection of addresses is copied as hex text, and hex
// text is pasted as bytes onto it, or from the focused row's address or byte cell on.
class CEditCommands : public QObject {
    Q_OBJECT
public:
    // activeWindow: the active document window, or null; activeHistory: its document's
    // history, or null.
    CEditCommands(std::function<QWidget*()> activeWindow,
                  std::function<CDocumentHistory*()> activeHistory, QObject* pParent = nullptr);
    ~CEditCommands() override;

    bool CanUndo() const;
    bool CanRedo() const;
    QString UndoText() const; // name of the step an undo goes back over; empty for none
    QString RedoText() const;
    void Undo();
    void Redo();

    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const;
    void Cut();
    void Copy();
    void Paste();

signals:
    // The focus or the clipboard changed: what can be done may have changed.
    void stateChanged();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget* FocusTarget() const;      // a cell, field or the HEX pane, or null
    QLineEdit* EditableTarget() const; // a cell or field that takes text, or null
    // The view of the focused cell while it has a selection of bytes, or null.
    CQuarnelstoneView* SelectingView() const;
    // Where a paste writes bytes rather than text: the selection's first address, or the
    // focused row's; nothing where the paste goes into the text of a cell or field.
    std::optional<std::uint32_t> BytePasteAddress() const;
    void PasteBytes(CQuarnelstoneView& view, std::uint32_t nFirst);
    static QString WholeOrSelectedText(QWidget* pTarget);

    std::function<QWidget*()> m_activeWindow;
    std::function<CDocumentHistory*()> m_activeHistory;
};
