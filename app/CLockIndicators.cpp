/*
 * Keeps three status bar panes in step with the lock keys. An event filter on the application
 * notices lock key events and changes of the application's state, and Refresh then asks the reader
 * for the present state rather than deriving it from the event. The panes are children of the
 * status bar, as this object is.
 */
#include "app/CLockIndicators.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "app/StringTable.h"

namespace {

constexpr int kIndicatorIds[3] = {ResourceId::kIndicatorCaps, ResourceId::kIndicatorNum,
                                  ResourceId::kIndicatorScroll};

} // namespace

CLockIndicators::CLockIndicators(QStatusBar& statusBar, Reader reader)
    : QObject(&statusBar), m_reader(std::move(reader)) {
    for (int i = 0; i < 3; ++i) {
        auto* pPane = new QLabel(&statusBar);
        const QString strText = LoadString(kIndicatorIds[i]);
        pPane->setObjectName(strText);
        pPane->setAlignment(Qt::AlignCenter);
        pPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Measured with the full text, so an empty pane remains as wide as a filled one.
        pPane->setMinimumWidth(pPane->fontMetrics().horizontalAdvance(strText) + 12);
        statusBar.addPermanentWidget(pPane);
        m_panes[i] = pPane;
    }
    qApp->installEventFilter(this);
    Refresh();
}

void CLockIndicators::Refresh() {
    // Without a reader, or when it gives no state, all three keys are shown as off.
    const std::optional<LockKeys> keys = m_reader ? m_reader() : std::nullopt;
    const bool bOn[3] = {keys && keys->bCaps, keys && keys->bNum, keys && keys->bScroll};
    for (int i = 0; i < 3; ++i) {
        const QString strKey = LoadString(kIndicatorIds[i]);
        m_panes[i]->setText(bOn[i] ? strKey : QString());
        // An empty pane still tells a screen reader which key it stands for.
        const QString strName = bOn[i] ? strKey : tr("%1 aus").arg(strKey);
        // Setting an accessible name notifies assistive technology, so an unchanged one is not set
        // again.
        if (m_panes[i]->accessibleName() != strName)
            m_panes[i]->setAccessibleName(strName);
    }
}

// Only observes: each event is passed on. One key press may come by here several times on its way
// through the widgets, which merely repeats the refresh.
bool CLockIndicators::eventFilter(QObject* pWatched, QEvent* pEvent) {
    const QEvent::Type type = pEvent->type();
    if (pWatched == qApp && type == QEvent::ApplicationStateChange)
        Refresh();
    else if (type == QEvent::KeyRelease || type == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_CapsLock || nKey == Qt::Key_NumLock || nKey == Qt::Key_ScrollLock)
            // The server switches the light after the key event; look once it has.
            QTimer::singleShot(0, this, &CLockIndicators::Refresh);
    }
    return QObject::eventFilter(pWatched, pEvent);
}
