/* One chain of 15 nested scopes without sibling references around a structure of
   1.4 million members: the DWARF library reads the structure again for every scope it
   leaves, the cost that the depth limit bounds. */
#include "hostile.inc"
EEPROM_BYTES(4096)
UNIT_BEGIN
BASE_U8(u8)
.rept 15
.uleb128 ABBREV_BLOCK
.endr
VARIABLE("v", u8, 0)
wide: .uleb128 ABBREV_STRUCT, 1
.rept 1400000
.uleb128 ABBREV_MEMBER; .byte 0; .4byte u8 - cu; .uleb128 0
.endr
.byte 0
.rept 15
.byte 0
.endr
UNIT_END
