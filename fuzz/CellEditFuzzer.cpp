// Edits and clicks on one variable row, anywhere in the image and especially at its
// last addresses, with any descriptor and any text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "document/VariableDescriptor.h"
#include "fuzz/FuzzCheck.h"
#include "codec/CellEdit.h"
#include "codec/RowColumn.h"
#include "codec/ValueText.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"

namespace {

// A heap block of exactly the image's size: a read or write past its end is an
// AddressSanitizer report, not a silent change of a neighbouring field.
using Image = std::vector<std::uint8_t>;

int Address(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return kEepromBytes - 3 + in.ConsumeIntegralInRange(0, 2);
    case 1:
        return in.ConsumeIntegralInRange(0, 3);
    default:
        return in.ConsumeIntegralInRange(0, kEepromBytes - 1);
    }
}

VariableDescriptor Descriptor(FuzzedDataProvider& in) {
    VariableDescriptor descriptor{};
    in.ConsumeData(&descriptor, sizeof descriptor);
    // Mostly the types a row can choose, sometimes whatever a format file brought.
    if (in.ConsumeBool())
        descriptor.nType = in.ConsumeIntegralInRange(-1, 5);
    return descriptor;
}

// How many bytes from the address an edit of this column may write.
std::size_t WritableBytes(int nColumn, const VariableDescriptor& descriptor) {
    if (nColumn == kColChar || nColumn == kColHexByte)
        return 1;
    if (nColumn == kColDez || nColumn == kColHex) {
        const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
        return pType ? static_cast<std::size_t>(pType->nBytes) : 0;
    }
    return 0;
}

bool SameBytesOutside(const Image& before, const Image& after, std::size_t nBegin,
                      std::size_t nEnd) {
    for (std::size_t a = 0; a < before.size(); ++a)
        if ((a < nBegin || a >= nEnd) && before[a] != after[a])
            return false;
    return true;
}

bool SameExceptName(const VariableDescriptor& a, const VariableDescriptor& b) {
    return a.nType == b.nType && a.bLittleEndian == b.bLittleEndian && a.bSigned == b.bSigned;
}

void CheckEdit(int nColumn, std::string_view text, VariableDescriptor& descriptor, Image& image,
               int nAddress) {
    const Image before = image;
    const VariableDescriptor descriptorBefore = descriptor;
    const auto nAt = static_cast<std::size_t>(nAddress);
    const VariableBytes bytes(image.data() + nAt, image.size() - nAt);

    const bool bShowAgain = ApplyCellEdit(nColumn, text, descriptor, bytes);

    const std::size_t nEnd = std::min(image.size(), nAt + WritableBytes(nColumn, descriptorBefore));
    FUZZ_CHECK(SameBytesOutside(before, image, nAt, nEnd));
    const bool bBytesChanged = before != image;

    switch (nColumn) {
    case kColName: {
        FUZZ_CHECK(bShowAgain && SameExceptName(descriptor, descriptorBefore));
        const std::size_t nLength = DescriptorNameLength(descriptor);
        FUZZ_CHECK(nLength <= 11 && nLength <= text.size());
        FUZZ_CHECK(std::memcmp(descriptor.szName, text.data(), nLength) == 0);
        // Bytes after the new NUL keep what they held.
        FUZZ_CHECK(std::memcmp(descriptor.szName + nLength + 1,
                               descriptorBefore.szName + nLength + 1,
                               sizeof descriptor.szName - nLength - 1) == 0);
        break;
    }
    case kColChar:
        FUZZ_CHECK(descriptor == descriptorBefore);
        FUZZ_CHECK(bShowAgain == !text.empty());
        FUZZ_CHECK(text.empty() ? !bBytesChanged
                                : image[nAt] == static_cast<std::uint8_t>(text[0]));
        break;
    case kColDez:
    case kColHex:
        // A text the rule refuses stores nothing.
        if (!ReadValueText(descriptorBefore, nColumn, text).Accepted())
            FUZZ_CHECK(!bBytesChanged);
        [[fallthrough]];
    case kColHexByte:
        FUZZ_CHECK(descriptor == descriptorBefore);
        FUZZ_CHECK(bShowAgain == bBytesChanged);
        break;
    default:
        FUZZ_CHECK(!bShowAgain && !bBytesChanged && descriptor == descriptorBefore);
    }
}

void CheckClick(int nColumn, VariableDescriptor& descriptor, const Image& image) {
    const Image before = image;
    const VariableDescriptor descriptorBefore = descriptor;
    const bool bShowAgain = ApplyCellClick(nColumn, descriptor);
    FUZZ_CHECK(image == before);
    FUZZ_CHECK(std::memcmp(descriptor.szName, descriptorBefore.szName, sizeof descriptor.szName) ==
               0);
    if (nColumn >= kColType8 && nColumn <= kColTypeDouble) {
        FUZZ_CHECK(bShowAgain && descriptor.nType == nColumn - kColType8);
    } else if (nColumn == kColSigned) {
        FUZZ_CHECK(bShowAgain && descriptor.bSigned == (descriptorBefore.bSigned == 0 ? 1 : 0));
    } else if (nColumn == kColLittleEndian) {
        FUZZ_CHECK(bShowAgain &&
                   descriptor.bLittleEndian == (descriptorBefore.bLittleEndian == 0 ? 1 : 0));
    } else {
        FUZZ_CHECK(!bShowAgain && descriptor == descriptorBefore);
    }
}

// The texts a row shows, typed back into their cells, change nothing: the row relies on
// it because it hears its own writes as edits.
void CheckShownTextsReadBack(const VariableDescriptor& descriptor, Image& image, int nAddress) {
    const auto nAt = static_cast<std::size_t>(nAddress);
    const VariableBytes bytes(image.data() + nAt, image.size() - nAt);
    const RowCellTexts texts =
        FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress), bytes);

    FUZZ_CHECK(texts.strAddress.size() == 4 && ParseHexDigits(texts.strAddress) == nAt);
    FUZZ_CHECK(std::count(texts.typeChecked.begin(), texts.typeChecked.end(), true) <=
               (FindVariableType(descriptor.nType) ? 1 : 0));

    const Image before = image;
    for (const int nColumn : {kColName, kColChar, kColHexByte, kColDez, kColHex}) {
        VariableDescriptor copy = descriptor;
        const bool bShowAgain = ApplyCellEdit(nColumn, texts.Text(nColumn), copy, bytes);
        FUZZ_CHECK(image == before);
        if (nColumn == kColHexByte || nColumn == kColDez || nColumn == kColHex)
            FUZZ_CHECK(!bShowAgain);
        // A twelve-character name has no room for its NUL and comes back cut to eleven.
        if (nColumn != kColName || DescriptorNameLength(descriptor) < sizeof descriptor.szName)
            FUZZ_CHECK(copy == descriptor);
    }
}

// Numbers the cells show are read back to themselves.
void CheckNumberTexts(FuzzedDataProvider& in) {
    const auto nValue = in.ConsumeIntegral<std::int32_t>();
    const std::string decimal =
        std::string(in.ConsumeIntegralInRange(0, 3), ' ') + std::to_string(nValue);
    FUZZ_CHECK(ParseSignedDecimal(decimal) == nValue);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(nValue));
    FUZZ_CHECK(ParseHexDigits(hex) == static_cast<std::uint32_t>(nValue));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    FuzzedDataProvider in(pData, nSize);
    CheckNumberTexts(in);

    Image image(kEepromBytes, in.ConsumeIntegral<std::uint8_t>());
    int nAddress = Address(in);
    VariableDescriptor descriptor = Descriptor(in);
    for (std::size_t i = 0; i < 4 && nAddress + i < image.size(); ++i)
        image[static_cast<std::size_t>(nAddress) + i] = in.ConsumeIntegral<std::uint8_t>();

    // Neighbours of the address in a table, for the covered-address rule.
    static CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    for (int nBack = 0; nBack < 4 && nAddress - nBack >= 0; ++nBack)
        table[static_cast<std::size_t>(nAddress - nBack)] = Descriptor(in);

    while (in.remaining_bytes() != 0) {
        const int nColumn = in.ConsumeIntegralInRange(-1, kRowColumns);
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            CheckClick(nColumn, descriptor, image);
            break;
        case 1:
            nAddress = Address(in);
            break;
        case 2: {
            const bool bCovered = IsAddressCovered(table, nAddress);
            FUZZ_CHECK(nAddress != 0 || !bCovered);
            break;
        }
        default:
            CheckEdit(nColumn, in.ConsumeRandomLengthString(24), descriptor, image, nAddress);
        }
        CheckShownTextsReadBack(descriptor, image, nAddress);
    }
    CheckShownTextsReadBack(descriptor, image, nAddress);
    return 0;
}
