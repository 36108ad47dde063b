/* Built by every C compiler in every debug format: the layouts must agree. Member
   offsets are what DWARF 2 writes as location expressions; one-byte upper bounds of
   128 to 255 are what GCC writes for arrays of 129 to 256 elements. */
#include <stdint.h>

#define EE __attribute__((section(".eeprom"), used))

struct member_offsets {
    uint8_t a;
    uint16_t b;
    uint32_t c;
    int8_t d[3];
};

struct with_flexible {
    uint16_t n;
    uint8_t none[0];
    uint8_t rest[];
};

EE struct member_offsets mo = {1, 2, 3, {4, 5, 6}};
EE uint8_t t200[200] = {1};
EE uint8_t t256[256] = {2};
EE struct with_flexible fl = {7};
EE int16_t grid[2][3] = {{1}};
EE uint8_t after = 3;

int main(void) {
    return 0;
}
