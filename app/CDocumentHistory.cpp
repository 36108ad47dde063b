#include "app/CDocumentHistory.h"

#include <utility>

#include <QApplication>
#include <QLineEdit>
#include <QUndoCommand>

#include "codec/ChangeDescription.h"
#include "document/CQuarnelstoneDoc.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

// One step: the document's state before and after it.
class CStateCommand final : public QUndoCommand {
public:
    // Steps of typing share an id, so the stack offers each keystroke to the step on top.
    static constexpr int kTypingId = 1;

    CStateCommand(CDocumentHistory& history, CDocumentHistory::StatePtr pBefore,
                  CDocumentHistory::StatePtr pAfter, QWidget* pEditor, int nStep)
        : m_history(history), m_pBefore(std::move(pBefore)), m_pAfter(std::move(pAfter)),
          m_pEditor(pEditor), m_nStep(nStep) {
        Name();
    }

    int id() const override { return m_pEditor ? kTypingId : -1; }

    bool mergeWith(const QUndoCommand* pOther) override {
        const auto* pNext = static_cast<const CStateCommand*>(pOther);
        if (m_nStep != m_history.m_nOpenStep || pNext->m_pEditor != m_pEditor)
            return false;
        m_pAfter = pNext->m_pAfter;
        Name();
        // Typed back to where the visit began: nothing is left to undo.
        setObsolete(*m_pAfter == *m_pBefore);
        return true;
    }

    void undo() override { m_history.Apply(m_pBefore); }

    void redo() override {
        // The stack calls this on the push as well, when the change is already made.
        if (m_bDone)
            m_history.Apply(m_pAfter);
        m_bDone = true;
    }

private:
    void Name() { setText(QString::fromStdString(DescribeChange(*m_pBefore, *m_pAfter))); }

    CDocumentHistory& m_history;
    CDocumentHistory::StatePtr m_pBefore;
    CDocumentHistory::StatePtr m_pAfter;
    QWidget* m_pEditor; // compared, never used
    int m_nStep;
    bool m_bDone = false;
};

CDocumentHistory::CDocumentHistory(CQuarnelstoneDoc& document, QObject* pParent)
    : QObject(pParent), m_document(document),
      m_pCurrent(std::make_shared<const CDocumentState>(CaptureState(document))),
      m_pSaved(m_pCurrent) {
    m_stack.setUndoLimit(kUndoLimit);
    m_document.SetUpdateObserver([this](CView*, long) { OnDocumentUpdated(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* pOld, QWidget*) {
        if (pOld && pOld == m_pOpenEditor)
            CloseStep();
    });
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        UpdateModifiedFlag();
        emit changed();
    });
}

CDocumentHistory::~CDocumentHistory() {
    // The stack clears itself as it goes, after the states it would compare are gone.
    m_stack.disconnect(this);
    m_document.SetUpdateObserver({});
}

void CDocumentHistory::SetSaved() {
    CloseStep();
    m_pSaved = m_pCurrent;
    m_stack.setClean();
    UpdateModifiedFlag();
    emit changed();
}

void CDocumentHistory::RunCommand(const std::function<void()>& command) {
    CloseStep();
    const bool bOuter = !m_bInCommand;
    m_bInCommand = true;
    command();
    if (bOuter)
        m_bInCommand = false;
    CloseStep();
}

void CDocumentHistory::CloseStep() {
    m_pOpenEditor = nullptr;
    m_nOpenAddress = -1;
    m_nOpenStep = 0;
}

QWidget* CDocumentHistory::TypingTarget() {
    auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return pEdit && !pEdit->isReadOnly() ? pEdit : nullptr;
}

long CDocumentHistory::EditedAddress(const QWidget* pEditor) {
    bool bNumber = false;
    const int nId = pEditor ? pEditor->objectName().toInt(&bNumber) : 0;
    if (!bNumber || nId < kRowIdBase)
        return -1;
    for (const QWidget* p = pEditor->parentWidget(); p; p = p->parentWidget())
        if (const auto* pView = qobject_cast<const CQuarnelstoneView*>(p))
            return static_cast<long>(pView->TopAddress()) + (nId - kRowIdBase) % kRowsPerPage;
    return -1;
}

void CDocumentHistory::OnDocumentUpdated() {
    auto pNow = std::make_shared<const CDocumentState>(CaptureState(m_document));
    if (*pNow == *m_pCurrent) {
        // A view may still have marked the document for a change that came to nothing.
        UpdateModifiedFlag();
        return;
    }
    StatePtr pBefore = std::exchange(m_pCurrent, pNow);
    QWidget* pEditor = m_bInCommand ? nullptr : TypingTarget();
    const long nAddress = EditedAddress(pEditor);
    if (pEditor != m_pOpenEditor || nAddress != m_nOpenAddress)
        CloseStep();
    const int nStep = m_nNextStep++;
    const int nIndexBefore = m_stack.index();
    auto* pCommand = new CStateCommand(*this, std::move(pBefore), std::move(pNow), pEditor, nStep);
    m_stack.push(pCommand); // may merge it into the step on top and delete it
    if (m_stack.index() > 0 && m_stack.command(m_stack.index() - 1) == pCommand) {
        // A step of its own: typing goes on in it until the focus leaves the editor.
        m_pOpenEditor = pEditor;
        m_nOpenAddress = nAddress;
        m_nOpenStep = pEditor ? nStep : 0;
    } else if (m_stack.index() < nIndexBefore) {
        CloseStep(); // the typing undid itself and the step is gone
    }
    UpdateModifiedFlag();
}

void CDocumentHistory::Apply(const StatePtr& pState) {
    CloseStep();
    m_pCurrent = pState;
    RestoreState(m_document, *pState);
    // Every view shows the restored state, the cell or field in the focus included.
    m_document.UpdateAllViews(nullptr, CQuarnelstoneDoc::kHintFullRefresh);
    UpdateModifiedFlag();
}

void CDocumentHistory::UpdateModifiedFlag() {
    m_document.SetModifiedFlag(!SameFileContent(*m_pCurrent, *m_pSaved));
}
