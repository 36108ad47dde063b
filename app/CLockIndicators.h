#pragma once

#include <functional>
#include <optional>

#include <QObject>

#include "app/LockKeyState.h"

class QLabel;
class QStatusBar;

// The CAP, NUM and SCRL panes of the status bar. Each shows its text only while its
// lock key is on; the panes keep their width either way, so the bar does not jump.
// The state is read again after every key and whenever the program becomes active.
class CLockIndicators : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<LockKeys>()>;

    CLockIndicators(QStatusBar& statusBar, Reader reader);

    void Refresh();
    QLabel* Pane(int nIndex) const { return m_panes[nIndex]; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    Reader m_reader;
    QLabel* m_panes[3] = {};
};
