/* 10 MB of scopes nested 15 deep without sibling references, just within the walk's
   limit: the DWARF library reads every subtree again for each level. */
#include "hostile.inc"
EEPROM_BYTES(4096)
UNIT_BEGIN
BASE_U8(u8)
.rept 220000
.rept 15
.uleb128 ABBREV_BLOCK
.endr
VARIABLE("v", u8, 0)
.rept 15
.byte 0
.endr
.endr
UNIT_END
