/* EEPROM variables of each kind a layout file describes, for the AVR toolchain and the
   host's compiler. KINDS places them in the EEPROM section of either. Built with
   -fno-toplevel-reorder, so the variables lie in the order written here. */
#include <stdbool.h>
#include <stdint.h>

#ifdef __AVR__
#define KINDS __attribute__((section(".eeprom")))
#else
#define KINDS __attribute__((section(".eeprom")))
#endif

typedef enum { MODE_OFF, MODE_ON, MODE_AUTO = 5 } mode_t;
typedef enum { TRIM_LOW = -2, TRIM_ZERO = 0, TRIM_HIGH = 2 } trim_t;

struct link_flags {
    uint8_t ready : 1;
    uint8_t mode : 2;
    int8_t trim : 3;
};

struct link {
    uint16_t rate;
    struct link_flags flags;
};

struct wide_flags {
    uint16_t low : 4;
    uint16_t high : 10;
};

KINDS mode_t mode = MODE_AUTO;
KINDS struct link link = {9600, {1, 2, -3}};
KINDS uint64_t serialNumber = 0x0123456789ABCDEFull;
KINDS int64_t offsetNanoseconds = -5;
KINDS char label[8] = "ABC";
KINDS bool enabled = true;
KINDS float gain = 1.5f;
KINDS uint16_t alarmThreshold = 300;
KINDS int16_t calibrationOffset = -7;
KINDS uint8_t rawBytes[2] = {1, 2};
KINDS trim_t trim = TRIM_LOW;
KINDS struct wide_flags wide = {3, 700};

int main(void) {
    return mode == MODE_OFF;
}
