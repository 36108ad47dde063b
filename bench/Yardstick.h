#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The core's figures are ratios to a yardstick: a plain loop that does the same kind of
// work as the code measured (decoding digit pairs, writing them, formatting numbers),
// timed in the same run in batches that alternate with the work's. Both halves move
// with the processor and with the load on it, so the ratio holds where times do not.
// A memcpy makes a poor yardstick: how fast a processor copies says little about how
// fast it decodes, and the two differ by a factor of two between processor kinds.

using BenchClock = std::chrono::steady_clock;

// The processor time of the calling thread: what the work itself took, however often
// the other processes of a loaded machine took its core away. For work that a time
// slice splits (a firmware layout of 10 MB takes 0.4 s, an action of the form view a
// few ms), where the wall clock would count the others' turns in whichever side they
// fell on, the work's or its yardstick's, so that the ratio moved with the load.
struct ThreadCpuClock {
    using rep = std::int64_t;
    using period = std::nano;
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};

template <typename TimePoint> double NanosecondsSince(TimePoint start) {
    using Clock = typename TimePoint::clock;
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

inline constexpr double kBatchNanoseconds = 20'000.0;

// Times batches of one plain loop, hot in cache like the work, by Clock.
template <typename Loop, typename Clock = BenchClock> class CYardstick {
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

    // The fastest of nBatches batches, per call.
    double TimeFastestBatch(int nBatches) {
        double dFastest = TimeBatch();
        for (int i = 1; i < nBatches; ++i)
            dFastest = std::min(dFastest, TimeBatch());
        return dFastest;
    }

private:
    double TimeCalls(int nCalls) {
        const auto start = Clock::now();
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
template <typename Clock, typename Work>
int CallsPerBatch(const std::string& strBenchmark, Work& work) {
    work(); // warms caches and lets buffers reach their size
    int* pRemembered = RememberedBatch(strBenchmark);
    if (*pRemembered == 0) {
        const auto start = Clock::now();
        work();
        const double dOnce = NanosecondsSince(start);
        *pRemembered =
            static_cast<int>(std::clamp(kBatchNanoseconds / std::max(dOnce, 1.0), 1.0, 100'000.0));
    }
    return *pRemembered;
}

// How the work and its yardstick are timed. Short work, in batches of about 20 µs that
// a time slice seldom splits: by the wall clock, one yardstick batch after each.
struct CShortWorkTiming {
    using Clock = BenchClock;
    static constexpr int kYardstickBatches = 1;
};
// Work of many time slices: both by the thread's processor time, and the yardstick as
// the fastest of several batches, so that one copy slowed by what the work left in the
// caches, or by another process's traffic to memory, does not move the ratio.
struct CLongWorkTiming {
    using Clock = ThreadCpuClock;
    static constexpr int kYardstickBatches = 8;
};

// Runs the benchmark loop with the work in batches and a yardstick batch after each,
// outside the timed part, and reports the counters of CBatchRecord under strRatio.
// Templates, so that small work is not timed with an indirect call. strBenchmark names
// the benchmark, whose repetitions keep the batch size of its first run; nBytes is
// what the work handles.
template <typename Timing = CShortWorkTiming, typename Work, typename Loop>
void RunAgainst(benchmark::State& state, const std::string& strBenchmark, std::size_t nBytes,
                const std::string& strRatio, Loop&& yardstickLoop, Work&& work) {
    using Clock = typename Timing::Clock;
    CYardstick<std::decay_t<Loop>, Clock> yardstick(std::forward<Loop>(yardstickLoop));
    CBatchRecord record;
    const int nBatch = CallsPerBatch<Clock>(strBenchmark, work);
    while (state.KeepRunningBatch(nBatch)) {
        const auto start = Clock::now();
        for (int i = 0; i < nBatch; ++i)
            work();
        const double dWork = NanosecondsSince(start) / nBatch;
        state.PauseTiming();
        record.Add(dWork, yardstick.TimeFastestBatch(Timing::kYardstickBatches));
        state.ResumeTiming();
    }
    record.Report(state, strRatio, nBytes);
}

template <typename Timing = CShortWorkTiming, typename Work>
void RunAgainstMemcpy(benchmark::State& state, const std::string& strBenchmark, std::size_t nBytes,
                      Work&& work) {
    RunAgainst<Timing>(state, strBenchmark, nBytes, "x_memcpy", CMemcpyLoop(nBytes),
                       std::forward<Work>(work));
}
