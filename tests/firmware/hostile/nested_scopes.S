/* Scopes nested 20000 deep: the walk must stop at its depth limit, not at the end of
   the stack. */
#include "hostile.inc"
EEPROM_BYTES(16)
UNIT_BEGIN
BASE_U8(u8)
VARIABLE("first", u8, 0)
.rept 20000
.uleb128 ABBREV_BLOCK
.endr
VARIABLE("deep", u8, 1)
.rept 20000
.byte 0
.endr
UNIT_END
