#pragma once

#include <QGlyphRun>
#include <QString>
#include <QWidget>

class QMenu;

// A read-only cell of a variable row: a text in a one-pixel frame. A page change
// rewrites hundreds of these, so it is a plain widget, not a line edit with a cursor, an
// undo history and a text layout, and it sets its digits from a table of glyphs made
// once per font instead of shaping every number anew. The text can still be copied,
// with the context menu or the copy key.
class CValueCell final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit CValueCell(QWidget* pParent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The value the text shows, where the cell shows fewer digits of it than it has:
    // what a copy and a screen reader take. The text itself when not set or empty.
    QString WholeText() const { return m_wholeText.isEmpty() ? m_text : m_wholeText; }
    void SetWholeText(const QString& text) { m_wholeText = text; }

    QSize sizeHint() const override;
    // What the cell's context menu offers: the copy of its text.
    void AddMenuActions(QMenu& menu);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void CopyText() const;
    void LayOutText();

    QString m_text;
    QString m_wholeText;
    const struct CDigitGlyphs* m_pDigitGlyphs = nullptr; // of the cell's font, shared
    QGlyphRun m_glyphs; // empty when the text needs the full text layout
    int m_nTextTop = 0;
    bool m_bLaidOut = false;
};

// Left margin of the text in every cell, the same as a line edit keeps.
inline constexpr int kCellTextMargin = 2;

// Fills rect with the cell's base colour inside a one-pixel frame of border.
class QPainter;
void PaintCellFrame(QPainter& painter, const QRect& rect, const QBrush& base, const QColor& border);
