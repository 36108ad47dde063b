#include "app/CChildFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QSplitter>
#include <QTreeView>

#include "app/CComparePanel.h"
#include "app/CDynamicSplitter.h"
#include "app/Resources.h"
#include "app/WhatsThis.h"
#include "codec/RowColumn.h"
#include "document/CQuarnelstoneDoc.h"
#include "view/CQuarnelstoneView.h"

CChildFrame::CChildFrame(CQuarnelstoneDoc& document, CloseGuard canClose, YesNoQuestion askYesNo)
    : m_document(document), m_askYesNo(std::move(askYesNo)), m_canClose(std::move(canClose)) {
    LoadResources();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(DocumentIcon());
    m_pSplitter = new CDynamicSplitter([this](QWidget* pParent) { return CreatePane(pParent); });
    // A comparison stands beside the panes rather than in a window of its own: it
    // belongs to this document, F6 reaches it as one more pane, and it goes with the
    // window.
    m_pBeside = new QSplitter(Qt::Horizontal);
    m_pBeside->setChildrenCollapsible(false);
    m_pBeside->addWidget(m_pSplitter);
    setWidget(m_pBeside);
}

CChildFrame::~CChildFrame() {
    // The comparison leaves the document before the document may go.
    delete m_pComparison;
    m_pComparison = nullptr;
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
    // The difference is the title bar and borders, held at zero or more.
    const QSize decoration = size() - widget()->size();
    const QSize wanted = m_pSplitter->sizeHint() + decoration.expandedTo(QSize(0, 0));
    const QSize bounded = wanted.boundedTo(room - QSize(pos().x(), pos().y()));
    // The minimum comes last and so beats the room: at x = 700 in a room 800 wide, 100 remain, yet
    // the window becomes 200 wide.
    resize(bounded.expandedTo(QSize(200, 150)));
}

void CChildFrame::ShowComparison(CComparePanel* pPanel) {
    CloseComparison();
    m_pComparison = pPanel;
    m_pBeside->addWidget(pPanel);
    m_pBeside->setStretchFactor(0, 2);
    m_pBeside->setStretchFactor(1, 1);
    connect(pPanel, &CComparePanel::goToAddress, this, [this](std::uint32_t nAddress) {
        if (auto* pView = qobject_cast<CQuarnelstoneView*>(m_pSplitter->ActivePane()))
            pView->FocusAddress(nAddress, kColDez);
    });
    connect(pPanel, &CComparePanel::closeRequested, this, [this] {
        CloseComparison();
        FocusBackToPane();
    });
    pPanel->List().setFocus(Qt::OtherFocusReason);
    if (pPanel->List().model()->rowCount() > 0)
        pPanel->List().setCurrentIndex(pPanel->List().model()->index(0, 1));
}

void CChildFrame::CloseComparison() {
    if (!m_pComparison)
        return;
    // Later: the panel may be the one asking to be closed, from its own button.
    m_pComparison->hide();
    m_pComparison->setParent(nullptr);
    m_pComparison->deleteLater();
    m_pComparison = nullptr;
}

void CChildFrame::FocusBackToPane() {
    if (QWidget* pPane = m_pSplitter->ActivePane())
        m_pSplitter->ActivatePane(pPane);
}

void CChildFrame::ActivateNextPane(bool bForward) {
    if (!m_pComparison) {
        m_pSplitter->ActivateNextPane(bForward);
        return;
    }
    const QList<QWidget*> panes = m_pSplitter->Panes();
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus && m_pComparison->isAncestorOf(pFocus)) {
        // From the comparison to the first pane forward, the last one backward: the
        // splitter's next from the last is the first, its previous from the first the last.
        m_pSplitter->ActivatePane(bForward ? panes.constFirst() : panes.constLast());
        return;
    }
    const QWidget* pActive = m_pSplitter->ActivePane();
    const bool bAtEnd = bForward ? pActive == panes.constLast() : pActive == panes.constFirst();
    if (bAtEnd)
        m_pComparison->List().setFocus(Qt::TabFocusReason);
    else
        m_pSplitter->ActivateNextPane(bForward);
}

void CChildFrame::closeEvent(QCloseEvent* pEvent) {
    if (!m_canClose || m_canClose(*this))
        QMdiSubWindow::closeEvent(pEvent);
    else
        pEvent->ignore();
}
