/*
 * Plain loops that do hex decoding, hex encoding and number formatting with little beyond the
 * conversions themselves. The three functions share no state. The decoder and the encoder work on
 * a caller's image of kEepromBytes bytes, while the formatter makes its own values from a seed and
 * returns a byte total, so that its texts have a use.
 */
#include "bench/PlainLoops.h"

#include <charconv>

#include "document/HexDigits.h"

// Returns the number of bad records, 0 for empty text. Reading ends at the first character after
// the line breaks that is not a colon, without counting an error.
int DecodeChecked(const std::string& text, std::array<std::uint8_t, kEepromBytes>& image) {
    int nErrors = 0;
    const char* p = text.data();
    const char* pEnd = p + text.size();
    while (p < pEnd && *p == ':') {
        ++p;
        // Count, address, type and checksum take 10 digits even without data; a cut-off record
        // ends the decoding as one more error.
        if (pEnd - p < 10)
            return nErrors + 1;
        int nInvalid = 0;
        const auto pair = [&](const char* q) {
            const int nHigh = HexDigitValue(q[0]);
            const int nLow = HexDigitValue(q[1]);
            // One negative digit value leaves the sign bit set for the rest of the record, so a
            // single test at its end covers every digit.
            nInvalid |= nHigh | nLow;
            return nHigh * 16 + nLow;
        };
        const int nCount = pair(p);
        if (pEnd - p < 10 + 2 * nCount)
            return nErrors + 1;
        const int nAddress = pair(p + 2) * 256 + pair(p + 4);
        const int nType = pair(p + 6);
        unsigned nSum = static_cast<unsigned>(nCount + (nAddress >> 8) + (nAddress & 0xFF) + nType);
        for (int i = 0; i < nCount; ++i) {
            const int nByte = pair(p + 8 + 2 * i);
            nSum += static_cast<unsigned>(nByte);
            // Data is stored before the checksum is known, so a record counted as bad may still
            // have changed the image.
            if (nType == 0 && nAddress + i < kEepromBytes)
                image[static_cast<std::size_t>(nAddress + i)] = static_cast<std::uint8_t>(nByte);
        }
        nSum += static_cast<unsigned>(pair(p + 8 + 2 * nCount));
        // With its checksum a record adds up to 0 modulo 256: 00000001FF gives 1 + 255 = 256.
        nErrors += (nInvalid < 0 || (nSum & 0xFF) != 0) ? 1 : 0;
        p += 10 + 2 * nCount;
        while (p < pEnd && (*p == '\r' || *p == '\n'))
            ++p;
    }
    return nErrors;
}

void HexDigitsOfImage(const std::array<std::uint8_t, kEepromBytes>& image, std::string& text) {
    // Sized first, since the loop writes through a raw pointer.
    text.resize(2 * image.size());
    char* p = text.data();
    for (const std::uint8_t byte : image)
        p = PutHexByte(p, byte);
}

std::size_t FormatNumberTexts(int nRows, std::uint32_t nSeed) {
    std::size_t nTextBytes = 0;
    char buffer[32];
    const auto add = [&](std::to_chars_result result) {
        // to_chars writes no terminator, so result.ptr marks the end of the text.
        const std::string text(buffer, result.ptr);
        nTextBytes += text.size();
    };
    char* const pEnd = buffer + sizeof(buffer);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        // The product wraps modulo 2^32: seed 1, row 0 gives 0x9E3779B1, hence "79b1", "b1" and,
        // signed, "-1640531535".
        const std::uint32_t nValue = nSeed * 2654435761u + static_cast<std::uint32_t>(nRow);
        add(std::to_chars(buffer, pEnd, nValue & 0xFFFF, 16));
        add(std::to_chars(buffer, pEnd, nValue & 0xFF, 16));
        add(std::to_chars(buffer, pEnd, static_cast<std::int32_t>(nValue)));
        add(std::to_chars(buffer, pEnd, nValue, 16));
        add(std::to_chars(buffer, pEnd, nValue & 0xFF));
        add(std::to_chars(buffer, pEnd, nValue & 0xFFFF));
        add(std::to_chars(buffer, pEnd, nValue));
        add(std::to_chars(buffer, pEnd, static_cast<std::int16_t>(nValue)));
        add(std::to_chars(buffer, pEnd, static_cast<float>(nValue) / 7.0f));
        add(std::to_chars(buffer, pEnd, static_cast<double>(nValue) / 7.0));
    }
    return nTextBytes;
}
