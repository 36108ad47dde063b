// Reading the layout of 10 MB firmware files of hostile debug information, and of a
// small one whose types fan out until the type budget stops them: in the process
// against a memcpy of the file's bytes, and as a whole batch-tool process for its time
// and peak memory. Every file must end, with a layout or a message, within 2 s and
// 256 MB.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "bench/Yardstick.h"
#include "firmware/ElfLayoutReader.h"
#include "platform/FileIo.h"

extern char** environ;

namespace {

std::string HostileFile(const char* pszShape) {
    return std::string(QUARNELSTONE_BENCH_FIRMWARE_DIR) + "/" + pszShape + ".elf";
}

void ReadHostileLayout(benchmark::State& state, const char* pszShape) {
    const FileReadResult file = ReadRegularFile(HostileFile(pszShape), 64ull << 20);
    if (!file.bOk) {
        state.SkipWithError(file.strReason.c_str());
        return;
    }
    // A read takes up to half a second: on a loaded machine the wall clock would stretch
    // it by the other processes' turns, and not the copy of a fraction of a millisecond.
    RunAgainstMemcpy<CLongWorkTiming>(state, pszShape, file.data.size(), [&] {
        std::string bytes = file.data;
        benchmark::DoNotOptimize(ReadFirmwareLayoutFromBytes(bytes, pszShape, ".eeprom"));
    });
}

// The batch tool as a user runs it, once per iteration: wall time and the peak
// resident size of the process.
void FromElfProcess(benchmark::State& state, const char* pszShape) {
    const std::string strElf = HostileFile(pszShape);
    const std::string strOut = std::string(QUARNELSTONE_BENCH_FIRMWARE_DIR) + "/out.HexFormat";
    const std::string strCli = QUARNELSTONE_BENCH_CLI;
    std::vector<std::string> args = {strCli, "format", "from-elf", strElf, "-o", strOut};
    std::vector<char*> argv;
    for (std::string& strArg : args)
        argv.push_back(strArg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    double dPeakMb = 0;
    std::vector<double> wallMs;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, strCli.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("quarnelstone-cli lässt sich nicht starten");
            break;
        }
        int nStatus = 0;
        rusage usage{};
        wait4(pid, &nStatus, 0, &usage);
        const double dNanoseconds = NanosecondsSince(start);
        state.SetIterationTime(dNanoseconds / 1e9);
        wallMs.push_back(dNanoseconds / 1e6);
        dPeakMb = std::max(dPeakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_mb"] = dPeakMb;
    if (!wallMs.empty()) {
        std::sort(wallMs.begin(), wallMs.end());
        state.counters["ms_median"] = wallMs[wallMs.size() / 2];
    }
}

const char* const kShapes[] = {"nested_scopes_10mb", "deep_skip_10mb", "variables_10mb",
                               "outside_variables_10mb", "fan_out_past_window"};

[[maybe_unused]] const bool kRegistered = [] {
    for (const char* pszShape : kShapes) {
        benchmark::RegisterBenchmark((std::string("FirmwareLayout/") + pszShape).c_str(),
                                     ReadHostileLayout, pszShape)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("FromElfProcess/") + pszShape).c_str(),
                                     FromElfProcess, pszShape)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
