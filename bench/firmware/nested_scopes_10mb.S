/* 10 MB of scopes nested 31 deep without sibling references, the most the walk
   accepts: the DWARF library reads every subtree again for each level. */
#include "hostile.inc"
EEPROM_BYTES(4096)
UNIT_BEGIN
BASE_U8(u8)
.rept 120000
.rept 31
.uleb128 ABBREV_BLOCK
.endr
VARIABLE("v", u8, 0)
.rept 31
.byte 0
.endr
.endr
UNIT_END
