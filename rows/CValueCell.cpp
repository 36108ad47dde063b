#include "rows/CValueCell.h"

#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRawFont>

namespace {

// The characters value cells show: decimal and hexadecimal numbers, and the float texts
// "1.5e-7", "inf" and "nan".
const QString kTableCharacters = QStringLiteral("0123456789-ABCDEF.einaf");

} // namespace

// Glyph and advance of each table character in one font.
struct CDigitGlyphs {
    QRawFont rawFont;
    QList<quint32> indexes;
    QList<QPointF> advances;
};

namespace {

const CDigitGlyphs& DigitGlyphs(const QFont& font) {
    static QHash<QString, CDigitGlyphs> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end()) {
        CDigitGlyphs glyphs;
        glyphs.rawFont = QRawFont::fromFont(font);
        if (glyphs.rawFont.isValid()) {
            glyphs.indexes = glyphs.rawFont.glyphIndexesForString(kTableCharacters);
            glyphs.advances = glyphs.rawFont.advancesForGlyphIndexes(glyphs.indexes);
            // A font without one of the characters takes the general path.
            if (glyphs.indexes.size() != kTableCharacters.size() || glyphs.indexes.contains(0u))
                glyphs.rawFont = QRawFont();
        }
        it = cache.insert(key, glyphs);
    }
    return *it;
}

} // namespace

void PaintCellFrame(QPainter& painter, const QRect& rect, const QBrush& base,
                    const QColor& border) {
    // Plain colours take the painter's quickest path; a page change paints hundreds.
    painter.fillRect(rect, border);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), base.color());
}

CValueCell::CValueCell(QWidget* pParent) : QWidget(pParent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CValueCell::setText(const QString& text) {
    if (text == m_text)
        return;
    const QString oldText = std::exchange(m_text, text);
    m_bLaidOut = false;
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, oldText, m_text);
        QAccessible::updateAccessibility(&event);
    }
}

QSize CValueCell::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_text) + 2 * kCellTextMargin, fontMetrics().height()};
}

void CValueCell::LayOutText() {
    m_bLaidOut = true;
    m_glyphs = QGlyphRun();
    // Looking the font up costs more than setting the glyphs; a cell asks once.
    if (!m_pDigitGlyphs)
        m_pDigitGlyphs = &DigitGlyphs(font());
    const CDigitGlyphs& table = *m_pDigitGlyphs;
    if (!table.rawFont.isValid() || m_text.isEmpty())
        return;
    m_nTextTop = (height() - fontMetrics().height()) / 2;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(m_text.size());
    positions.reserve(m_text.size());
    QPointF position(0, table.rawFont.ascent());
    for (const QChar c : m_text) {
        const qsizetype i = kTableCharacters.indexOf(c);
        if (i < 0)
            return; // not a number: the general path lays it out
        indexes.append(table.indexes[i]);
        positions.append(position);
        position += table.advances[i];
    }
    m_glyphs.setRawFont(table.rawFont);
    m_glyphs.setGlyphIndexes(indexes);
    m_glyphs.setPositions(positions);
}

void CValueCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCellFrame(painter, rect(), palette().brush(QPalette::Base),
                   palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    if (m_text.isEmpty())
        return;
    if (!m_bLaidOut)
        LayOutText();
    painter.setPen(palette().color(QPalette::Text));
    if (!m_glyphs.isEmpty()) {
        // The widest value fits its cell, so the numbers need no clipping.
        painter.drawGlyphRun(QPointF(kCellTextMargin, m_nTextTop), m_glyphs);
    } else {
        painter.setClipRect(rect().adjusted(1, 1, -1, -1));
        painter.drawText(rect().adjusted(kCellTextMargin, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    }
}

void CValueCell::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::Copy)) {
        CopyText();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

void CValueCell::AddMenuActions(QMenu& menu) {
    menu.addAction(tr("&Kopieren"), this, &CValueCell::CopyText)->setEnabled(!m_text.isEmpty());
}

void CValueCell::contextMenuEvent(QContextMenuEvent* pEvent) {
    QMenu menu(this);
    AddMenuActions(menu);
    menu.exec(pEvent->globalPos());
}

void CValueCell::resizeEvent(QResizeEvent* pEvent) {
    m_bLaidOut = false;
    QWidget::resizeEvent(pEvent);
}

void CValueCell::changeEvent(QEvent* pEvent) {
    // Another font has other glyphs.
    if (pEvent->type() == QEvent::FontChange) {
        m_pDigitGlyphs = nullptr;
        m_bLaidOut = false;
    }
    QWidget::changeEvent(pEvent);
}

void CValueCell::CopyText() const {
    if (!m_text.isEmpty())
        QApplication::clipboard()->setText(WholeText());
}
