// The second unit beside statics_a.c.
#include <stdint.h>

#define EEPROM __attribute__((section(".eeprom"), used))

static uint32_t ee_version EEPROM = 0x01020304;

uint8_t ReadB(void) {
    static int8_t ee_count EEPROM = -3;
    return (uint8_t)(ee_count + ee_version);
}
