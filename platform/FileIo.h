#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File access for the core and the batch tool: bounded reads of regular files only,
// and writes that never leave a half-written file behind.

struct FileResult {
    bool bOk = true;
    std::string strReason; // why it failed, in the message language; empty on success
    // The save was refused because the file is no longer the one that was read; the
    // caller may ask the user and save again without the check.
    bool bChangedOnDisk = false;
};

// Which file, and in which state, a read or a save saw: another program that writes or
// replaces the file in between changes at least one of these.
struct FileStamp {
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;
    std::uint64_t nSize = 0;
    std::int64_t nModifiedSeconds = 0;
    std::int64_t nModifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

struct FileReadResult : FileResult {
    std::string data;
    FileStamp stamp;
};

// Refuses directories, FIFOs, devices and anything larger than nMaxBytes, so a wrong
// path can neither hang the caller nor fill its memory.
FileReadResult ReadRegularFile(const std::string& strPath, std::uint64_t nMaxBytes);

// Size of a regular file without reading it; fails for anything that is not one.
struct FileSizeResult : FileResult {
    std::uint64_t nSize = 0;
};
FileSizeResult RegularFileSize(const std::string& strPath);

// A regular file opened for reading, checked as ReadRegularFile checks it, for a library
// that reads through a descriptor only what it needs (libelf). Closed with the object.
struct FileOpenResult;
class CReadableFile {
public:
    CReadableFile() = default;
    CReadableFile(const CReadableFile&) = delete;
    CReadableFile& operator=(const CReadableFile&) = delete;
    CReadableFile(CReadableFile&& other) noexcept;
    CReadableFile& operator=(CReadableFile&& other) noexcept;
    ~CReadableFile();

    int Descriptor() const { return m_fd; }

private:
    friend FileOpenResult OpenRegularFile(const std::string& strPath);
    int m_fd = -1;
};

struct FileOpenResult : FileResult {
    CReadableFile file;
    FileStamp stamp;
};
FileOpenResult OpenRegularFile(const std::string& strPath);

// Whether the path names something that is there but no regular file: a FIFO, a
// device, a socket, a folder. Only for the paths a library opens itself, where nothing
// else can keep it from blocking on a FIFO; looked at without opening anything.
bool NamesIrregularFile(const std::string& strPath);

struct FileWriteResult : FileResult {
    FileStamp stamp; // of the file as written
};

struct SaveOptions {
    // When set, a file at the target that is no longer this one is not replaced.
    std::optional<FileStamp> expected;
    // Off, the new file takes its place without waiting for the disk: for a batch of
    // many files that SyncFileSystemOf makes durable together once they are all named.
    bool bSyncData = true;
    // The umask a new file is created under, when the caller read it once for many
    // files; otherwise each save reads it.
    std::optional<unsigned> umask;
};

// Waits until everything written to the file system that holds the folder is on disk:
// the files' bytes and the names they took, all at once.
FileResult SyncFileSystemOf(const std::string& strFolder);

// The one way the program, the batch tool and the format commands replace a file.
// The new contents go into an unnamed temporary file in the target's folder (a named
// one beside the target where the file system has no unnamed ones), which takes the
// target's place once all bytes are on disk: on any failure or kill the old file
// stays whole and no temporary file is left (the named fallback may leave one after
// a kill). A replaced file keeps its permissions, owner and group as far as the
// process may set them, but loses setuid and setgid. Refused, with nothing written:
// directories, FIFOs, sockets and devices; a file with more than one hard link, which
// a new file in its place would split from its other names; a symbolic link the
// kernel itself would not follow (another user's link in a sticky world-writable
// folder); a file changed since options.expected was taken. A user's own symbolic
// link stays and the file it points to is replaced.
FileWriteResult WriteFileAtomically(const std::string& strPath, std::string_view data,
                                    const SaveOptions& options = {});

// One file of a set that is saved as one.
struct FileToSave {
    std::string strPath;
    std::string_view data;
    SaveOptions options;
};

struct FilesWriteResult : FileResult {
    // The file the save failed on, when it failed; every file is then as it was.
    std::size_t nFailedFile = 0;
    // An earlier file could not be put back after a later one failed: strReason names
    // it and where its old contents lie.
    bool bPartlyReplaced = false;
    std::vector<FileStamp> stamps; // of each file as written, on success
};

// Files that belong together, saved as one by the same rules as WriteFileAtomically:
// every temporary file is complete and on disk before the first takes its place, and
// when a later one cannot take its place the earlier ones are put back, so a failure
// leaves every file as it was. The files take their places in the order given; only a
// kill between two of those steps leaves the first ones new and the rest old (and the
// old contents of the new ones under a temporary name beside them), so a caller puts
// first the file that tells such a mix apart.
FilesWriteResult WriteFilesAtomically(std::span<const FileToSave> files);

// The steps of a save, in order. A fault test may stop or fail the process at any of
// them through SetSaveStepProbe; nothing else sets a probe. EINVAL at Exchange stands
// for a file system that cannot swap two files, which then keeps the old one by a
// second name (KeepOld).
enum class SaveStep { Prepare, Write, Sync, Name, Replace, Exchange, KeepOld, PutBack, Finish };
// Returns 0 to go on, or an errno value the step then fails with.
using SaveStepProbe = int (*)(SaveStep step, std::size_t nFile);
void SetSaveStepProbe(SaveStepProbe probe);

// The permission bits the process's umask takes away, read without changing it: a
// umask(0) and back would race with every other thread creating a file.
unsigned CurrentUmask();

// The text for an errno value in the message language; falls back to the C library's.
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
    FileStamp stamp;
};
FileViewResult ViewRegularFile(const std::string& strPath, std::uint64_t nMaxBytes);
