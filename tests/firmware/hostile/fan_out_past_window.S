/* Each level holds the one below twice and one byte past the EEPROM: every path gives
   something (bytes to count), so no type is skipped as barren, and 2^30 paths wait. */
#include "hostile.inc"
#define LEVEL(k, inner) \
    t##k: .uleb128 ABBREV_STRUCT, 8192; MEMBER("a", t##inner, 0); MEMBER("b", t##inner, 0); \
    MEMBER("c", u8, 5000); .byte 0
EEPROM_BYTES(16)
UNIT_BEGIN
BASE_U8(u8)
t0: .uleb128 ABBREV_EMPTY_STRUCT, 0
LEVEL(1, 0)
LEVEL(2, 1)
LEVEL(3, 2)
LEVEL(4, 3)
LEVEL(5, 4)
LEVEL(6, 5)
LEVEL(7, 6)
LEVEL(8, 7)
LEVEL(9, 8)
LEVEL(10, 9)
LEVEL(11, 10)
LEVEL(12, 11)
LEVEL(13, 12)
LEVEL(14, 13)
LEVEL(15, 14)
LEVEL(16, 15)
LEVEL(17, 16)
LEVEL(18, 17)
LEVEL(19, 18)
LEVEL(20, 19)
LEVEL(21, 20)
LEVEL(22, 21)
LEVEL(23, 22)
LEVEL(24, 23)
LEVEL(25, 24)
LEVEL(26, 25)
LEVEL(27, 26)
LEVEL(28, 27)
LEVEL(29, 28)
LEVEL(30, 29)
VARIABLE("paths", t30, 0)
UNIT_END
