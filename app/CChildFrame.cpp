#include "app/CChildFrame.h"

#include <QCloseEvent>
#include <QIcon>

#include "app/CDynamicSplitter.h"
#include "app/Resources.h"
#include "app/WhatsThis.h"
#include "document/CQuarnelstoneDoc.h"
#include "view/CQuarnelstoneView.h"

CChildFrame::CChildFrame(CQuarnelstoneDoc& document, CloseGuard canClose, YesNoQuestion askYesNo)
    : m_document(document), m_askYesNo(std::move(askYesNo)), m_canClose(std::move(canClose)) {
    LoadResources();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(DocumentIcon());
    m_pSplitter = new CDynamicSplitter([this](QWidget* pParent) { return CreatePane(pParent); });
    setWidget(m_pSplitter);
}

CChildFrame::~CChildFrame() {
    // The views leave the document first: QWidget announces its end through
    // QObject::destroyed before it deletes its children, and whoever keeps the document
    // may let it go then.
    delete m_pSplitter;
    m_pSplitter = nullptr;
}

QWidget* CChildFrame::CreatePane(QWidget* pParent) {
    auto* pView = new CQuarnelstoneView(m_document, pParent);
    pView->SetYesNoQuestion(m_askYesNo);
    connect(pView, &CQuarnelstoneView::filesDropped, this, &CChildFrame::filesDropped);
    pView->OnInitialUpdate();
    ApplyWhatsThisTexts(*pView);
    return pView;
}

void CChildFrame::FocusFirstVariable() {
    if (auto* pView = qobject_cast<CQuarnelstoneView*>(m_pSplitter->Pane(0, 0)))
        pView->FocusAddress(0, kColDez);
}

void CChildFrame::ResizeToFit(QSize room) {
    if (isMaximized())
        return;
    const QSize decoration = size() - widget()->size();
    const QSize wanted = m_pSplitter->sizeHint() + decoration.expandedTo(QSize(0, 0));
    const QSize bounded = wanted.boundedTo(room - QSize(pos().x(), pos().y()));
    resize(bounded.expandedTo(QSize(200, 150)));
}

void CChildFrame::closeEvent(QCloseEvent* pEvent) {
    if (!m_canClose || m_canClose(*this))
        QMdiSubWindow::closeEvent(pEvent);
    else
        pEvent->ignore();
}
