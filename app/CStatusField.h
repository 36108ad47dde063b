#pragma once

#include <QLabel>

// A field of the status bar that gives way in a narrow window: its text is cut with
// "…" where the room ends, instead of the window growing past the screen or the field
// being clipped. The whole text stays its accessible name, set by whoever sets it, and
// shows in the tooltip while it is cut unless the field has a tooltip of its own.
class CStatusField final : public QLabel {
    Q_OBJECT
public:
    explicit CStatusField(QWidget* pParent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    QString ShownText() const;
};
