#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct ErrnoText {
    int nErrno;
    const char* pszText;
};

// The reasons a user can act on, in the program's language.
constexpr ErrnoText kErrnoTexts[] = {
    {ENOENT, "Die Datei oder der Ordner existiert nicht"},
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Vorgang nicht erlaubt"},
    {EROFS, "Das Dateisystem ist schreibgeschützt"},
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei"},
    {EDQUOT, "Das Speicherkontingent ist erschöpft"},
    {EFBIG, "Die Datei ist zu groß"},
    {EISDIR, "Das ist ein Ordner, keine Datei"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    {EIO, "Ein-/Ausgabefehler"},
    {EBUSY, "Die Datei ist in Benutzung"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {ELOOP, "Zu viele symbolische Verknüpfungen"},
    {ETXTBSY, "Die Datei ist in Benutzung"},
};

class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    ~CFileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }
    void Reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

FileResult Failure(std::string strReason) {
    return FileResult{false, std::move(strReason)};
}

FileResult ErrnoFailure() {
    return Failure(SystemErrorText(errno));
}

// Why a file of this kind is neither read nor replaced by a save: only regular files
// are. Nothing when it is one.
std::optional<FileResult> RefuseIrregular(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return Failure("Das ist ein Ordner, keine Datei");
    if (!S_ISREG(st.st_mode))
        return Failure("Das ist keine gewöhnliche Datei");
    return std::nullopt;
}

// Opens for reading without blocking on a FIFO, and checks that it is a regular file.
FileSizeResult OpenRegular(const std::string& strPath, CFileDescriptor& fd) {
    FileSizeResult result;
    fd.Reset(::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        static_cast<FileResult&>(result) = ErrnoFailure();
        return result;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        static_cast<FileResult&>(result) = ErrnoFailure();
        return result;
    }
    if (const auto refusal = RefuseIrregular(st)) {
        static_cast<FileResult&>(result) = *refusal;
        return result;
    }
    result.nSize = static_cast<std::uint64_t>(st.st_size);
    return result;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a save through strPath has to replace. Renaming over a symbolic link would
// cut the link and leave the file it points to as it was, so the link is followed to
// its end, also to a file that does not exist yet.
std::string LinkedFilePath(const std::string& strPath) {
    constexpr int kMaxLinks = 40; // as the kernel allows before ELOOP
    std::filesystem::path path = strPath;
    std::error_code error;
    for (int nLinks = 0; nLinks < kMaxLinks && std::filesystem::is_symlink(path, error); ++nLinks) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.string();
}

} // namespace

std::string SystemErrorText(int nErrno) {
    for (const ErrnoText& entry : kErrnoTexts)
        if (entry.nErrno == nErrno)
            return entry.pszText;
    return std::strerror(nErrno);
}

FileSizeResult RegularFileSize(const std::string& strPath) {
    CFileDescriptor fd(-1);
    return OpenRegular(strPath, fd);
}

FileReadResult ReadRegularFile(const std::string& strPath, std::uint64_t nMaxBytes) {
    FileReadResult result;
    CFileDescriptor fd(-1);
    const FileSizeResult opened = OpenRegular(strPath, fd);
    if (!opened.bOk) {
        static_cast<FileResult&>(result) = opened;
        return result;
    }
    if (opened.nSize > nMaxBytes) {
        static_cast<FileResult&>(result) =
            Failure("Die Datei ist mit " + std::to_string(opened.nSize) +
                    " Bytes zu groß (höchstens " + std::to_string(nMaxBytes) + " Bytes)");
        return result;
    }
    // The size may change while we read; never take more than the limit. Once the size
    // it had is read, a small buffer asks whether there is more: growing the text for
    // that question would copy all of it, and nearly every file ends where it said.
    result.data.resize(static_cast<std::size_t>(opened.nSize));
    std::size_t nRead = 0;
    char probe[4096];
    for (;;) {
        const bool bFull = nRead == result.data.size();
        if (bFull && result.data.size() >= nMaxBytes)
            break;
        char* pTarget = bFull ? probe : result.data.data() + nRead;
        const std::size_t nWanted =
            bFull ? static_cast<std::size_t>(
                        std::min<std::uint64_t>(sizeof probe, nMaxBytes - result.data.size()))
                  : result.data.size() - nRead;
        const ssize_t n = ::read(fd.Get(), pTarget, nWanted);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            static_cast<FileResult&>(result) = ErrnoFailure();
            result.data.clear();
            return result;
        }
        if (n == 0)
            break;
        if (bFull)
            result.data.append(probe, static_cast<std::size_t>(n));
        nRead += static_cast<std::size_t>(n);
    }
    result.data.resize(nRead);
    return result;
}

FileResult WriteFileAtomically(const std::string& strGivenPath, std::string_view data) {
    const std::string strPath = LinkedFilePath(strGivenPath);
    struct stat target {};
    const bool bTargetExists = ::stat(strPath.c_str(), &target) == 0;
    // Renaming over a FIFO, a socket or a device would replace it with a file; for
    // /dev/null, saved to as root, that would break the whole system.
    if (bTargetExists)
        if (const auto refusal = RefuseIrregular(target))
            return *refusal;

    std::string strTemp = strPath + ".XXXXXX";
    CFileDescriptor fd(::mkstemp(strTemp.data()));
    if (fd.Get() < 0)
        return ErrnoFailure();

    mode_t mode = 0;
    if (bTargetExists) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    const bool bWritten =
        WriteAll(fd.Get(), data) && ::fchmod(fd.Get(), mode) == 0 && ::fsync(fd.Get()) == 0;
    const int nWriteErrno = errno;
    const bool bClosed = ::close(fd.Release()) == 0;
    if (!bWritten || !bClosed) {
        const int nErrno = bWritten ? errno : nWriteErrno;
        ::unlink(strTemp.c_str());
        return Failure(SystemErrorText(nErrno));
    }
    if (::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        const int nErrno = errno;
        ::unlink(strTemp.c_str());
        return Failure(SystemErrorText(nErrno));
    }
    return {};
}

CFileView::CFileView(CFileView&& other) noexcept
    : m_pData(std::exchange(other.m_pData, nullptr)), m_nSize(std::exchange(other.m_nSize, 0)) {}

// The mapping this view held goes with other.
CFileView& CFileView::operator=(CFileView&& other) noexcept {
    std::swap(m_pData, other.m_pData);
    std::swap(m_nSize, other.m_nSize);
    return *this;
}

CFileView::~CFileView() {
    if (m_pData != nullptr)
        ::munmap(m_pData, m_nSize);
}

FileViewResult ViewRegularFile(const std::string& strPath, std::uint64_t nMaxBytes) {
    FileViewResult result;
    CFileDescriptor fd(-1);
    const FileSizeResult opened = OpenRegular(strPath, fd);
    if (!opened.bOk) {
        static_cast<FileResult&>(result) = opened;
        return result;
    }
    if (opened.nSize > nMaxBytes) {
        static_cast<FileResult&>(result) =
            Failure("Die Datei ist mit " + std::to_string(opened.nSize) +
                    " Bytes zu groß (höchstens " + std::to_string(nMaxBytes) + " Bytes)");
        return result;
    }
    if (opened.nSize == 0)
        return result;
    // The pages come from the page cache in one go; nothing is copied.
    void* pData = ::mmap(nullptr, static_cast<std::size_t>(opened.nSize), PROT_READ,
                         MAP_PRIVATE | MAP_POPULATE, fd.Get(), 0);
    if (pData == MAP_FAILED) {
        static_cast<FileResult&>(result) = ErrnoFailure();
        return result;
    }
    result.view.m_pData = pData;
    result.view.m_nSize = static_cast<std::size_t>(opened.nSize);
    return result;
}
