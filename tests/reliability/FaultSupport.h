#pragma once

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/core/TestSupport.h"

// Tools for putting the file code in harm's way: proof that a file was never read, and
// a forked child in which a file size limit or a kill can strike.

// Watches one file for reads. A refusal alone does not show that the file was left
// unread; the kernel's access events do, for the test process and its children alike.
class CReadWatch {
public:
    explicit CReadWatch(const std::string& strPath) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_nWatch = inotify_add_watch(m_fd, strPath.c_str(), IN_ACCESS);
    }
    CReadWatch(const CReadWatch&) = delete;
    CReadWatch& operator=(const CReadWatch&) = delete;
    ~CReadWatch() {
        if (m_fd >= 0)
            close(m_fd);
    }

    bool IsWatching() const { return m_fd >= 0 && m_nWatch >= 0; }

    bool WasRead() {
        std::array<char, 4096> buffer;
        bool bRead = false;
        for (;;) {
            const ssize_t n = read(m_fd, buffer.data(), buffer.size());
            if (n <= 0)
                return bRead;
            for (ssize_t nAt = 0; nAt < n;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer.data() + nAt);
                bRead = bRead || (pEvent->mask & IN_ACCESS) != 0;
                nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            }
        }
    }

private:
    int m_fd = -1;
    int m_nWatch = -1;
};

// A file of nBytes that occupies no disk: reading it would still cost nBytes.
inline void MakeSparseFile(const std::string& strPath, std::uintmax_t nBytes) {
    WriteBytes(strPath, "");
    std::filesystem::resize_file(strPath, nBytes);
}

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and folder below a folder, with the bytes of the regular files. Names
// starting with '.' are the tests' own. A FIFO or device is named, never opened.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string()[0] == '.')
            continue;
        const std::string strPath = entry.path().string();
        entries[strPath] = entry.is_symlink()        ? "<Verweis>"
                           : entry.is_directory()    ? "<Ordner>"
                           : entry.is_regular_file() ? ReadBytes(strPath)
                                                     : "<Sonderdatei>";
    }
    return entries;
}

// How a child ended: an exit code, or the signal that ended it.
struct ChildEnd {
    bool bSignalled = false;
    int nCode = -1; // exit code or signal number
};

inline ChildEnd WaitForChild(pid_t child) {
    int nStatus = 0;
    while (waitpid(child, &nStatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(nStatus))
        return {true, WTERMSIG(nStatus)};
    return {false, WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1};
}

// Exit code a child uses for "this machine cannot set the fault up".
inline constexpr int kChildCannotArrange = 77;

// The files a process may write are capped at nBytes: the kernel's stand-in for a full
// disk. With bSurvive the write fails with EFBIG; without it the process is killed by
// SIGXFSZ in the middle of writing, like a crash or a power cut would stop it.
inline void LimitFileSize(rlim_t nBytes, bool bSurvive) {
    std::signal(SIGXFSZ, bSurvive ? SIG_IGN : SIG_DFL);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{nBytes, nBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs body in a forked child; its result becomes the exit code. The child never
// returns into the test framework.
inline ChildEnd RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    if (child < 0)
        return {};
    return WaitForChild(child);
}
