#include "view/CHexPane.h"

#include <algorithm>
#include <vector>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
