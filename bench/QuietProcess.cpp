/*
 * Spawns one child process per benchmark iteration, waits for it, and records its wall time and
 * peak memory. The file actions are built once before the loop and shared by the runs. Start
 * yields the pid that wait4 reaps, so runs never overlap and each usage record belongs to one
 * child.
 */
#include "bench/QuietProcess.h"

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench/Yardstick.h"

extern char** environ;

namespace {

// Output to /dev/null: the terminal's speed is not the tool's.
class CQuietSpawn {
public:
    CQuietSpawn() {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&m_actions, 2, "/dev/null", O_WRONLY, 0);
    }
    ~CQuietSpawn() { posix_spawn_file_actions_destroy(&m_actions); }
    // A copy would destroy the same file actions twice.
    CQuietSpawn(const CQuietSpawn&) = delete;
    CQuietSpawn& operator=(const CQuietSpawn&) = delete;

    bool Start(const std::string& strPath, char* const* argv, pid_t& pid) const {
        return posix_spawn(&pid, strPath.c_str(), &m_actions, nullptr, argv, environ) == 0;
    }

private:
    posix_spawn_file_actions_t m_actions{};
};

} // namespace

void TimeQuietProcess(benchmark::State& state, std::vector<std::string> args, const char* pszWhat,
                      bool bMustSucceed) {
    std::vector<char*> argv;
    // The pointers lead into args, which must stay unchanged while children are started.
    for (std::string& strArg : args)
        argv.push_back(strArg.data());
    argv.push_back(nullptr);
    const CQuietSpawn spawn;
    double dPeakMb = 0;
    std::vector<double> wallMs;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        pid_t pid = 0;
        if (!spawn.Start(args.front(), argv.data(), pid)) {
            state.SkipWithError((std::string(pszWhat) + " lässt sich nicht starten").c_str());
            break;
        }
        int nStatus = 0;
        rusage usage{};
        wait4(pid, &nStatus, 0, &usage);
        const double dNanoseconds = NanosecondsSince(start);
        // Death by a signal counts as failure too, not just a non-zero exit code.
        if (bMustSucceed && (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)) {
            state.SkipWithError((std::string(pszWhat) + " endet mit einem Fehler").c_str());
            break;
        }
        // Takes effect only for benchmarks registered with UseManualTime.
        state.SetIterationTime(dNanoseconds / 1e9);
        wallMs.push_back(dNanoseconds / 1e6);
        // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50.
        dPeakMb = std::max(dPeakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    state.counters["peak_mb"] = dPeakMb;
    if (!wallMs.empty()) {
        std::sort(wallMs.begin(), wallMs.end());
        // With an even count this takes the upper middle: of four runs, the third fastest.
        state.counters["ms_median"] = wallMs[wallMs.size() / 2];
    }
}
