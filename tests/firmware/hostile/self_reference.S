/* A structure that contains itself, and an array of itself. */
#include "hostile.inc"
EEPROM_BYTES(16)
UNIT_BEGIN
s: .uleb128 ABBREV_STRUCT, 1; MEMBER("again", s, 0); .byte 0
a: .uleb128 ABBREV_ARRAY; .4byte a - cu; .uleb128 ABBREV_COUNT, 2; .byte 0
VARIABLE("s", s, 0)
VARIABLE("a", a, 4)
UNIT_END
