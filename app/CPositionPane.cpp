#include "app/CPositionPane.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "view/CQuarnelstoneView.h"

namespace {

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
    if (label.text() != strText)
        label.setText(strText);
    label.setVisible(!strText.isEmpty());
}

} // namespace

CPositionPane::CPositionPane(QStatusBar& statusBar, ActiveView activeView)
    : QObject(&statusBar), m_activeView(std::move(activeView)) {
    m_pPosition = NewField(statusBar, QStringLiteral("PositionPane"), QStringLiteral("Position"));
    m_pFormat = NewField(statusBar, QStringLiteral("FormatPane"), QStringLiteral("Format-Datei"));
    connect(qApp, &QApplication::focusChanged, this, &CPositionPane::Update);
}

void CPositionPane::Update() {
    CQuarnelstoneView* pView = m_activeView();
    if (!pView) {
        Show(*m_pPosition, {});
        Show(*m_pFormat, {});
        return;
    }
    // Paging, a new name or type change the place without a change of focus.
    connect(pView, &CQuarnelstoneView::positionChanged, this, &CPositionPane::Update,
            Qt::UniqueConnection);
    Show(*m_pPosition, pView->PositionText());
    const QString strPath =
        QFile::decodeName(QByteArray::fromStdString(pView->GetDocument().FormatPathName()));
    const QString strName = QFileInfo(strPath).fileName();
    Show(*m_pFormat, strName.isEmpty() ? QString() : QStringLiteral("Format: %1").arg(strName));
    m_pFormat->setToolTip(strPath);
}
