// Unions as firmware uses them: a flag word beside the flags it holds, an anonymous
// union of a word and its bits inside a structure, arrays of unions and a value seen
// as bytes, a float and a signed number.
#include <stdint.h>

#define EEPROM __attribute__((section(".eeprom"), used))

union flagword {
    uint32_t value;
    struct {
        uint32_t x : 1, y : 1, z : 3, rest : 27;
    } bits;
};

struct settings {
    union {
        uint16_t word;
        struct {
            uint16_t homing : 1;
            uint16_t invert : 1;
            uint16_t dir : 4;
        };
    } mask;
    union flagword flags[2];
    union {
        uint8_t raw[4];
        float f;
        int32_t i;
    } num;
    union {
        uint8_t mode;
        struct {
            uint8_t low : 4;
            uint8_t high : 4;
        } nibbles;
        union {
            int8_t signedMode;
            uint8_t bit0 : 1;
        } inner;
    } nested;
};

struct settings ee_settings EEPROM = {{0x21}, {{5}, {6}}, {{1, 2, 3, 4}}, {7}};
union flagword ee_flags EEPROM = {0xDEADBEEF};

int main(void) {
    return 0;
}
