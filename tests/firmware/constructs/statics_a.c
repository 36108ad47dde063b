// File statics of one name in two units and statics inside functions: each is named
// through its file or its function, as gdb names it.
#include <stdint.h>

#define EEPROM __attribute__((section(".eeprom"), used))

static uint16_t ee_version EEPROM = 0x0102;
uint8_t ee_shared_name EEPROM = 7;
char ee_names[2][4] EEPROM = {"abc", "xyz"};

uint8_t ReadB(void);

uint8_t CountA(void) {
    static uint8_t ee_count EEPROM = 3;
    return ee_count + (uint8_t)ee_version;
}

int main(void) {
    return CountA() + ReadB();
}
