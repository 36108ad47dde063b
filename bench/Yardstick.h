#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The core's figures are ratios to a yardstick: a plain loop that does the same kind of
// work as the code measured (decoding digit pairs, writing them, formatting numbers),
// timed in the same run in batches that alternate with the work's. Both halves move
// with the processor and with the load on it, so the ratio holds where times do not.
// A memcpy makes a poor yardstick: how fast a processor copies says little about how
// fast it decodes, and the two differ by a factor of two between processor kinds.

using BenchClock = std::chrono::steady_clock;

inline double NanosecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::nano>(BenchClock::now() - start).count();
}

inline constexpr double kBatchNanoseconds = 20'000.0;

// Times batches of one plain loop, hot in cache like the work.
template <typename Loop> class CYardstick {
public:
    explicit CYardstick(Loop loop) : m_loop(std::move(loop)) {}

    // Nanoseconds per call over one batch of about kBatchNanoseconds.
    double TimeBatch() {
        if (m_nCallsPerBatch == 0) {
            TimeCalls(4);
            const double dEstimate = std::max(TimeCalls(16), 1.0);
            m_nCallsPerBatch = std::max(1, static_cast<int>(kBatchNanoseconds / dEstimate));
        }
        return TimeCalls(m_nCallsPerBatch);
    }

private:
    double TimeCalls(int nCalls) {
        const auto start = BenchClock::now();
        for (int i = 0; i < nCalls; ++i) {
            m_loop();
            benchmark::ClobberMemory();
        }
        return NanosecondsSince(start) / nCalls;
    }

    Loop m_loop;
    int m_nCallsPerBatch = 0;
};

// One memcpy of nBytes, for the figures that have no budget and keep their old ratio.
class CMemcpyLoop {
public:
    explicit CMemcpyLoop(std::size_t nBytes);
    void operator()();

private:
    std::size_t m_nBytes;
    std::shared_ptr<char[]> m_storage;
    char* m_pSource;
    char* m_pTarget;
};

// Per-call times of the work and of the yardstick, taken in alternating batches.
class CBatchRecord {
public:
    void Add(double dWorkNanoseconds, double dYardstickNanoseconds);

    // Counters: strRatio ("x_decode", say), the median over batch pairs of work time
    // over yardstick time, so that a disturbance hits one pair and not the figure;
    // "ns_median" and "ns_min" per call of the work; "yardstick_ns"; "bytes".
    void Report(benchmark::State& state, const std::string& strRatio, std::size_t nBytes) const;

private:
    std::vector<double> m_work;
    std::vector<double> m_ratios;
    std::vector<double> m_yardstick;
};

// The batch size the first run of a benchmark chose: repetitions must run as many
// iterations as the first one, so they keep its batch size.
int* RememberedBatch(const std::string& strBenchmark);

// How many calls of the work fill a batch of about kBatchNanoseconds.
template <typename Work> int CallsPerBatch(const std::string& strBenchmark, Work& work) {
    work(); // warms caches and lets buffers reach their size
    int* pRemembered = RememberedBatch(strBenchmark);
    if (*pRemembered == 0) {
        const auto start = BenchClock::now();
        work();
        const double dOnce = NanosecondsSince(start);
        *pRemembered =
            static_cast<int>(std::clamp(kBatchNanoseconds / std::max(dOnce, 1.0), 1.0, 100'000.0));
    }
    return *pRemembered;
}

// Runs the benchmark loop with the work in batches and a yardstick batch after each,
// outside the timed part, and reports the counters of CBatchRecord under strRatio.
// Templates, so that small work is not timed with an indirect call. strBenchmark names
// the benchmark, whose repetitions keep the batch size of its first run; nBytes is
// what the work handles.
template <typename Work, typename Loop>
void RunAgainst(benchmark::State& state, const std::string& strBenchmark, std::size_t nBytes,
                const std::string& strRatio, Loop&& yardstickLoop, Work&& work) {
    CYardstick yardstick(std::forward<Loop>(yardstickLoop));
    CBatchRecord record;
    const int nBatch = CallsPerBatch(strBenchmark, work);
    while (state.KeepRunningBatch(nBatch)) {
        const auto start = BenchClock::now();
        for (int i = 0; i < nBatch; ++i)
            work();
        const double dWork = NanosecondsSince(start) / nBatch;
        state.PauseTiming();
        record.Add(dWork, yardstick.TimeBatch());
        state.ResumeTiming();
    }
    record.Report(state, strRatio, nBytes);
}

template <typename Work>
void RunAgainstMemcpy(benchmark::State& state, const std::string& strBenchmark, std::size_t nBytes,
                      Work&& work) {
    RunAgainst(state, strBenchmark, nBytes, "x_memcpy", CMemcpyLoop(nBytes),
               std::forward<Work>(work));
}
