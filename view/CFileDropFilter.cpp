/*
 * Takes drag and drop events before the watched widget handles them, putting moves and drops
 * through the same local-file test and sending accepted paths out by signal.
 */
#include "view/CFileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

QStringList CFileDropFilter::LocalFiles(const QMimeData* pData) {
    QStringList paths;
    if (pData == nullptr)
        return paths;
    // Other addresses are skipped: two files and a web link give two paths.
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

bool CFileDropFilter::eventFilter(QObject* /*pWatched*/, QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag enter is a drag move too.
        auto* pDrag = static_cast<QDragMoveEvent*>(pEvent);
        if (LocalFiles(pDrag->mimeData()).isEmpty())
            pDrag->ignore();
        else
            pDrag->acceptProposedAction();
        // Consumed even when ignored: passed on, the control's own handler could still accept the
        // drag for its text.
        return true;
    }
    case QEvent::Drop: {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        const QStringList paths = LocalFiles(pDrop->mimeData());
        if (paths.isEmpty()) {
            pDrop->ignore();
            return true;
        }
        pDrop->acceptProposedAction();
        emit filesDropped(paths);
        return true;
    }
    default:
        return false;
    }
}
