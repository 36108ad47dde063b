#include "app/CPositionPane.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "app/CStatusField.h"
#include "view/CQuarnelstoneView.h"

namespace {

QLabel* NewField(QStatusBar& statusBar, const QString& strObjectName,
                 const QString& strDescription) {
    QLabel* pLabel = new CStatusField(&statusBar);
    pLabel->setObjectName(strObjectName);
    // A screen reader hears the place itself as the field's name, and is told when it
    // changes; what the field is goes into the description.
    pLabel->setAccessibleDescription(strDescription);
    pLabel->hide();
    statusBar.addPermanentWidget(pLabel);
    return pLabel;
}

void Show(QLabel& label, const QString& strText) {
    if (label.text() != strText) {
        label.setText(strText);
        label.setAccessibleName(strText);
    }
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
