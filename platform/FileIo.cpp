#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/Translation.h"

namespace {

struct ErrnoText {
    int nErrno;
    const char* pszText;
};

// The reasons a user can act on, in the program's language (English from the catalogue).
constexpr ErrnoText kErrnoTexts[] = {
    {ENOENT, TrNoop("Die Datei oder der Ordner existiert nicht")},
    {EACCES, TrNoop("Zugriff verweigert")},
    {EPERM, TrNoop("Vorgang nicht erlaubt")},
    {EROFS, TrNoop("Das Dateisystem ist schreibgeschützt")},
    {ENOSPC, TrNoop("Auf dem Datenträger ist kein Platz mehr frei")},
    {EDQUOT, TrNoop("Das Speicherkontingent ist erschöpft")},
    {EFBIG, TrNoop("Die Datei ist zu groß")},
    {EISDIR, TrNoop("Das ist ein Ordner, keine Datei")},
    {ENOTDIR, TrNoop("Ein Teil des Pfades ist kein Ordner")},
    {ENAMETOOLONG, TrNoop("Der Dateiname ist zu lang")},
    {EIO, TrNoop("Ein-/Ausgabefehler")},
    {EBUSY, TrNoop("Die Datei ist in Benutzung")},
    {EMFILE, TrNoop("Zu viele offene Dateien")},
    {ENFILE, TrNoop("Zu viele offene Dateien im System")},
    {ELOOP, TrNoop("Zu viele symbolische Verknüpfungen")},
    {ETXTBSY, TrNoop("Die Datei ist in Benutzung")},
    // Opening a device: /dev/tty without a terminal, a removed drive.
    {ENXIO, TrNoop("Das Gerät ist nicht vorhanden oder nicht erreichbar")},
    {ENODEV, TrNoop("Das Gerät ist nicht vorhanden oder nicht erreichbar")},
    {EAGAIN, TrNoop("Die Datei ist gerade gesperrt oder nicht bereit")},
    {EINVAL, TrNoop("Ungültiges Argument")},
    {ENOMEM, TrNoop("Nicht genug Arbeitsspeicher")},
    {EOVERFLOW, TrNoop("Die Datei ist zu groß")},
    {ENOTSUP, TrNoop("Der Vorgang wird hier nicht unterstützt")},
    {ETIMEDOUT, TrNoop("Zeitüberschreitung")},
    {ESTALE, TrNoop("Die Datei auf dem Netzlaufwerk ist nicht mehr gültig")},
    {EXDEV, TrNoop("Die Datei liegt auf einem anderen Dateisystem")},
    {EEXIST, TrNoop("Die Datei gibt es schon")},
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

FileStamp StampOf(const struct stat& st) {
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Why a file of this kind is neither read nor replaced by a save: only regular files
// are. Nothing when it is one.
std::optional<FileResult> RefuseIrregular(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return Failure(Tr("Das ist ein Ordner, keine Datei"));
    if (!S_ISREG(st.st_mode))
        return Failure(Tr("Das ist keine gewöhnliche Datei"));
    return std::nullopt;
}

// Opens for reading without blocking on a FIFO or making a terminal the controlling
// one, and checks on the opened descriptor that it is a regular file. Only then are
// reads made blocking again, so that a file under a lock waits instead of failing.
FileSizeResult OpenRegular(const std::string& strPath, CFileDescriptor& fd,
                           struct stat* pStatus = nullptr) {
    FileSizeResult result;
    fd.Reset(::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    const int nFlags = ::fcntl(fd.Get(), F_GETFL);
    if (nFlags < 0 || ::fcntl(fd.Get(), F_SETFL, nFlags & ~O_NONBLOCK) != 0) {
        static_cast<FileResult&>(result) = ErrnoFailure();
        return result;
    }
    result.nSize = static_cast<std::uint64_t>(st.st_size);
    if (pStatus)
        *pStatus = st;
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

constexpr const char* kChangedText =
    TrNoop("Die Datei wurde seit dem Lesen von einem anderen Programm geändert oder ersetzt");

FileWriteResult WriteFailure(std::string strReason, bool bChangedOnDisk = false) {
    FileWriteResult result;
    result.bOk = false;
    result.strReason = std::move(strReason);
    result.bChangedOnDisk = bChangedOnDisk;
    return result;
}

FileWriteResult WriteErrno(int nErrno) {
    return WriteFailure(SystemErrorText(nErrno));
}

// The kernel follows a link in a sticky, world-writable folder only for the link's
// owner or when the folder's owner made it; otherwise another user could point a
// name in /tmp at any file of ours. The links we resolve ourselves obey the same rule.
bool MayFollowLink(const struct stat& link, const struct stat& folder) {
    const bool bSharedFolder = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !bSharedFolder || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

struct LinkedFile {
    std::string strPath;
    std::optional<FileWriteResult> refusal;
};

// The file a save through strPath has to replace. Renaming over a symbolic link would
// cut the link and leave the file it points to as it was, so the link is followed to
// its end, also to a file that does not exist yet.
LinkedFile LinkedFilePath(const std::string& strPath) {
    constexpr int kMaxLinks = 40; // as the kernel allows before ELOOP
    std::filesystem::path path = strPath;
    for (int nLinks = 0;; ++nLinks) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return {path.string(), std::nullopt};
        if (nLinks == kMaxLinks)
            return {{}, WriteErrno(ELOOP)};
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) != 0)
            return {{}, WriteErrno(errno)};
        if (!MayFollowLink(link, folderStatus))
            return {{},
                    WriteFailure(Tr("Die symbolische Verknüpfung gehört einem anderen Benutzer "
                                    "und liegt in einem für alle beschreibbaren Ordner mit "
                                    "Sticky-Bit; ihr wird nicht gefolgt"))};
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return {{}, WriteErrno(error.value())};
        path = target.is_absolute() ? target : folder / target;
    }
}

// A name for a named temporary file beside strLeaf: the target's name with a random
// ending, shortened so that it fits even when the target's name is near the limit.
std::string TemporaryName(const std::string& strLeaf) {
    constexpr std::size_t kMaxLeafBytes = 255 - 7;
    return strLeaf.substr(0, kMaxLeafBytes) + ".XXXXXX";
}

void RandomizeEnding(std::string& strName) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (std::size_t i = strName.size() - 6; i < strName.size(); ++i)
        strName[i] = kLetters[random() % (sizeof kLetters - 1)];
}

constexpr int kNameTries = 100;

// Creates a named temporary file under a free name; -1 with errno on failure.
int CreateNamedTemporary(int dirFd, std::string& strName, mode_t mode) {
    for (int nTry = 0; nTry < kNameTries; ++nTry) {
        RandomizeEnding(strName);
        const int fd = ::openat(dirFd, strName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives an unnamed temporary file the name strName in the folder; errno on failure.
bool LinkUnnamed(int fd, int dirFd, const std::string& strName) {
    const std::string strProcPath = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, strProcPath.c_str(), dirFd, strName.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc only a process that may search every folder can link it.
    const int nErrno = errno;
    if (::linkat(fd, "", dirFd, strName.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    errno = nErrno;
    return false;
}

// Names an unnamed temporary file with a free temporary name; errno on failure.
bool LinkUnnamedAsTemporary(int fd, int dirFd, std::string& strName) {
    for (int nTry = 0; nTry < kNameTries; ++nTry) {
        RandomizeEnding(strName);
        if (LinkUnnamed(fd, dirFd, strName))
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// Opens what ReadRegularFile and ViewRegularFile may take: a regular file of at most
// nMaxBytes.
FileSizeResult OpenRegularWithin(const std::string& strPath, std::uint64_t nMaxBytes,
                                 CFileDescriptor& fd, struct stat& status) {
    const FileSizeResult opened = OpenRegular(strPath, fd, &status);
    if (opened.bOk && opened.nSize > nMaxBytes) {
        FileSizeResult tooLarge;
        static_cast<FileResult&>(tooLarge) =
            Failure(Filled(Tr("Die Datei ist mit {0} Bytes zu groß (höchstens {1} Bytes)"),
                           {std::to_string(opened.nSize), std::to_string(nMaxBytes)}));
        return tooLarge;
    }
    return opened;
}

} // namespace

std::string SystemErrorText(int nErrno) {
    for (const ErrnoText& entry : kErrnoTexts)
        if (entry.nErrno == nErrno)
            return Tr(entry.pszText);
    return std::strerror(nErrno);
}

FileSizeResult RegularFileSize(const std::string& strPath) {
    CFileDescriptor fd(-1);
    return OpenRegular(strPath, fd);
}

FileReadResult ReadRegularFile(const std::string& strPath, std::uint64_t nMaxBytes) {
    FileReadResult result;
    CFileDescriptor fd(-1);
    struct stat status {};
    const FileSizeResult opened = OpenRegularWithin(strPath, nMaxBytes, fd, status);
    if (!opened.bOk) {
        static_cast<FileResult&>(result) = opened;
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
        const std::size_t nWanted = bFull ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                                sizeof probe, nMaxBytes - result.data.size()))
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
    result.stamp = StampOf(status);
    return result;
}

unsigned CurrentUmask() {
    // "Umask:" is in the status file since Linux 4.7; where it is missing, a mask that
    // keeps new files to their owner is the safe guess.
    constexpr unsigned kFallback = 077;
    const FileReadResult status = ReadRegularFile("/proc/self/status", 64 * 1024);
    if (!status.bOk)
        return kFallback;
    const std::size_t nAt = status.data.find("\nUmask:");
    if (nAt == std::string::npos)
        return kFallback;
    unsigned nMask = 0;
    const char* pFirst = status.data.data() + nAt + 7;
    while (*pFirst == ' ' || *pFirst == '\t')
        ++pFirst;
    const auto [pEnd, error] =
        std::from_chars(pFirst, status.data.data() + status.data.size(), nMask, 8);
    if (error != std::errc() || pEnd == pFirst || nMask > 0777)
        return kFallback;
    return nMask;
}

namespace {

SaveStepProbe g_saveStepProbe = nullptr;

// errno of a step a fault test fails; 0 lets it run.
int ProbeStep(SaveStep step, std::size_t nFile) {
    return g_saveStepProbe ? g_saveStepProbe(step, nFile) : 0;
}

// One file on its way to its place: the new contents complete and on disk in a
// temporary file of the target's folder, and what the target was when it was looked at.
class CPendingSave {
public:
    explicit CPendingSave(std::size_t nFile) : m_nFile(nFile) {}
    CPendingSave(const CPendingSave&) = delete;
    CPendingSave& operator=(const CPendingSave&) = delete;
    // A temporary file that never took the target's place goes; so does an old file
    // kept aside once the save is done or undone.
    ~CPendingSave() { RemoveTemporary(); }

    FileWriteResult Prepare(const std::string& strGivenPath, std::string_view data,
                            const SaveOptions& options);
    // Puts the new file in the target's place. With bKeepOld the old file stays aside
    // under the temporary name until Finish, so that PutBack can restore it.
    FileWriteResult Replace(bool bKeepOld);
    // Undoes Replace. When the old file cannot be put back it stays aside, and the
    // reason names where.
    std::optional<std::string> PutBack();
    void Finish() { RemoveTemporary(); }
    void SyncFolder() const;
    FileStamp Stamp() const { return StampOf(m_written); }

private:
    // How the new file took its place, which says how to undo it.
    enum class Placed { No, Created, Renamed, Exchanged, RenamedWithBackup };

    bool Probe(SaveStep step) const {
        const int nErrno = ProbeStep(step, m_nFile);
        errno = nErrno;
        return nErrno == 0;
    }
    bool TargetUnchanged() const;
    bool TryPutBack();
    bool NameTemporary();
    void RemoveTemporary() {
        if (m_bTempNamed)
            ::unlinkat(m_dirFd.Get(), m_strTemp.c_str(), 0);
        m_bTempNamed = false;
    }

    std::size_t m_nFile;
    std::string m_strPath;
    std::string m_strLeaf;
    CFileDescriptor m_dirFd{-1};
    CFileDescriptor m_fd{-1};
    struct stat m_target {};
    struct stat m_written {};
    bool m_bTargetExists = false;
    bool m_bUnnamed = true;
    // m_strTemp names a file of ours in the folder: the new one before it takes its
    // place, the old one kept aside after.
    bool m_bTempNamed = false;
    std::string m_strTemp;
    Placed m_placed = Placed::No;
};

FileWriteResult CPendingSave::Prepare(const std::string& strGivenPath, std::string_view data,
                                      const SaveOptions& options) {
    if (!Probe(SaveStep::Prepare))
        return WriteErrno(errno);
    const LinkedFile linked = LinkedFilePath(strGivenPath);
    if (linked.refusal)
        return *linked.refusal;
    const std::filesystem::path path = linked.strPath;
    m_strPath = linked.strPath;
    m_strLeaf = path.filename().string();
    if (m_strLeaf.empty() || m_strLeaf == "." || m_strLeaf == "..")
        return WriteFailure(Tr("Das ist ein Ordner, keine Datei"));
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Everything below goes through the folder's descriptor, so a folder renamed or
    // swapped meanwhile cannot send the new file elsewhere.
    m_dirFd.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (m_dirFd.Get() < 0)
        return WriteErrno(errno);

    m_bTargetExists =
        ::fstatat(m_dirFd.Get(), m_strLeaf.c_str(), &m_target, AT_SYMLINK_NOFOLLOW) == 0;
    if (!m_bTargetExists && errno != ENOENT)
        return WriteErrno(errno);
    if (m_bTargetExists) {
        // Renaming over a FIFO, a socket or a device would replace it with a file; for
        // /dev/null, saved to as root, that would break the whole system.
        if (S_ISLNK(m_target.st_mode))
            return WriteFailure(Tr(kChangedText), true); // became a link after we looked
        if (const auto refusal = RefuseIrregular(m_target))
            return WriteFailure(refusal->strReason);
        if (options.expected && StampOf(m_target) != *options.expected)
            return WriteFailure(Tr(kChangedText), true);
        if (m_target.st_nlink > 1)
            return WriteFailure(
                Filled(Tr("Die Datei hat {0} Namen (harte Verknüpfungen); eine neue Datei an "
                          "ihrer Stelle würde sie von den anderen trennen, daher bleibt sie, wie "
                          "sie ist"),
                       {std::to_string(m_target.st_nlink)}));
    }
    // The set-id bits of an old program image must not carry over to new contents.
    const mode_t mode =
        m_bTargetExists
            ? m_target.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}
            : 0666 & ~static_cast<mode_t>(options.umask ? *options.umask : CurrentUmask());

    m_fd.Reset(::openat(m_dirFd.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    m_strTemp = TemporaryName(m_strLeaf);
    if (m_fd.Get() < 0) {
        // Only where the file system has no unnamed files; other failures are real.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return WriteErrno(errno);
        m_bUnnamed = false;
        m_fd.Reset(CreateNamedTemporary(m_dirFd.Get(), m_strTemp, 0600));
        if (m_fd.Get() < 0)
            return WriteErrno(errno);
        m_bTempNamed = true;
    }

    // Owner first: a change of owner clears the set-id bits, the mode is set after it.
    // Only root may give a file away; a group the user is in works for anyone, and
    // where neither is allowed the file stays the saving user's.
    if (m_bTargetExists && ::fchown(m_fd.Get(), m_target.st_uid, m_target.st_gid) != 0)
        (void)::fchown(m_fd.Get(), static_cast<uid_t>(-1), m_target.st_gid);
    const bool bWritten = Probe(SaveStep::Write) && WriteAll(m_fd.Get(), data) &&
                          ::fchmod(m_fd.Get(), mode) == 0 && Probe(SaveStep::Sync) &&
                          (!options.bSyncData || ::fsync(m_fd.Get()) == 0);
    if (!bWritten) {
        const int nErrno = errno;
        RemoveTemporary();
        return WriteErrno(nErrno);
    }
    ::fstat(m_fd.Get(), &m_written);
    return {};
}

// The same check as in Prepare, just before the new file takes its place, narrows the
// time in which another writer could go unnoticed.
bool CPendingSave::TargetUnchanged() const {
    struct stat now {};
    const bool bNowExists =
        ::fstatat(m_dirFd.Get(), m_strLeaf.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    return bNowExists == m_bTargetExists && (!bNowExists || StampOf(now) == StampOf(m_target));
}

// Replacing takes a rename, and a rename takes a name: an unnamed file has one only for
// the moment before it takes its place.
bool CPendingSave::NameTemporary() {
    if (!m_bUnnamed)
        return true;
    if (!Probe(SaveStep::Name) || !LinkUnnamedAsTemporary(m_fd.Get(), m_dirFd.Get(), m_strTemp))
        return false;
    m_bUnnamed = false;
    m_bTempNamed = true;
    return true;
}

FileWriteResult CPendingSave::Replace(bool bKeepOld) {
    const int dir = m_dirFd.Get();
    if (!m_bTargetExists && m_bUnnamed) {
        // Nothing to replace: the file gets its name in one step, and a file someone
        // else put there meanwhile is not overwritten.
        if (!Probe(SaveStep::Replace) || !LinkUnnamed(m_fd.Get(), dir, m_strLeaf))
            return errno == EEXIST ? WriteFailure(Tr(kChangedText), true) : WriteErrno(errno);
        m_placed = Placed::Created;
        return {};
    }
    if (!NameTemporary())
        return WriteErrno(errno);
    if (!TargetUnchanged())
        return WriteFailure(Tr(kChangedText), true);
    if (!Probe(SaveStep::Replace))
        return WriteErrno(errno);
    if (bKeepOld && m_bTargetExists) {
        // Swapped in one step, the old file keeps the temporary name and can be swapped
        // back; where the file system cannot swap, a second name keeps it.
        if (Probe(SaveStep::Exchange) &&
            ::renameat2(dir, m_strTemp.c_str(), dir, m_strLeaf.c_str(), RENAME_EXCHANGE) == 0) {
            m_placed = Placed::Exchanged;
            return {};
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return WriteErrno(errno);
        if (!Probe(SaveStep::KeepOld))
            return WriteErrno(errno);
        std::string strBackup = TemporaryName(m_strLeaf);
        bool bLinked = false;
        for (int nTry = 0; nTry < kNameTries && !bLinked; ++nTry) {
            RandomizeEnding(strBackup);
            bLinked = ::linkat(dir, m_strLeaf.c_str(), dir, strBackup.c_str(), 0) == 0;
            if (!bLinked && errno != EEXIST)
                return WriteErrno(errno);
        }
        if (!bLinked)
            return WriteErrno(EEXIST);
        if (::renameat(dir, m_strTemp.c_str(), dir, m_strLeaf.c_str()) != 0) {
            const int nErrno = errno;
            ::unlinkat(dir, strBackup.c_str(), 0);
            return WriteErrno(nErrno);
        }
        m_strTemp = std::move(strBackup);
        m_placed = Placed::RenamedWithBackup;
        return {};
    }
    if (::renameat(dir, m_strTemp.c_str(), dir, m_strLeaf.c_str()) != 0)
        return WriteErrno(errno);
    m_bTempNamed = false;
    m_placed = m_bTargetExists ? Placed::Renamed : Placed::Created;
    return {};
}

std::optional<std::string> CPendingSave::PutBack() {
    if (Probe(SaveStep::PutBack) && TryPutBack())
        return std::nullopt;
    std::string strReason =
        m_bTempNamed && m_placed != Placed::Created
            ? Filled(Tr("„{0}“ ist schon ersetzt und ließ sich nicht zurücksetzen; die alte "
                        "Fassung liegt daneben als „{1}“"),
                     {m_strPath, m_strTemp})
            : Filled(Tr("„{0}“ ist schon ersetzt und ließ sich nicht zurücksetzen"), {m_strPath});
    m_bTempNamed = false; // the old file, kept for the user
    return strReason;
}

bool CPendingSave::TryPutBack() {
    const int dir = m_dirFd.Get();
    switch (m_placed) {
    case Placed::No:
        return true;
    case Placed::Created: {
        // Only the file this save made goes, not one somebody put there since.
        struct stat now {};
        if (::fstatat(dir, m_strLeaf.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            now.st_dev != m_written.st_dev || now.st_ino != m_written.st_ino)
            return false;
        return ::unlinkat(dir, m_strLeaf.c_str(), 0) == 0;
    }
    case Placed::Exchanged:
        // The new file then has the temporary name, which the destructor removes.
        return ::renameat2(dir, m_strTemp.c_str(), dir, m_strLeaf.c_str(), RENAME_EXCHANGE) == 0;
    case Placed::RenamedWithBackup:
        if (::renameat(dir, m_strTemp.c_str(), dir, m_strLeaf.c_str()) != 0)
            return false;
        m_bTempNamed = false;
        return true;
    case Placed::Renamed:
        break;
    }
    return false; // a plain rename keeps nothing to go back to
}

void CPendingSave::SyncFolder() const {
    // The order in which the files took their places must survive a power cut as well.
    const CFileDescriptor folder(::openat(m_dirFd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        (void)::fsync(folder.Get());
}

} // namespace

void SetSaveStepProbe(SaveStepProbe probe) {
    g_saveStepProbe = probe;
}

FileWriteResult WriteFileAtomically(const std::string& strGivenPath, std::string_view data,
                                    const SaveOptions& options) {
    CPendingSave save(0);
    if (FileWriteResult prepared = save.Prepare(strGivenPath, data, options); !prepared.bOk)
        return prepared;
    if (FileWriteResult replaced = save.Replace(false); !replaced.bOk)
        return replaced;
    FileWriteResult result;
    result.stamp = save.Stamp();
    return result;
}

FilesWriteResult WriteFilesAtomically(std::span<const FileToSave> files) {
    FilesWriteResult result;
    const auto fail = [&](std::size_t nFile, const FileResult& failure) {
        static_cast<FileResult&>(result) = failure;
        result.nFailedFile = nFile;
        result.stamps.clear();
        return result;
    };
    std::deque<CPendingSave> saves; // stays where it is: each holds descriptors
    for (std::size_t i = 0; i < files.size(); ++i) {
        saves.emplace_back(i);
        if (const FileWriteResult prepared =
                saves.back().Prepare(files[i].strPath, files[i].data, files[i].options);
            !prepared.bOk)
            return fail(i, prepared);
    }
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (FileWriteResult replaced = saves[i].Replace(true); !replaced.bOk) {
            for (std::size_t nBack = i; nBack-- > 0;)
                if (const std::optional<std::string> stuck = saves[nBack].PutBack()) {
                    replaced.strReason += "; " + *stuck;
                    result.bPartlyReplaced = true;
                }
            return fail(i, replaced);
        }
        saves[i].SyncFolder();
    }
    if (ProbeStep(SaveStep::Finish, saves.size()) == 0)
        for (CPendingSave& save : saves)
            save.Finish();
    for (const CPendingSave& save : saves)
        result.stamps.push_back(save.Stamp());
    return result;
}

FileResult SyncFileSystemOf(const std::string& strFolder) {
    const CFileDescriptor folder(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::syncfs(folder.Get()) != 0)
        return WriteErrno(errno);
    return {};
}

CReadableFile::CReadableFile(CReadableFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

// The descriptor this file held goes with other.
CReadableFile& CReadableFile::operator=(CReadableFile&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
}

CReadableFile::~CReadableFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

FileOpenResult OpenRegularFile(const std::string& strPath) {
    FileOpenResult result;
    CFileDescriptor fd(-1);
    struct stat status {};
    const FileSizeResult opened = OpenRegular(strPath, fd, &status);
    if (!opened.bOk) {
        static_cast<FileResult&>(result) = opened;
        return result;
    }
    result.stamp = StampOf(status);
    result.file.m_fd = fd.Release();
    return result;
}

bool NamesIrregularFile(const std::string& strPath) {
    struct stat status {};
    return ::stat(strPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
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
    struct stat status {};
    const FileSizeResult opened = OpenRegularWithin(strPath, nMaxBytes, fd, status);
    if (!opened.bOk) {
        static_cast<FileResult&>(result) = opened;
        return result;
    }
    result.stamp = StampOf(status);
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
