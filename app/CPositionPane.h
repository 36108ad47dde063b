#pragma once

#include <functional>

#include <QObject>

class CQuarnelstoneView;
class QLabel;
class QStatusBar;

// A lasting field of the status bar: where the user is (the focused row's address, name
// and type). The main frame's format field beside it names the format file.
class CPositionPane final : public QObject {
    Q_OBJECT
public:
    using ActiveView = std::function<CQuarnelstoneView*()>;

    CPositionPane(QStatusBar& statusBar, ActiveView activeView);

    QLabel& PositionLabel() const { return *m_pPosition; }

public slots:
    // Shows the active view's place; nothing without a document window.
    void Update();

private:
    ActiveView m_activeView;
    QLabel* m_pPosition = nullptr;
};
