/* 500000 variables outside the EEPROM: each location is read and dropped. */
#include "hostile.inc"
EEPROM_BYTES(4096)
UNIT_BEGIN
BASE_U8(u8)
.set n, 0
.rept 500000
.uleb128 ABBREV_VARIABLE
.byte 'v', 'a' + n / 17576 % 26, 'a' + n / 676 % 26, 'a' + n / 26 % 26, 'a' + n % 26, 0
.4byte u8 - cu; .uleb128 9; .byte 3; .8byte ee + 8192 + n
.set n, n + 1
.endr
UNIT_END
