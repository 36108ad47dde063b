#include "app/CStatusField.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "rows/ShownText.h"

namespace {

// What a field keeps at the least: a few characters, enough to tell the fields apart.
constexpr int kFewestCharacters = 6;

} // namespace

CStatusField::CStatusField(QWidget* pParent) : QLabel(pParent) {
    // Texts come from files and layouts: plain text only.
    setTextFormat(Qt::PlainText);
}

QSize CStatusField::minimumSizeHint() const {
    const QSize natural = QLabel::minimumSizeHint();
    const int nMargins = 2 * (frameWidth() + margin());
    const int nNarrow = fontMetrics().horizontalAdvance(QLatin1Char('0')) * kFewestCharacters +
                        fontMetrics().horizontalAdvance(QStringLiteral("…")) + nMargins;
    return {std::min(natural.width(), nNarrow), natural.height()};
}

QString CStatusField::ShownText() const {
    const int nRoom = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideRight, nRoom);
}

void CStatusField::paintEvent(QPaintEvent* pEvent) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(pEvent);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

bool CStatusField::event(QEvent* pEvent) {
    // A cut text shows whole on pointing, where the field has no tooltip of its own.
    if (pEvent->type() == QEvent::ToolTip && toolTip().isEmpty() && ShownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), PlainToolTip(text()),
                           this);
        return true;
    }
    return QLabel::event(pEvent);
}
