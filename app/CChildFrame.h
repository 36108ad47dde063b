#pragma once

#include <QMdiSubWindow>

class CDocManager;
class CDynamicSplitter;
class CQuarnelstoneDoc;

// A document window: its client is a dynamic splitter of up to 2 x 2 form views of
// the same document. Closing it asks the document manager first, so the last window
// of a modified document offers to save.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CQuarnelstoneDoc& document, CDocManager& manager);
    ~CChildFrame() override;

    CQuarnelstoneDoc& GetDocument() const { return m_document; }
    CDynamicSplitter& Splitter() const { return *m_pSplitter; }

    // Sizes the window to its form, but never larger than the room it has.
    void ResizeToFit(QSize room);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QWidget* CreatePane(QWidget* pParent);

    CQuarnelstoneDoc& m_document;
    CDocManager& m_manager;
    CDynamicSplitter* m_pSplitter = nullptr;
};
