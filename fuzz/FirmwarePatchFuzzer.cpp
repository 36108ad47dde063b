// The firmware patch on any text and window: read back through the same window, the
// patched file is the image that was written, and every data byte outside the window
// is where it was, with the value the reader took.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <optional>
#include <string>

#include "document/FirmwarePatch.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::map<std::uint64_t, std::uint8_t> OutsideBytes(std::string_view text,
                                                   std::optional<std::uint32_t> windowBase) {
    std::map<std::uint64_t, std::uint8_t> bytes;
    const std::uint64_t nBegin = windowBase.value_or(0);
    ReadHexText(text, {windowBase, [&](const HexRecordSpan& span) {
                           for (int i = 0; i < span.nDataBytes; ++i) {
                               const std::uint64_t nAddress = std::uint64_t{span.nAddress} + i;
                               if (nAddress < nBegin || nAddress >= nBegin + kEepromBytes)
                                   bytes[nAddress] = span.pData[i];
                           }
                       }});
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    FuzzedDataProvider in(pData, nSize);
    std::optional<std::uint32_t> windowBase;
    if (in.ConsumeBool()) {
        // Mostly the usual places, sometimes any window a user may type.
        const std::uint32_t nAny = in.ConsumeIntegral<std::uint32_t>();
        windowBase = in.ConsumeBool() ? (in.ConsumeBool() ? 0x810000u : 0xF00000u)
                                      : nAny - nAny % 0x10000 + std::min(nAny % 0x10000, 0xF000u);
    }
    const std::uint16_t nChanged = in.ConsumeIntegral<std::uint16_t>() % kEepromBytes;
    const std::uint8_t nValue = in.ConsumeIntegral<std::uint8_t>();
    const std::string text = in.ConsumeRemainingBytesAsString();
    const std::string_view read = std::string_view(text).substr(0, text.find('\0'));

    HexReadResult image = ReadHexText(read, {windowBase});
    const HexWriterSettings settings{image.nImageSize, image.startAddress.value_or(0),
                                     image.recordLengthExponent.value_or(4), windowBase};
    // A byte the writer writes, as an edit in a cell would change it.
    if (nChanged >= settings.nStartAddress && nChanged < image.nImageSize)
        image.image[nChanged] = nValue;
    const std::string strPatched = PatchFirmwareText(text, image.image, settings);

    // The bytes the writer writes; a start address taken from a far record of another
    // type can leave it nothing to write, as it does for the image alone.
    const HexReadResult reread = ReadHexText(strPatched, {windowBase});
    const std::uint64_t nWrittenEnd =
        std::min<std::uint64_t>(kEepromBytes, std::uint64_t{settings.nStartAddress} +
                                                  static_cast<std::uint64_t>(settings.nImageSize));
    for (std::uint64_t a = settings.nStartAddress; a < nWrittenEnd; ++a)
        FUZZ_CHECK(reread.image[a] == image.image[a]);
    FUZZ_CHECK(OutsideBytes(strPatched, windowBase) == OutsideBytes(read, windowBase));
    return 0;
}
