/* 500000 variables with different names, all in the EEPROM. */
#include "hostile.inc"
EEPROM_BYTES(4096)
UNIT_BEGIN
BASE_U8(u8)
.set n, 0
.rept 500000
.uleb128 ABBREV_VARIABLE
.byte 'v', 'a' + n / 17576 % 26, 'a' + n / 676 % 26, 'a' + n / 26 % 26, 'a' + n % 26, 0
.4byte u8 - cu; .uleb128 9; .byte 3; .8byte ee + n % 4096
.set n, n + 1
.endr
UNIT_END
