#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QUndoStack>

#include "document/DocumentChange.h"
#include "document/DocumentEdit.h"
#include "document/DocumentState.h"

class CQuarnelstoneDoc;

// The undo history of one document. It listens to the document, turns every change
// into the edit it made (only what changed, before and after) and records it as a
// step. Changes typed with the same key (the same visit to the same cell or field)
// go into one step; a change without a typing key is a step of its own.
//
// The modified flag follows the history: it is set exactly while the image or the
// writer settings differ from the state last saved.
class CDocumentHistory : public QObject, private CDocumentListener {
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
    // with the typing before or after it.
    void RunCommand(const std::function<void()>& command);
    // The same, with every change the command makes in one step of the given name
    // ("3 Werte aus factory.hex"), however many mutators it calls.
    void RunNamedCommand(const QString& strName, const std::function<void()>& command);

    // Ends the step the typing goes into; the next keystroke starts a new one.
    void CloseStep();

    // About what the steps hold in memory.
    std::size_t MemoryBytes() const;

signals:
    // The steps, their names or the modified flag changed.
    void changed();

private:
    friend class CEditCommand;

    void OnDocumentChanged(const CDocumentChange& change) override;
    void Apply(const CDocumentEdit& edit, bool bUndo);
    void UpdateModifiedFlag();

    CQuarnelstoneDoc& m_document;
    QUndoStack m_stack;
    CDocumentEditRecorder m_recorder;
    CDocumentState m_saved;
    // The key the typing on top of the stack was made with, and that step's number:
    // a change with the same key goes into it while it is open.
    CEditKey m_openKey;
    int m_nOpenStep = 0;
    int m_nNextStep = 1;
    bool m_bApplying = false;
    // While a named command runs: what it has changed so far.
    std::optional<CDocumentEdit> m_group;
};
