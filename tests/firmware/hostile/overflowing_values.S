/* Bounds, offsets, bit positions and sizes at the ends of their ranges: nothing may
   overflow, each is reported. */
#include "hostile.inc"
EEPROM_BYTES(16)
UNIT_BEGIN
BASE_U8(u8)
bounds: .uleb128 ABBREV_ARRAY; .4byte u8 - cu
.uleb128 ABBREV_BOUNDS; .sleb128 -0x8000000000000000, 0x7fffffffffffffff
.byte 0
product: .uleb128 ABBREV_ARRAY; .4byte u8 - cu
.uleb128 ABBREV_COUNT, 0x80000000
.uleb128 ABBREV_COUNT, 0x80000000
.uleb128 ABBREV_COUNT, 0x80000000
.byte 0
s: .uleb128 ABBREV_STRUCT, 4
MEMBER("far", u8, 0xffffffffffffffff)
.uleb128 ABBREV_BITS; .asciz "bits"; .4byte u8 - cu; .uleb128 0xffffffffffffffff, 0xffffffffffffffff
MEMBER("near", u8, 1)
.byte 0
VARIABLE("bounds", bounds, 0)
VARIABLE("product", product, 2)
VARIABLE("s", s, 4)
UNIT_END
