// Arbitrary layout files: refused whole with a reason, or read so that writing and
// reading again gives the same layout, the same format digest and the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/LayoutFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
    const CLayoutReadResult read = ParseLayoutText(text);
    if (!read.bOk) {
        FUZZ_CHECK(!read.strReason.empty());
        FUZZ_CHECK(read.layout.IsEmpty() && read.layout.extraKeys.empty());
        return 0;
    }
    const std::string strWritten = LayoutText(read.layout, read.strFormatDigest);
    const CLayoutReadResult again = ParseLayoutText(strWritten);
    FUZZ_CHECK(again.bOk);
    FUZZ_CHECK(again.layout == read.layout);
    FUZZ_CHECK(again.strFormatDigest == read.strFormatDigest);
    FUZZ_CHECK(LayoutText(again.layout, again.strFormatDigest) == strWritten);
    return 0;
}
