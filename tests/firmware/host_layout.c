/* A little-endian firmware of the host's compiler whose variables sit in a section of
   its own name, as other toolchains lay out their EEPROM. */
#include <stdint.h>

#define CALIB __attribute__((section(".calib")))

CALIB uint16_t h_u16 = 0x0102;
CALIB double h_dbl = 1.25;
CALIB void* h_ptr = 0;
CALIB uint8_t h_huge[5000] = {0xAA};

int main(void) {
    return h_u16 == 0;
}
