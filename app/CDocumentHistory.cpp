#include "app/CDocumentHistory.h"

#include <QUndoCommand>

#include "codec/ChangeDescription.h"
#include "document/CQuarnelstoneDoc.h"

// One step: what it changed, before and after.
class CEditCommand final : public QUndoCommand {
public:
    // Steps of typing share an id, so the stack offers each keystroke to the step on top.
    static constexpr int kTypingId = 1;

    CEditCommand(CDocumentHistory& history, CDocumentEdit edit, const CEditKey& key, int nStep,
                 QString strName = {})
        : m_history(history), m_edit(std::move(edit)), m_key(key), m_nStep(nStep),
          m_strName(std::move(strName)) {
        Name();
    }

    int id() const override { return m_key.IsTyping() ? kTypingId : -1; }

    bool mergeWith(const QUndoCommand* pOther) override {
        const auto* pNext = static_cast<const CEditCommand*>(pOther);
        if (m_nStep != m_history.m_nOpenStep || !(pNext->m_key == m_key))
            return false;
        m_edit.Merge(pNext->m_edit);
        Name();
        // Typed back to where the visit began: nothing is left to undo.
        setObsolete(m_edit.IsEmpty());
        return true;
    }

    void undo() override { m_history.Apply(m_edit, true); }

    void redo() override {
        // The stack calls this on the push as well, when the change is already made.
        if (m_bDone)
            m_history.Apply(m_edit, false);
        m_bDone = true;
    }

    std::size_t MemoryBytes() const { return sizeof(*this) + m_edit.MemoryBytes(); }

private:
    void Name() {
        setText(m_strName.isEmpty()
                    ? QString::fromStdString(DescribeEdit(m_edit, m_history.m_document.Variables()))
                    : m_strName);
    }

    CDocumentHistory& m_history;
    CDocumentEdit m_edit;
    CEditKey m_key;
    int m_nStep;
    QString m_strName; // given by the command; otherwise the step names what it changed
    bool m_bDone = false;
};

CDocumentHistory::CDocumentHistory(CQuarnelstoneDoc& document, QObject* pParent)
    : QObject(pParent), m_document(document), m_recorder(document), m_saved(m_recorder.State()) {
    m_stack.setUndoLimit(kUndoLimit);
    m_document.AddListener(this);
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        UpdateModifiedFlag();
        emit changed();
    });
}

CDocumentHistory::~CDocumentHistory() {
    m_stack.disconnect(this);
    m_document.RemoveListener(this);
}

void CDocumentHistory::SetSaved() {
    CloseStep();
    m_saved = m_recorder.State();
    m_stack.setClean();
    UpdateModifiedFlag();
    emit changed();
}

void CDocumentHistory::RunCommand(const std::function<void()>& command) {
    CloseStep();
    command();
    CloseStep();
}

void CDocumentHistory::RunNamedCommand(const QString& strName,
                                       const std::function<void()>& command) {
    CloseStep();
    m_group.emplace();
    command();
    CDocumentEdit edit = std::move(*m_group);
    m_group.reset();
    if (!edit.IsEmpty())
        m_stack.push(new CEditCommand(*this, std::move(edit), {}, m_nNextStep++, strName));
    CloseStep();
    UpdateModifiedFlag();
}

void CDocumentHistory::CloseStep() {
    m_openKey = {};
    m_nOpenStep = 0;
}

std::size_t CDocumentHistory::MemoryBytes() const {
    std::size_t nBytes = sizeof(*this);
    for (int i = 0; i < m_stack.count(); ++i)
        nBytes += static_cast<const CEditCommand*>(m_stack.command(i))->MemoryBytes();
    return nBytes;
}

void CDocumentHistory::OnDocumentChanged(const CDocumentChange& change) {
    CDocumentEdit edit = m_recorder.Record(change);
    if (m_bApplying)
        return; // an undo or redo of a step already recorded
    if (m_group) {
        m_group->Merge(edit);
        return;
    }
    if (edit.IsEmpty()) {
        UpdateModifiedFlag();
        return;
    }
    const CEditKey& key = change.origin.key;
    if (!key.IsTyping() || !(key == m_openKey))
        CloseStep();
    const int nStep = m_nNextStep++;
    const int nIndexBefore = m_stack.index();
    auto* pCommand = new CEditCommand(*this, std::move(edit), key, nStep);
    m_stack.push(pCommand); // may merge it into the step on top and delete it
    if (m_stack.index() > 0 && m_stack.command(m_stack.index() - 1) == pCommand) {
        // A step of its own: typing with the same key goes on in it.
        m_openKey = key;
        m_nOpenStep = key.IsTyping() ? nStep : 0;
    } else if (m_stack.index() < nIndexBefore) {
        CloseStep(); // the typing undid itself and the step is gone
    }
    UpdateModifiedFlag();
}

void CDocumentHistory::Apply(const CDocumentEdit& edit, bool bUndo) {
    CloseStep();
    m_bApplying = true;
    if (bUndo)
        edit.Undo(m_document);
    else
        edit.Redo(m_document);
    m_bApplying = false;
    UpdateModifiedFlag();
}

void CDocumentHistory::UpdateModifiedFlag() {
    m_document.SetModifiedFlag(!SameFileContent(m_recorder.State(), m_saved));
}
