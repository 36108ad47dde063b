#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;

// Watches the text controls of a form for drops. Files dragged onto any of them are
// handed on to be opened, as a drop on the main window opens them; a drop never
// becomes a control's text, not even the text that file managers send along with the
// files' addresses.
class CFileDropFilter final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The local files a drag carries, empty when it carries none.
    static QStringList LocalFiles(const QMimeData* pData);

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
};
