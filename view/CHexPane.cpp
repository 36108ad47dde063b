#include "view/CHexPane.h"

#include <algorithm>
#include <vector>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The records of a HEX text without their line ends.
std::vector<std::string_view> HexLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t nStart = 0; nStart < text.size();) {
        std::size_t nEnd = std::min(text.find('\n', nStart), text.size());
        const std::size_t nNext = nEnd + 1;
        if (nEnd > nStart && text[nEnd - 1] == '\r')
            --nEnd;
        lines.push_back(text.substr(nStart, nEnd - nStart));
        nStart = nNext;
    }
    return lines;
}

// Rewriting only the changed lines keeps the pane from laying out all of its text
// again. False when the number of records differs: then the whole text is set.
bool ReplaceChangedLines(QPlainTextEdit* pPane, std::string_view shownText,
                         std::string_view newText) {
    const std::vector<std::string_view> shown = HexLines(shownText);
    const std::vector<std::string_view> lines = HexLines(newText);
    QTextDocument* pDocument = pPane->document();
    if (shown.size() != lines.size() || pDocument->blockCount() != static_cast<int>(lines.size()))
        return false;
    QTextCursor cursor(pDocument);
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (shown[i] == lines[i])
            continue;
        const QTextBlock block = pDocument->findBlockByNumber(static_cast<int>(i));
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(QLatin1String(lines[i].data(), static_cast<qsizetype>(lines[i].size())));
    }
    cursor.endEditBlock();
    return true;
}

} // namespace

CHexPane::CHexPane(QWidget* pParent) : QPlainTextEdit(pParent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // HEX lines have no spaces: a long record breaks where the pane ends.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A keyboard cursor lets Return lead from a line to its address, as a click does.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CHexPane::mouseReleaseEvent(QMouseEvent* pEvent) {
    QPlainTextEdit::mouseReleaseEvent(pEvent);
    // A drag that selected text is for copying, not for going anywhere.
    if (pEvent->button() == Qt::LeftButton && !textCursor().hasSelection())
        emit lineActivated(cursorForPosition(pEvent->position().toPoint()).block().text());
}

void CHexPane::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        emit lineActivated(textCursor().block().text());
        return;
    }
    QPlainTextEdit::keyPressEvent(pEvent);
}

int CHexPane::HeightForLines(int nMaxHeight) const {
    // The font is fixed-pitch: a record's length tells how many lines it wraps into,
    // without laying out a text the pane may not even show.
    const QFontMetrics metrics(font());
    const auto nDocumentMargin = static_cast<int>(document()->documentMargin());
    // Two pixels more than the lines and margins, or rounding may leave a scroll bar.
    const int nMargins = 2 * frameWidth() + 2 * nDocumentMargin + 2;
    const int nRoom = std::max(1, viewport()->width() - 2 * nDocumentMargin);
    const int nPerLine =
        std::max(1, nRoom / std::max(1, metrics.horizontalAdvance(QLatin1Char('0'))));
    int nHeight = nMargins;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const auto nLength = static_cast<int>(block.length()) - 1;
        nHeight += std::max(1, (nLength + nPerLine - 1) / nPerLine) * metrics.lineSpacing();
        if (nHeight >= nMaxHeight)
            return nMaxHeight;
    }
    return nHeight;
}

void CHexPane::ShowHexText(const std::string& text) {
    if (m_bShown && text == m_strShownText)
        return;
    if (!m_bShown || !ReplaceChangedLines(this, m_strShownText, text)) {
        // Keep the reader's place in the text when all of it is set anew.
        QScrollBar* pScroll = verticalScrollBar();
        const int nScrolled = pScroll->value();
        QString paneText;
        for (const std::string_view line : HexLines(text)) {
            if (!paneText.isEmpty())
                paneText += QLatin1Char('\n');
            paneText += QLatin1String(line.data(), static_cast<qsizetype>(line.size()));
        }
        setPlainText(paneText);
        pScroll->setValue(nScrolled);
    }
    m_strShownText = text;
    m_bShown = true;
}
