// C++ as firmware writes it: namespaces, a base class, a static member that lives
// outside the object.
#include <stdint.h>

#define EE __attribute__((section(".eeprom"), used))

namespace cfg {

struct Base {
    uint8_t b1;
    uint16_t b2;
};

struct Derived : Base {
    static uint8_t shared;
    uint8_t own;
};

uint8_t Derived::shared = 0;
EE Derived color = {};

namespace inner {
EE uint8_t deep = 1;
}

} // namespace cfg

int main() {
    return cfg::color.own + cfg::Derived::shared;
}
