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
    CQuarnelstoneDoc doc;
    doc.m_nImageSize = ImageSize(in);
    doc.m_nStartAddress = StartAddress(in);
    doc.m_nRecordLengthExponent = RecordLengthExponent(in);
    // The bytes go where the writer looks: from the start address on.
    const std::vector<std::uint8_t> bytes = in.ConsumeRemainingBytes<std::uint8_t>();
    if (doc.m_nStartAddress < kEepromBytes)
        std::copy_n(bytes.begin(),
                    std::min<std::size_t>(bytes.size(), kEepromBytes - doc.m_nStartAddress),
                    doc.m_image.begin() + doc.m_nStartAddress);

    const auto image = doc.m_image;
    const std::int32_t nImageSize = doc.m_nImageSize;
    const std::uint32_t nStart = doc.m_nStartAddress;
    const std::int32_t nExponent = doc.m_nRecordLengthExponent;

    doc.m_strHexText = "left over from before";
    doc.RebuildHexText();
    // The writer changes nothing but the text.
    FUZZ_CHECK(doc.m_image == image && doc.m_nImageSize == nImageSize &&
               doc.m_nStartAddress == nStart && doc.m_nRecordLengthExponent == nExponent);
    hexcheck::CheckWriterOutput(doc);
    hexcheck::CheckReadBack(doc);

    // A save hands over exactly the text, and only a save that worked clears the flag.
    const std::string text = doc.m_strHexText;
    doc.SetModifiedFlag(true);
    FUZZ_CHECK(!doc.SerializeStore([](std::string_view) { return false; }));
    FUZZ_CHECK(doc.IsModified());
    std::string saved;
    FUZZ_CHECK(doc.SerializeStore([&](std::string_view data) {
        saved.assign(data);
        return true;
    }));
    FUZZ_CHECK(saved == text && !doc.IsModified());
    return 0;
}
