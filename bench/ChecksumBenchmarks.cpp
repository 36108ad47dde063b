// checksum detect on a 4 KiB image, every catalogue algorithm: in the process against a
// plain loop of the same kind of work, and as a whole batch-tool process against the
// 2 s it may take.
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <bitset>
#include <random>
#include <string>
#include <vector>

#include "bench/QuietProcess.h"
#include "bench/Yardstick.h"
#include "checksum/ChecksumPlace.h"
#include "checksum/ChecksumSearch.h"
#include "document/HexWriter.h"
#include "platform/FileIo.h"

namespace {

// Random bytes with a CRC-16/MODBUS, a CRC-32 and a two's complement sum planted, as
// the tests plant them: random bytes are the hard case, full of chance hits.
CEepromImage DetectImage() {
    std::mt19937 random(34);
    CEepromImage image{};
    for (std::uint8_t& nByte : image)
        nByte = static_cast<std::uint8_t>(random());
    const std::span<std::uint8_t> bytes(image);
    const auto plant = [&](const char* pszName, CChecksumRange range, CChecksumPlace place) {
        WriteStoredChecksum(bytes, place,
                            ComputeChecksum(*CChecksumAlgorithm::FromName(pszName), bytes, range));
    };
    plant("CRC-16/MODBUS", {0x000, 0x03D}, {0x03E, 2, ChecksumByteOrder::Little});
    plant("CRC-32", {0x100, 0x1FB}, {0x1FC, 4, ChecksumByteOrder::Big});
    plant("SUM-8/TWOS", {0x300, 0x33E}, {0x33F, 1, ChecksumByteOrder::Little});
    return image;
}

// The yardstick: one range start of the search for one algorithm, plainly. A CRC-16
// by a table of its own, byte by byte over the image, each value tested in a bit table
// of the values stored. The search does this for every start and every algorithm, so
// the ratio stays near 16 x 2048 times the cost of its bookkeeping.
class CPlainCrcRow {
public:
    explicit CPlainCrcRow(const CEepromImage& image) : m_image(image) {
        for (std::uint32_t nByte = 0; nByte < 256; ++nByte) {
            std::uint16_t nCrc = static_cast<std::uint16_t>(nByte);
            for (int nBit = 0; nBit < 8; ++nBit)
                nCrc = static_cast<std::uint16_t>((nCrc & 1) ? (nCrc >> 1) ^ 0xA001 : nCrc >> 1);
            m_table[nByte] = nCrc;
        }
        for (std::size_t i = 0; i + 1 < image.size(); ++i)
            m_stored.set(image[i] | (image[i + 1] << 8));
    }

    void operator()() {
        std::uint16_t nCrc = 0xFFFF;
        std::size_t nHits = 0;
        for (const std::uint8_t nByte : m_image) {
            nCrc = static_cast<std::uint16_t>((nCrc >> 8) ^ m_table[(nCrc ^ nByte) & 0xFF]);
            nHits += m_stored.test(nCrc) ? 1 : 0;
        }
        benchmark::DoNotOptimize(nHits);
    }

private:
    CEepromImage m_image;
    std::array<std::uint16_t, 256> m_table{};
    std::bitset<65536> m_stored;
};

void DetectInProcess(benchmark::State& state) {
    const CEepromImage image = DetectImage();
    const CChecksumSearchRequest request{
        {std::span<const std::uint8_t>(image)}, std::nullopt, {}, 20};
    RunAgainst(state, "detect_4k", image.size(), "x_crc_row", CPlainCrcRow(image),
               [&] { benchmark::DoNotOptimize(SearchChecksums(request).nFound); });
}

// The batch tool as a user runs it on a 4 KiB HEX file, once per iteration: wall time.
void DetectProcess(benchmark::State& state) {
    const std::string strHex = std::string(QUARNELSTONE_BENCH_FIRMWARE_DIR) + "/detect_4k.hex";
    if (!WriteFileAtomically(strHex,
                             WriteHexText(DetectImage(), {kEepromBytes, 0, 4, std::nullopt}), {})
             .bOk) {
        state.SkipWithError("Die HEX-Datei für checksum detect lässt sich nicht schreiben");
        return;
    }
    TimeQuietProcess(state, {QUARNELSTONE_BENCH_CLI, "checksum", "detect", strHex},
                     "checksum detect", true);
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("ChecksumDetect/4k", DetectInProcess)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChecksumDetectProcess/4k", DetectProcess)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
