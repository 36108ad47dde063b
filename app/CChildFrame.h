#pragma once

#include <functional>

#include <QMdiSubWindow>
#include <QStringList>

class CComparePanel;
class CDynamicSplitter;
class CQuarnelstoneDoc;
class QSplitter;

// A document window: its client is a dynamic splitter of up to 2 x 2 form views of
// the same document. It knows nothing of who keeps it: whoever makes it hands in the
// guard that may refuse a close (the last window of a modified document offers to save)
// and learns of its end through QObject::destroyed.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // True when the window may close now.
    using CloseGuard = std::function<bool(CChildFrame&)>;

    // Asked by a view before a type click takes a variable out of the firmware's layout.
    using YesNoQuestion = std::function<bool(const QString& strQuestion)>;

    CChildFrame(CQuarnelstoneDoc& document, CloseGuard canClose, YesNoQuestion askYesNo);
    ~CChildFrame() override;

    CQuarnelstoneDoc& GetDocument() const { return m_document; }
    CDynamicSplitter& Splitter() const { return *m_pSplitter; }

    // Gives the focus to the first variable's "dez" cell of the first pane: a new window
    // takes the arrow keys and typing at once.
    void FocusFirstVariable();

    // Sizes the window to its form, but never larger than the room it has.
    void ResizeToFit(QSize room);

    // Shows the comparison beside the panes, in place of one shown before, and gives it
    // the focus; the window owns it from now on.
    void ShowComparison(CComparePanel* pPanel);
    void CloseComparison();
    // Null while the window shows no comparison.
    CComparePanel* Comparison() const { return m_pComparison; }
    // F6 and Shift+F6: the next, previous pane, with the comparison after the last.
    void ActivateNextPane(bool bForward);

signals:
    // Files dropped onto one of the window's views, to be opened.
    void filesDropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QWidget* CreatePane(QWidget* pParent);
    void FocusBackToPane();

    CQuarnelstoneDoc& m_document;
    YesNoQuestion m_askYesNo;
    CloseGuard m_canClose;
    CDynamicSplitter* m_pSplitter = nullptr;
    // The panes on the left, a comparison on the right while one is open.
    QSplitter* m_pBeside = nullptr;
    CComparePanel* m_pComparison = nullptr;
};
