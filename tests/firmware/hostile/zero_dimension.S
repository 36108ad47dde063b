/* uint8_t z[2^32][0] and uint8_t y[0][2^32]: no element, and no loop over the other
   dimension either. */
#include "hostile.inc"
EEPROM_BYTES(16)
UNIT_BEGIN
BASE_U8(u8)
z: .uleb128 ABBREV_ARRAY; .4byte u8 - cu
.uleb128 ABBREV_COUNT, 0x100000000
.uleb128 ABBREV_COUNT, 0
.byte 0
y: .uleb128 ABBREV_ARRAY; .4byte u8 - cu
.uleb128 ABBREV_COUNT, 0
.uleb128 ABBREV_COUNT, 0x100000000
.byte 0
VARIABLE("z", z, 0)
VARIABLE("y", y, 0)
VARIABLE("after", u8, 0)
UNIT_END
