#include "bench/Yardstick.h"

#include <cstdint>
#include <cstring>
#include <map>

namespace {

constexpr std::size_t kCacheLine = 64;
// Half a page between source and target: copies whose ends share their place within a
// page make the processor guess dependencies that are not there, and run slower.
constexpr std::size_t kTargetOffset = 2048;

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

char* AlignUp(char* p, std::size_t nAlignment) {
    const auto n = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<char*>((n + nAlignment - 1) / nAlignment * nAlignment);
}

} // namespace

// Both buffers start on a cache line at a fixed distance, so every run copies the same
// way, not by a lucky or unlucky placement of the allocator's.
CMemcpyLoop::CMemcpyLoop(std::size_t nBytes) : m_nBytes(std::max<std::size_t>(nBytes, 1)) {
    const std::size_t nSpan = (m_nBytes + 4096 - 1) / 4096 * 4096;
    m_storage = std::shared_ptr<char[]>(new char[2 * nSpan + kTargetOffset + kCacheLine]);
    m_pSource = AlignUp(m_storage.get(), kCacheLine);
    m_pTarget = m_pSource + nSpan + kTargetOffset;
    std::memset(m_pSource, 'x', m_nBytes);
    std::memset(m_pTarget, 0, m_nBytes);
}

void CMemcpyLoop::operator()() {
    std::memcpy(m_pTarget, m_pSource, m_nBytes);
    // Keeps the compiler from merging or dropping copies nobody reads.
    benchmark::DoNotOptimize(m_pTarget);
}

int* RememberedBatch(const std::string& strBenchmark) {
    static std::map<std::string, int> batches;
    return &batches[strBenchmark];
}

void CBatchRecord::Add(double dWorkNanoseconds, double dYardstickNanoseconds) {
    m_work.push_back(dWorkNanoseconds);
    m_yardstick.push_back(dYardstickNanoseconds);
    m_ratios.push_back(dWorkNanoseconds / std::max(dYardstickNanoseconds, 1e-3));
}

void CBatchRecord::Report(benchmark::State& state, const std::string& strRatio,
                          std::size_t nBytes) const {
    if (m_work.empty())
        return;
    state.counters[strRatio] = Median(m_ratios);
    state.counters["ns_median"] = Median(m_work);
    state.counters["ns_min"] = *std::min_element(m_work.begin(), m_work.end());
    state.counters["yardstick_ns"] = Median(m_yardstick);
    state.counters["bytes"] = static_cast<double>(nBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nBytes));
}
