#include "app/CPositionPane.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "app/CStatusField.h"
#include "rows/ShownText.h"
#include "view/CQuarnelstoneView.h"

namespace {

// The pane keeps this many pixels for the place in a narrow window.
constexpr int kNarrowestPane = 200;
// A place longer than this (a firmware's full name may be megabytes long) is cut before
// the field lays it out; a shorter one the field itself cuts where the room ends.
constexpr qsizetype kLongestLaidOutPlace = 500;

const char* const kFieldDescription = "quarnelstoneFieldDescription";

QLabel* NewField(QStatusBar& statusBar, const QString& strObjectName,
                 const QString& strDescription) {
    QLabel* pLabel = new CStatusField(&statusBar);
    pLabel->setObjectName(strObjectName);
    // A screen reader hears the place itself as the field's name, and is told when it
    // changes; what the field is goes into the description.
    pLabel->setAccessibleDescription(strDescription);
    pLabel->setProperty(kFieldDescription, strDescription);
    pLabel->hide();
    statusBar.addPermanentWidget(pLabel);
    return pLabel;
}

void Show(QLabel& label, const QString& strText) {
    QString strShown = strText;
    if (strText.size() > kLongestLaidOutPlace) {
        const QWidget* pBar = label.parentWidget();
        strShown =
            ElidedText(strText, label.fontMetrics(), std::max(pBar->width() / 2, kNarrowestPane));
    }
    if (label.text() != strShown) {
        label.setText(strShown);
        label.setAccessibleName(strShown);
    }
    // What was cut before the field saw it stays whole in the tooltip and, for a screen
    // reader, in the description.
    const bool bCut = strShown != strText;
    const QString strToolTip = bCut ? PlainToolTip(strText) : QString();
    if (label.toolTip() != strToolTip)
        label.setToolTip(strToolTip);
    const QString strDescription =
        bCut ? VisibleText(strText) : label.property(kFieldDescription).toString();
    if (label.accessibleDescription() != strDescription)
        label.setAccessibleDescription(strDescription);
    label.setVisible(!strText.isEmpty());
}

} // namespace

CPositionPane::CPositionPane(QStatusBar& statusBar, ActiveView activeView)
    : QObject(&statusBar), m_activeView(std::move(activeView)) {
    m_pPosition = NewField(statusBar, QStringLiteral("PositionPane"), tr("Position"));
    connect(qApp, &QApplication::focusChanged, this, &CPositionPane::Update);
}

void CPositionPane::Update() {
    // Asked for afresh, so a signal from a view that is no longer active still shows the active
    // one's place.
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
