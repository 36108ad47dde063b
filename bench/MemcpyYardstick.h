#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One memcpy of as many bytes as the work handles is the yardstick of the core's
// figures: measured in the same run, it moves with the machine and with the load on
// it, so the ratio stays comparable where absolute times are not.
class CMemcpyYardstick {
public:
    explicit CMemcpyYardstick(std::size_t nBytes);

    // Nanoseconds per copy over one short batch of copies, hot in cache like the work.
    double TimeBatch();

private:
    double TimeCopies(int nCopies);

    std::size_t m_nBytes;
    std::unique_ptr<char[]> m_storage;
    char* m_pSource;
    char* m_pTarget;
    int m_nCopiesPerBatch = 0;
};

// Per-call times of the work and of the yardstick, taken in alternating batches.
class CBatchRecord {
public:
    void Add(double dWorkNanoseconds, double dMemcpyNanoseconds);

    // Counters: "x_memcpy", the median over batch pairs of work time over memcpy time,
    // so that a disturbance hits one pair and not the figure; "ns_median" and
    // "ns_min" per call of the work; "memcpy_ns"; "bytes".
    void Report(benchmark::State& state, std::size_t nBytes) const;

private:
    std::vector<double> m_work;
    std::vector<double> m_ratios;
    std::vector<double> m_memcpy;
};

using BenchClock = std::chrono::steady_clock;

inline double NanosecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::nano>(BenchClock::now() - start).count();
}

// The batch size the first run of a benchmark chose: repetitions must run as many
// iterations as the first one, so they keep its batch size.
int* RememberedBatch(const std::string& strBenchmark);

// How many calls of the work fill a batch of about kBatchNanoseconds.
template <typename Work> int CallsPerBatch(const std::string& strBenchmark, Work& work) {
    constexpr double kBatchNanoseconds = 20'000.0;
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

// Runs the benchmark loop with the work in batches and a memcpy batch of nBytes after
// each, outside the timed part, and reports the counters of CBatchRecord. A template,
// so that small work is not timed with an indirect call. strBenchmark names the
// benchmark, whose repetitions keep the batch size of its first run.
template <typename Work>
void RunAgainstMemcpy(benchmark::State& state, const std::string& strBenchmark, std::size_t nBytes,
                      Work&& work) {
    CMemcpyYardstick yardstick(nBytes);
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
    record.Report(state, nBytes);
}
