#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileIo.h"

// Anything that shows a document. What changed in it, the document type tells its
// listeners; the framework only counts the views, so that a document lives as long as
// a window shows it.
class CView {
public:
    virtual ~CView() = default;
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
    // Tells the frame of a change to what it shows about the document.
    void NotifyChange();

private:
    std::vector<CView*> m_views;
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    std::optional<FileStamp> m_fileStamp;
    std::function<void()> m_changeListener;
};
