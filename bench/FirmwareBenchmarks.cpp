// Reading the layout of 10 MB firmware files of hostile debug information, and of a
// small one whose types fan out until the type budget stops them: in the process
// against a memcpy of the file's bytes, and as a whole batch-tool process for its time
// and peak memory. Every file must end, with a layout or a message, within 2 s and
// 256 MB.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "bench/QuietProcess.h"
#include "bench/Yardstick.h"
#include "firmware/ElfLayoutReader.h"
#include "platform/FileIo.h"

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
    // Firmware that no layout can be read from ends with a message: its time counts too.
    TimeQuietProcess(state, {QUARNELSTONE_BENCH_CLI, "format", "from-elf", strElf, "-o", strOut},
                     "quarnelstone-cli", false);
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
