#pragma once

#include <functional>

#include <QObject>

class CQuarnelstoneView;
class QLabel;
class QStatusBar;

// Two lasting fields of the status bar: where the user is (the focused row's address,
// name and type) and the file the active document's format came from.
class CPositionPane final : public QObject {
    Q_OBJECT
public:
    using ActiveView = std::function<CQuarnelstoneView*()>;

    CPositionPane(QStatusBar& statusBar, ActiveView activeView);

    QLabel& PositionLabel() const { return *m_pPosition; }
    QLabel& FormatLabel() const { return *m_pFormat; }

public slots:
    // Shows the active view's place; nothing without a document window.
    void Update();

private:
    ActiveView m_activeView;
    QLabel* m_pPosition = nullptr;
    QLabel* m_pFormat = nullptr;
};
