// The writer on any settings and image: always well-formed Intel HEX that reads back
// to the same bytes, and never a byte at 4096 or above.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "document/CQuarnelstoneDoc.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/HexTextChecks.h"

namespace {

// Mostly values a user can set, sometimes anything at all, so the edges are reached
// often and the clamps are still tried.
std::int32_t ImageSize(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(0, kEepromBytes)
                            : in.ConsumeIntegral<std::int32_t>();
}

std::uint32_t StartAddress(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<std::uint32_t>(0, kEepromBytes + 16)
                            : in.ConsumeIntegral<std::uint32_t>();
}

std::int32_t RecordLengthExponent(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(0, 7)
                            : in.ConsumeIntegral<std::int32_t>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    FuzzedDataProvider in(pData, nSize);
    // Any settings at all, also those no document accepts: the writer must cope.
    const HexWriterSettings settings{ImageSize(in), StartAddress(in), RecordLengthExponent(in),
                                     std::nullopt};
    CEepromImage image;
    image.fill(CQuarnelstoneDoc::kFillValue);
    // The bytes go where the writer looks: from the start address on.
    const std::vector<std::uint8_t> bytes = in.ConsumeRemainingBytes<std::uint8_t>();
    if (settings.nStartAddress < kEepromBytes)
        std::copy_n(bytes.begin(),
                    std::min<std::size_t>(bytes.size(), kEepromBytes - settings.nStartAddress),
                    image.begin() + settings.nStartAddress);

    const std::string text = WriteHexText(image, settings);
    hexcheck::CheckWriterOutput({image, settings, text});
    hexcheck::CheckReadBack({image, settings, text});

    // A document takes only the settings in range, and then writes the same text.
    CQuarnelstoneDoc doc;
    doc.SetBytes(0, image);
    const bool bTaken =
        doc.SetWriterSettings({settings.nImageSize, settings.nStartAddress}) ||
        doc.GetWriterSettings() == WriterSettings{settings.nImageSize, settings.nStartAddress};
    const bool bExponentTaken = doc.SetRecordLengthExponent(settings.nRecordLengthExponent) ||
                                doc.RecordLengthExponent() == settings.nRecordLengthExponent;
    FUZZ_CHECK(bTaken == (settings.nImageSize >= 0 && settings.nImageSize <= kEepromBytes));
    FUZZ_CHECK(bExponentTaken ==
               (settings.nRecordLengthExponent >= 0 && settings.nRecordLengthExponent <= 7));
    if (bTaken && bExponentTaken)
        FUZZ_CHECK(doc.HexText() == text);

    // A save hands over exactly the text, and only a save that worked clears the flag.
    const std::string documentText = doc.HexText();
    doc.SetModifiedFlag(true);
    FUZZ_CHECK(!doc.SerializeStore([](std::string_view) { return false; }));
    FUZZ_CHECK(doc.IsModified());
    std::string saved;
    FUZZ_CHECK(doc.SerializeStore([&](std::string_view data) {
        saved.assign(data);
        return true;
    }));
    FUZZ_CHECK(saved == documentText && !doc.IsModified());
    return 0;
}
