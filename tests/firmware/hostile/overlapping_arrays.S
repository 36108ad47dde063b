/* 1000 variables of 4096 elements, all at the same address: one budget for the whole
   file, not one per variable. */
#include "hostile.inc"
EEPROM_BYTES(4096)
UNIT_BEGIN
BASE_U8(u8)
big: .uleb128 ABBREV_ARRAY; .4byte u8 - cu; .uleb128 ABBREV_COUNT, 4096; .byte 0
.set n, 0
.rept 1000
.uleb128 ABBREV_VARIABLE
.byte 'v', '0' + n / 100 % 10, '0' + n / 10 % 10, '0' + n % 10, 0
.4byte big - cu; .uleb128 9; .byte 3; .8byte ee
.set n, n + 1
.endr
UNIT_END
