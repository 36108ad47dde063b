#pragma once

#include <functional>

#include <QMdiSubWindow>
#include <QStringList>

class CDynamicSplitter;
class CQuarnelstoneDoc;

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

signals:
    // Files dropped onto one of the window's views, to be opened.
    void filesDropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QWidget* CreatePane(QWidget* pParent);

    CQuarnelstoneDoc& m_document;
    YesNoQuestion m_askYesNo;
    CloseGuard m_canClose;
    CDynamicSplitter* m_pSplitter = nullptr;
};
