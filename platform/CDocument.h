#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileIo.h"

// Anything that shows a document and wants to hear about its changes.
class CView {
public:
    virtual ~CView() = default;

    // lHint says what changed; the meaning of each value belongs to the document type.
    virtual void OnUpdate(CView* pSender, long lHint) = 0;
};

// The document half of document/view: it knows its views, its title, its path and
// whether it holds unsaved changes. It owns no view.
class CDocument {
public:
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument() = default;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }

    // Tells every view but the sender; a null sender reaches all of them. Then the
    // update observer hears of it, after the views.
    void UpdateAllViews(CView* pSender, long lHint = 0);

    // Every change to a document ends in UpdateAllViews, so whoever keeps its history
    // listens here. The observer is no view: it shows nothing and is not counted.
    void SetUpdateObserver(std::function<void(CView* pSender, long lHint)> observer) {
        m_updateObserver = std::move(observer);
    }

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string strTitle);

    const std::string& GetPathName() const { return m_strPathName; }
    // Also makes the file's name the title, as a document opened from a file is called.
    void SetPathName(std::string strPathName);

    // The file at the path as this document last read or wrote it; nothing for a new
    // document. A save compares it with the file there, to notice another writer.
    const std::optional<FileStamp>& GetFileStamp() const { return m_fileStamp; }
    void SetFileStamp(std::optional<FileStamp> stamp) { m_fileStamp = stamp; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true);

    // Called whenever the title or the modified flag changes, so a frame can follow.
    void SetChangeListener(std::function<void()> listener) {
        m_changeListener = std::move(listener);
    }

    // The framework's own new-document step: no path, nothing unsaved.
    virtual bool OnNewDocument();

protected:
    CDocument() = default;

private:
    void NotifyChange();

    std::vector<CView*> m_views;
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    std::optional<FileStamp> m_fileStamp;
    std::function<void()> m_changeListener;
    std::function<void(CView*, long)> m_updateObserver;
};
