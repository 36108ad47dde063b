#pragma once

#include <string>
#include <string_view>

#include <QPlainTextEdit>

// The read-only pane that shows a document's HEX text, one record per line, wrapped
// where the pane ends.
class CHexPane final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CHexPane(QWidget* pParent = nullptr);

    // Shows text. A keystroke in a row changes one or two records: only those lines
    // are rewritten, so the pane keeps its layout, its place and the user's selection.
    void ShowHexText(const std::string& text);

    // The height that shows every line of the text at the pane's width, frame included,
    // or nMaxHeight when that is less.
    int HeightForLines(int nMaxHeight) const;

signals:
    // A click on a line, or Return on the line the cursor is in: the line's text.
    void lineActivated(const QString& strLine);

protected:
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    // What the pane holds, to find the records that changed.
    std::string m_strShownText;
    bool m_bShown = false;
};
