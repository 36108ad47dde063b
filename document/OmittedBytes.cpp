/*
 * Works out which data a save would leave out and words it for the user. FindOmittedBytes compares
 * the image with the range that start and size select; OmittedBytesText turns the resulting count
 * and lowest address into one translated sentence.
 */
#include "document/OmittedBytes.h"

#include <algorithm>

#include "document/HexDigits.h"
#include "platform/Translation.h"

COmittedBytes FindOmittedBytes(const CEepromImage& image, const HexWriterSettings& settings) {
    // The range WriteHexText emits: from the start for the size, never past the image.
    const std::uint32_t nBegin = std::min<std::uint32_t>(settings.nStartAddress, kEepromBytes);
    const std::uint32_t nSize =
        static_cast<std::uint32_t>(std::clamp(settings.nImageSize, 0, kEepromBytes));
    // Capping the size by what is left after nBegin keeps the end inside the image: start 4000 and
    // size 200 give 4096. A start past the image leaves an empty range.
    const std::uint32_t nEnd = nBegin + std::min(nSize, kEepromBytes - nBegin);

    COmittedBytes omitted;
    for (std::uint32_t a = 0; a < kEepromBytes; ++a) {
        if ((a >= nBegin && a < nEnd) || image[a] == 0xFF)
            continue;
        if (omitted.nCount++ == 0)
            omitted.nFirstAddress = a;
    }
    return omitted;
}

std::string OmittedBytesText(const COmittedBytes& omitted) {
    if (omitted.nCount == 0)
        return {};
    char address[4];
    // The inner call writes the high byte first, so address 256 gives 0100. The four digits have
    // no NUL after them, hence the view with an explicit length below.
    PutHexByte(PutHexByte(address, omitted.nFirstAddress >> 8), omitted.nFirstAddress & 0xFF);
    return Filled(Tr(omitted.nCount == 1
                         ? TrNoop("{0} Byte ab 0x{1} liegt außerhalb von Start und Größe und "
                                  "wird nicht gespeichert")
                         : TrNoop("{0} Bytes ab 0x{1} liegen außerhalb von Start und Größe und "
                                  "werden nicht gespeichert")),
                  {std::to_string(omitted.nCount), std::string_view(address, sizeof address)});
}
