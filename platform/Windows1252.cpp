/*
 * Converts text between Windows-1252 bytes and UTF-8, with a Unicode code point as the step
 * between. Going out, each byte becomes one code point and is appended as one to three UTF-8
 * bytes. Coming back, a sequence is decoded and its code point looked up, and '?' stands in for
 * whatever fails either step. No state is kept between calls.
 */
#include "platform/Windows1252.h"

#include <array>

namespace {

// 0x80 to 0x9F; everything else equals its Latin-1 code point.
constexpr auto kHighControlRange = std::to_array<char32_t>({
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
});
static_assert(kHighControlRange.size() == 0x9F - 0x80 + 1);

} // namespace

char32_t Windows1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> UnicodeToWindows1252(char32_t codePoint) {
    // These ranges keep their number. 0x80 to 0x9F is left to the search below, which finds 0x20AC
    // at index 0 and returns 0x80, and 0x81 at index 1 and returns 0x81.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<std::uint8_t>(codePoint);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i)
        if (kHighControlRange[i] == codePoint)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, Windows1252ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        // The lead byte gives the sequence length; a continuation byte, 0x80 to 0xBF, cannot start
        // one and gets 0.
        std::size_t nLength = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t cp = nLength == 1 ? lead : nLength == 2 ? lead & 0x1F : nLength == 3 ? lead & 0x0F : lead & 0x07;
        // The length is checked against the end first, so the loop never reads past the input.
        bool bValid = nLength != 0 && i + nLength <= utf8.size() && lead < 0xF8;
        for (std::size_t k = 1; bValid && k < nLength; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            bValid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which is
            // stored as byte 0x80.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!bValid) {
            out += '?';
            ++i;
            continue;
        }
        out += static_cast<char>(UnicodeToWindows1252(cp).value_or('?'));
        i += nLength;
    }
    return out;
}
