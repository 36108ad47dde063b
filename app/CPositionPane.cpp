#include "app/CPositionPane.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "rows/ShownText.h"
#include "view/CQuarnelstoneView.h"

namespace {

// The pane keeps this many pixels for the place in a narrow window.
constexpr int kNarrowestPane = 200;

QLabel* NewField(QStatusBar& statusBar, const QString& strObjectName,
                 const QString& strAccessible) {
    auto* pLabel = new QLabel(&statusBar);
    pLabel->setObjectName(strObjectName);
    // Names and paths come from files: plain text only.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAccessibleName(strAccessible);
    pLabel->hide();
    statusBar.addPermanentWidget(pLabel);
    return pLabel;
}

void Show(QLabel& label, const QString& strText) {
    // A firmware's full name may be megabytes long: the pane shows what fits into half
    // the status bar, its tooltip and a screen reader all of it.
    const QWidget* pBar = label.parentWidget();
    const QString strShown =
        ElidedText(strText, label.fontMetrics(), std::max(pBar->width() / 2, kNarrowestPane));
    if (label.text() != strShown)
        label.setText(strShown);
    SetPlainToolTip(label, strShown == strText ? QString() : strText);
    label.setVisible(!strText.isEmpty());
}

} // namespace

CPositionPane::CPositionPane(QStatusBar& statusBar, ActiveView activeView)
    : QObject(&statusBar), m_activeView(std::move(activeView)) {
    m_pPosition = NewField(statusBar, QStringLiteral("PositionPane"), QStringLiteral("Position"));
    connect(qApp, &QApplication::focusChanged, this, &CPositionPane::Update);
}

void CPositionPane::Update() {
    CQuarnelstoneView* pView = m_activeView();
    if (!pView) {
        Show(*m_pPosition, {});
        return;
    }
    // Paging, a new name or type change the place without a change of focus.
    connect(pView, &CQuarnelstoneView::positionChanged, this, &CPositionPane::Update,
            Qt::UniqueConnection);
    Show(*m_pPosition, pView->PositionText());
}
