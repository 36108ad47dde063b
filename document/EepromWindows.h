#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Where a whole firmware file keeps its EEPROM bytes, as the user is offered it.
enum class EepromWindowKind {
    kAvr,        // avr-objcopy puts .eeprom at 0x810000
    kPic18,      // PIC18 compilers put the data EEPROM at 0xF00000
    kLowestData, // the 4096 bytes from the lowest data address on
};

inline constexpr std::uint32_t kAvrEepromBase = 0x810000;
inline constexpr std::uint32_t kPic18EepromBase = 0xF00000;

struct CEepromWindowOffer {
    EepromWindowKind kind;
    std::uint32_t nBase;
    std::size_t nBytes; // data bytes of the file inside the window

    bool operator==(const CEepromWindowOffer&) const = default;
};

// What the user picked: a window's first address, or none for the image as it has
// always been read (16-bit addresses, extended addresses ignored).
struct CEepromWindowChoice {
    std::optional<std::uint32_t> windowBase;
};

// The windows that hold data at the usual EEPROM places, then the one from the lowest
// data address on unless it is one of them.
std::vector<CEepromWindowOffer> EepromWindowOffers(std::string_view text);

// Whether the 4096 bytes from nBase stay inside one 64 KiB segment, as one extended
// linear address record before them needs.
bool IsEepromWindowBase(std::uint32_t nBase);
