#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// File access for the core and the batch tool: bounded reads of regular files only,
// and writes that never leave a half-written file behind.

struct FileResult {
    bool bOk = true;
    std::string strReason; // German, why it failed; empty on success
};

struct FileReadResult : FileResult {
    std::string data;
};

// Refuses directories, FIFOs, devices and anything larger than nMaxBytes, so a wrong
// path can neither hang the caller nor fill its memory.
FileReadResult ReadRegularFile(const std::string& strPath, std::uint64_t nMaxBytes);

// Size of a regular file without reading it; fails for anything that is not one.
struct FileSizeResult : FileResult {
    std::uint64_t nSize = 0;
};
FileSizeResult RegularFileSize(const std::string& strPath);

// Writes into a temporary file beside strPath and renames it over strPath once all
// bytes are on disk. On failure the old file, if any, is untouched and the temporary
// file is gone. A replaced file keeps its permissions; a symbolic link stays and the
// file it points to is replaced. Directories, FIFOs and devices are refused.
FileResult WriteFileAtomically(const std::string& strPath, std::string_view data);

// German text for an errno value; falls back to the C library's text.
std::string SystemErrorText(int nErrno);

// A regular file's bytes, mapped read-only instead of copied, for the batch tool's large
// inputs: a fresh buffer of that size would be faulted in page by page, which costs more
// processor time than reading the records. Refuses what ReadRegularFile refuses.
struct FileViewResult;
class CFileView {
public:
    CFileView() = default;
    CFileView(const CFileView&) = delete;
    CFileView& operator=(const CFileView&) = delete;
    CFileView(CFileView&& other) noexcept;
    CFileView& operator=(CFileView&& other) noexcept;
    ~CFileView();

    std::string_view Data() const { return {static_cast<const char*>(m_pData), m_nSize}; }

private:
    friend FileViewResult ViewRegularFile(const std::string& strPath, std::uint64_t nMaxBytes);
    void* m_pData = nullptr;
    std::size_t m_nSize = 0;
};

struct FileViewResult : FileResult {
    CFileView view;
};
FileViewResult ViewRegularFile(const std::string& strPath, std::uint64_t nMaxBytes);
