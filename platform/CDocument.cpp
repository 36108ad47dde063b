/*
 * Holds a document's state and stores each change before calling the single listener, which gets
 * no details and reads the new state back.
 */
#include "platform/CDocument.h"

#include <algorithm>

void CDocument::AddView(CView* pView) {
    // A view added twice is kept once, so one RemoveView drops it.
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CDocument::RemoveView(CView* pView) {
    std::erase(m_views, pView);
}

void CDocument::SetTitle(std::string strTitle) {
    m_strTitle = std::move(strTitle);
    NotifyChange();
}

void CDocument::SetPathName(std::string strPathName) {
    m_strPathName = std::move(strPathName);
    const auto slash = m_strPathName.find_last_of('/');
    // "/a/b.hex" gives "b.hex"; a path ending in a slash gives an empty title.
    m_strTitle = slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
    NotifyChange();
}

void CDocument::SetModifiedFlag(bool bModified) {
    if (m_bModified == bModified)
        return;
    m_bModified = bModified;
    NotifyChange();
}

bool CDocument::OnNewDocument() {
    // Title and views stay as they were.
    m_strPathName.clear();
    m_fileStamp.reset();
    m_bModified = false;
    NotifyChange();
    return true;
}

void CDocument::NotifyChange() {
    if (m_changeListener)
        m_changeListener();
}
