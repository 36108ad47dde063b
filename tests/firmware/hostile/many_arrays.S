/* 1000 variables of 8192 elements each, one after the other: only the first 4096 bytes
   become values, the rest is counted. */
#include "hostile.inc"
EEPROM_EMPTY(8192000)
UNIT_BEGIN
BASE_U8(u8)
big: .uleb128 ABBREV_ARRAY; .4byte u8 - cu; .uleb128 ABBREV_COUNT, 8192; .byte 0
.set offset, 0
.rept 1000
VARIABLE("v", big, offset)
.set offset, offset + 8192
.endr
UNIT_END
