// C++ types as type units carry them (-fdebug-types-section): classes in a namespace,
// nested types, enumerations with and without a scope, declared extern before they are
// defined, so that the unit refers to its types by signature.
#include <stdint.h>

#define EEPROM __attribute__((section(".eeprom"), used))

namespace cfg {
enum class Mode : uint8_t { Off, On = 3, Auto = 7 };
enum Level : int16_t { LOW = -300, HIGH = 300 };
struct Block {
    enum Kind : uint8_t { K0, K1 = 9 };
    struct Inner {
        uint8_t a;
        int8_t b : 4;
        uint8_t c : 4;
    };
    uint16_t magic;
    Kind kind;
    Mode mode;
    Level level;
    Inner inner;
    int Get() const;
};
int Block::Get() const {
    return magic;
}
} // namespace cfg

extern cfg::Block ee_block;
cfg::Block ee_block EEPROM = {0x1234, cfg::Block::K1, cfg::Mode::On, cfg::HIGH, {3, -2, 5}};
cfg::Mode ee_mode EEPROM = cfg::Mode::Auto;
cfg::Block::Inner ee_inners[2] EEPROM;

int main() {
    return ee_block.Get();
}
