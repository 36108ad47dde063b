/* A structure of 4 structures of 4 structures ... 32 levels deep: 4^32 values at one
   address, from a few hundred bytes. */
#include "hostile.inc"
#define LEVEL(k, inner) \
    t##k: .uleb128 ABBREV_STRUCT, 1; MEMBER("a", t##inner, 0); MEMBER("b", t##inner, 0); \
    MEMBER("c", t##inner, 0); MEMBER("d", t##inner, 0); .byte 0
EEPROM_BYTES(16)
UNIT_BEGIN
BASE_U8(t0)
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
VARIABLE("wide", t30, 0)
UNIT_END
