// C++ statics: a class's static member, the same static member of two instances of a
// class template, a namespace's variable and a method's static.
#include <stdint.h>

#define EEPROM __attribute__((section(".eeprom"), used))

// The section goes on the definitions of the specialisations, as firmware does it.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wsection"
#endif

struct Junk {
    uint8_t a;
    int16_t b;
};
struct Doodads {
    uint32_t c;
};

template <typename T, int N> struct Eep {
    struct Block {
        uint8_t magic;
        T value;
    };
    static Block block_eeprom;
};
template <> Eep<Junk, 4>::Block Eep<Junk, 4>::block_eeprom EEPROM = {4, {1, -2}};
template <> Eep<Doodads, 8>::Block Eep<Doodads, 8>::block_eeprom EEPROM = {8, {3}};

class Settings {
public:
    static uint16_t stored;
    uint8_t Bump();
};
uint16_t Settings::stored EEPROM = 0x4321;

uint8_t Settings::Bump() {
    static uint8_t ee_bumps EEPROM = 1;
    return ee_bumps++;
}

namespace cfg {
namespace inner {
uint8_t deep EEPROM = 5;
}
} // namespace cfg

int main() {
    Settings settings;
    return settings.Bump() + Eep<Junk, 4>::block_eeprom.magic + Eep<Doodads, 8>::block_eeprom.magic;
}
