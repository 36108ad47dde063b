#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include "document/DocumentState.h"

class CQuarnelstoneDoc;
class QWidget;

// The undo history of one document. Every change to a document ends in UpdateAllViews;
// the history hears each one, compares the document with the state it saw last and
// records the difference as one step. A step holds the whole state before and after:
// a few dozen KiB per step buy an undo that restores bytes, format and settings
// exactly, whatever changed them.
//
// The keystrokes of one visit to one cell or field make one step; the step closes when
// the focus leaves it. The modified flag follows the history: it is set exactly while
// the image or the writer settings differ from the state last saved.
class CDocumentHistory : public QObject {
    Q_OBJECT
public:
    // At most this many steps are kept; the oldest go first.
    static constexpr int kUndoLimit = 200;

    // Takes the document's present state as the saved one.
    explicit CDocumentHistory(CQuarnelstoneDoc& document, QObject* pParent = nullptr);
    ~CDocumentHistory() override;

    QUndoStack& Stack() { return m_stack; }
    const QUndoStack& Stack() const { return m_stack; }

    // The document was written to its file: this state is the one without "*".
    void SetSaved();

    // Runs a command that changes the document as one step of its own, never merged
    // with the typing in the cell that has the focus.
    void RunCommand(const std::function<void()>& command);

    // Ends the step the typing goes into; the next keystroke starts a new one.
    void CloseStep();

signals:
    // The steps, their names or the modified flag changed.
    void changed();

private:
    friend class CStateCommand;
    using StatePtr = std::shared_ptr<const CDocumentState>;

    void OnDocumentUpdated();
    void Apply(const StatePtr& pState);
    void UpdateModifiedFlag();
    static QWidget* TypingTarget();
    // The address of the row a cell shows, or -1 for a field: the cells stay where they
    // are when the page moves, the variable they edit does not.
    static long EditedAddress(const QWidget* pEditor);

    CQuarnelstoneDoc& m_document;
    QUndoStack m_stack;
    StatePtr m_pCurrent;
    StatePtr m_pSaved;
    // The field or cell whose typing the top step collects, and that step's number.
    QPointer<QWidget> m_pOpenEditor;
    long m_nOpenAddress = -1;
    int m_nOpenStep = 0;
    int m_nNextStep = 1;
    bool m_bInCommand = false;
};
