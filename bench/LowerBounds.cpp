// Plain hand-written loops over the same full image and text, as a floor for the
// reader's and the writer's figures: what straightforward code costs on this machine
// in this run. Not the program's code, and never used by it.

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

#include "bench/BenchInputs.h"
#include "bench/PlainLoops.h"
#include "bench/Yardstick.h"
#include "document/HexDigits.h"

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr std::size_t kLineLength = 1 + 2 * (4 + kRecordBytes + 1) + 2;

int Pair(const char* p) {
    return HexDigitValue(p[0]) * 16 + HexDigitValue(p[1]);
}

// Trusts the text to be the writer's: fixed line length, no checks at all.
void DecodeUnchecked(const std::string& text, std::array<std::uint8_t, kEepromBytes>& image) {
    for (std::size_t nLine = 0; nLine < kEepromBytes / kRecordBytes; ++nLine) {
        const char* p = text.data() + nLine * kLineLength + 1;
        const int nAddress = Pair(p + 2) * 256 + Pair(p + 4);
        for (std::size_t i = 0; i < kRecordBytes; ++i)
            image[static_cast<std::size_t>(nAddress) + i] =
                static_cast<std::uint8_t>(Pair(p + 8 + 2 * i));
    }
}

// The writer's output with a digit table and nothing else.
void Encode(const std::array<std::uint8_t, kEepromBytes>& image, std::string& text) {
    char* p = text.data();
    for (std::size_t nAddress = 0; nAddress < kEepromBytes; nAddress += kRecordBytes) {
        *p++ = ':';
        p = PutHexByte(p, kRecordBytes);
        p = PutHexByte(p, static_cast<unsigned>(nAddress >> 8));
        p = PutHexByte(p, nAddress & 0xFF);
        p = PutHexByte(p, 0);
        unsigned nSum = static_cast<unsigned>(kRecordBytes + (nAddress >> 8) + (nAddress & 0xFF));
        for (std::size_t i = 0; i < kRecordBytes; ++i) {
            p = PutHexByte(p, image[nAddress + i]);
            nSum += image[nAddress + i];
        }
        p = PutHexByte(p, (0x100 - (nSum & 0xFF)) & 0xFF);
        *p++ = '\r';
        *p++ = '\n';
    }
}

void LowerBoundDecodeUnchecked(benchmark::State& state) {
    const std::string text = FullImageHexText(kRecordBytes);
    std::array<std::uint8_t, kEepromBytes> image{};
    RunAgainstMemcpy(state, "decode_unchecked", text.size(), [&] {
        DecodeUnchecked(text, image);
        benchmark::DoNotOptimize(image.data());
    });
}

void LowerBoundDecodeChecked(benchmark::State& state) {
    const std::string text = FullImageHexText(kRecordBytes);
    std::array<std::uint8_t, kEepromBytes> image{};
    if (DecodeChecked(text, image) != 0) {
        state.SkipWithError("Die Vergleichsschleife meldet Fehler im Eingabetext");
        return;
    }
    RunAgainstMemcpy(state, "decode_checked", text.size(),
                     [&] { benchmark::DoNotOptimize(DecodeChecked(text, image)); });
}

void LowerBoundEncode(benchmark::State& state) {
    const auto image = SampleImage();
    std::string text = FullImageHexText(kRecordBytes);
    RunAgainstMemcpy(state, "encode", text.size(), [&] {
        Encode(image, text);
        benchmark::DoNotOptimize(text.data());
    });
}

BENCHMARK(LowerBoundDecodeUnchecked)->Name("LowerBound/decode_unchecked");
BENCHMARK(LowerBoundDecodeChecked)->Name("LowerBound/decode_checked");
BENCHMARK(LowerBoundEncode)->Name("LowerBound/encode");

} // namespace
