/*
 * Works out where the focus goes in a paged table with one row per image address, and turns typed
 * or pasted text into addresses to go to. Moves take a page's top address and a row and return a
 * new pair, clamped to the image, so a caller chains them: move by rows or pages first, then let
 * FocusablePlace shift the result to a cell that takes input. Both searches share one walk round
 * the image and differ in the test they hand it. Nothing here keeps state between calls; failure
 * comes back as an empty optional, for typed addresses with a German message for the user.
 */
#include "codec/Navigation.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "codec/PageArithmetic.h"
#include "codec/VariableCodec.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

constexpr std::uint32_t kLastAddress = kEepromBytes - 1;

// nAddress must not lie below nTopAddress, since the unsigned difference would wrap; callers
// choose the top accordingly.
PagePlace Place(std::uint32_t nTopAddress, std::uint32_t nAddress) {
    return {nTopAddress, static_cast<int>(nAddress - nTopAddress)};
}

// Windows-1252 letters in one case: ASCII, the Latin-1 block and the few capitals
// the code page keeps between 0x80 and 0x9F.
unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    // Capitals lie 0x20 below their small letters here, so Ä (0xC4) becomes ä (0xE4). 0xD7 is the
    // multiplication sign, which would otherwise fold to the division sign 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<unsigned char>(c + 0x10);
    // Its small letter ÿ sits at the end of the Latin-1 block, not 0x10 further on like the three
    // above.
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

bool HoldsFolded(std::string_view haystack, std::string_view needle) {
    const auto same = [](char a, char b) {
        return FoldCase(static_cast<unsigned char>(a)) == FoldCase(static_cast<unsigned char>(b));
    };
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), same) !=
           haystack.end();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    // The last non-blank is sure to exist once a first one was found, so the length can't wrap.
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// The first of nCount addresses, from the one after nFrom (before it, backwards) round
// the end and back to nFrom itself, for which holds is true.
template <typename Holds>
std::optional<std::uint32_t> FirstRoundTheImage(std::uint32_t nFrom, std::uint32_t nCount,
                                                bool bForward, const Holds& holds) {
    for (std::uint32_t nStep = 1; nStep <= nCount; ++nStep) {
        // Backwards, nCount is added before subtracting so that the unsigned value stays above
        // zero: from 0 with nCount 4096 the first step gives 4095. The last step, nStep == nCount,
        // lands on nFrom in both directions.
        const std::uint32_t nAddress =
            bForward ? (nFrom + nStep) % nCount : (nFrom + nCount - nStep % nCount) % nCount;
        if (holds(nAddress))
            return nAddress;
    }
    return std::nullopt;
}

} // namespace

// Keeps the shown page while the address is on it, else takes the page starting at a multiple of
// kRowsPerPage, capped at the last full page. With 16 rows and top 5, address 12 stays at row 7,
// while address 35 shows as top 32, row 3.
PagePlace PlaceOfAddress(std::uint32_t nTopAddress, std::uint32_t nAddress) {
    nAddress = std::min(nAddress, kLastAddress);
    if (nAddress >= nTopAddress && nAddress < nTopAddress + kRowsPerPage)
        return Place(nTopAddress, nAddress);
    const std::uint32_t nPageTop =
        std::min(nAddress - nAddress % kRowsPerPage, kLastPageTopAddress);
    return Place(nPageTop, nAddress);
}

PagePlace MoveByRows(const PagePlace& place, int nRows) {
    // Signed 64-bit arithmetic lets a move above address 0 go negative and be clamped instead of
    // wrapping.
    const auto nTarget = std::clamp<std::int64_t>(std::int64_t{place.Address()} + nRows, 0,
                                                  std::int64_t{kLastAddress});
    const auto nAddress = static_cast<std::uint32_t>(nTarget);
    // Leaving the page by a row turns one page, so the rows keep the rhythm of the page
    // the user came from; further away the address shows on a page of its own.
    const std::int64_t nNextTop = std::clamp<std::int64_t>(
        std::int64_t{place.nTopAddress} + (nTarget < place.nTopAddress ? -1 : 1) * kRowsPerPage, 0,
        std::int64_t{kLastPageTopAddress});
    // With 16 rows and top 5, one row down from address 20 gives top 21, row 0, where
    // PlaceOfAddress would give top 16, row 5. The second condition matters near the image's ends:
    // the clamped next page overlaps the present one there, and a target still on the present page
    // must not turn it.
    if (nTarget >= nNextTop && nTarget < nNextTop + kRowsPerPage &&
        (nTarget < place.nTopAddress || nTarget >= place.nTopAddress + kRowsPerPage))
        return Place(static_cast<std::uint32_t>(nNextTop), nAddress);
    return PlaceOfAddress(place.nTopAddress, nAddress);
}

PagePlace MoveByPages(const PagePlace& place, int nPages) {
    const auto nTop = std::clamp<std::int64_t>(std::int64_t{place.nTopAddress} +
                                                   std::int64_t{nPages} * kRowsPerPage,
                                               0, std::int64_t{kLastPageTopAddress});
    PagePlace moved{static_cast<std::uint32_t>(nTop), place.nRow};
    // No page left in that direction: the focus goes to the last or first row instead, so the key
    // still reaches the image's end.
    if (moved.nTopAddress == place.nTopAddress && nPages != 0)
        moved.nRow = nPages > 0 ? kRowsPerPage - 1 : 0;
    return moved;
}

PagePlace FocusablePlace(const CVariableList& variables, PagePlace place, int nColumn, int nStep) {
    const auto takesInput = [&](std::uint32_t nAddress) {
        return IsRowCellEnabled(variables, nAddress, nColumn);
    };
    if (nStep == 0) {
        // Every address between a variable's start and one it spans is spanned as well,
        // so the nearest address before that takes input is the variable's own; address
        // 0 always does.
        std::uint32_t nAddress = place.Address();
        while (nAddress > 0 && !takesInput(nAddress))
            --nAddress;
        return PlaceOfAddress(place.nTopAddress, nAddress);
    }
    // Walks in steps of nStep and turns round where a move changes nothing, at either end of the
    // image. The bound ends the loop even if no cell in the column takes input; the place reached
    // by then is returned.
    for (std::uint32_t nTry = 0; nTry < 2 * kEepromBytes && !takesInput(place.Address()); ++nTry) {
        const PagePlace next = MoveByRows(place, nStep);
        if (next == place)
            nStep = -nStep;
        else
            place = next;
    }
    return place;
}

AddressVerdict ReadAddressText(std::string_view text, AddressBase base) {
    text = Trimmed(text);
    if (text.empty())
        return {std::nullopt, Tr("Bitte eine Adresse angeben.")};
    int nRadix = base == AddressBase::Decimal ? 10 : 16;
    // std::from_chars accepts no "0x" itself, so it is cut off here. A bare "0x" keeps its prefix
    // and is refused below, because parsing stops at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // "0x" says hexadecimal whatever the choice.
        nRadix = 16;
        text.remove_prefix(2);
    }
    std::uint64_t nValue = 0;
    const auto [pEnd, error] =
        std::from_chars(text.data(), text.data() + text.size(), nValue, nRadix);
    // Digits too many for 64 bits still form a number, so they get the range message, not the one
    // about wrong characters.
    if (error == std::errc::result_out_of_range)
        return {std::nullopt, Tr("Die Adresse liegt außerhalb des Abbilds (0000 bis 0FFF).")};
    // The end check refuses trailing characters: "12G" parses as 12 and stops before the G. A
    // minus sign fails too, as the target type is unsigned.
    if (error != std::errc{} || pEnd != text.data() + text.size())
        return {std::nullopt, nRadix == 16 ? Tr("Keine hexadezimale Adresse: erlaubt sind 0-9 "
                                                "und A-F, wahlweise mit 0x davor.")
                                           : Tr("Keine dezimale Adresse: erlaubt sind nur die "
                                                "Ziffern 0-9.")};
    if (nValue > kLastAddress)
        return {std::nullopt, Tr("Die Adresse liegt außerhalb des Abbilds (0000 bis 0FFF).")};
    return {static_cast<std::uint32_t>(nValue), {}};
}

std::optional<std::uint32_t> FindVariableByName(const CVariableList& variables,
                                                std::string_view needle, std::uint32_t nFrom,
                                                bool bForward) {
    const auto nCount = static_cast<std::uint32_t>(kEepromBytes);
    if (needle.empty())
        return std::nullopt;
    nFrom %= nCount;
    // The needle is compared as Windows-1252, so a layout's full name is converted from UTF-8
    // first; otherwise its umlauts would never match. One matching variable is enough for an
    // address that has several.
    const auto holds = [&](std::uint32_t nAddress) {
        for (const CVariable& variable : variables.At(nAddress))
            if (HoldsFolded(variable.strStoredName, needle) ||
                (variable.bFromLayout &&
                 HoldsFolded(Utf8ToWindows1252(variable.FullName()), needle)))
                return true;
        return false;
    };
    return FirstRoundTheImage(nFrom, nCount, bForward, holds);
}

std::optional<std::uint32_t> FindBytes(std::span<const std::uint8_t> image,
                                       std::span<const std::uint8_t> needle, std::uint32_t nFrom,
                                       bool bForward) {
    const auto nCount = static_cast<std::uint32_t>(image.size());
    // Also turns away an empty image, which would make the modulo below divide by zero.
    if (needle.empty() || needle.size() > image.size())
        return std::nullopt;
    nFrom %= nCount;
    const auto holds = [&](std::uint32_t nAddress) {
        // The length test must come first: it keeps std::equal inside the image, and means a match
        // never runs over the end to the start.
        return nAddress + needle.size() <= image.size() &&
               std::equal(needle.begin(), needle.end(), image.begin() + nAddress);
    };
    return FirstRoundTheImage(nFrom, nCount, bForward, holds);
}

// Takes the address from a pasted Intel HEX data record, so ":10012000" followed by its data gives
// 0x0120. Other record types, non-hexadecimal address digits and addresses beyond the image give
// nothing.
std::optional<std::uint32_t> RecordLineAddress(std::string_view line) {
    line = Trimmed(line);
    // ":" count(2) address(4) type(2)
    if (line.size() < 9 || line[0] != ':' || line[7] != '0' || line[8] != '0')
        return std::nullopt;
    std::uint32_t nAddress = 0;
    for (std::size_t i = 3; i < 7; ++i) {
        const int nDigit = HexDigit(line[i]);
        if (nDigit < 0)
            return std::nullopt;
        nAddress = nAddress * 16 + static_cast<std::uint32_t>(nDigit);
    }
    if (nAddress > kLastAddress)
        return std::nullopt;
    return nAddress;
}
