/* Debug information in the old GNU compressed form that claims to inflate to 2 GiB;
   the linker would inflate it, so the section gets its name only afterwards. */
#include "hostile.inc"
EEPROM_BYTES(16)
UNIT_BEGIN
BASE_U8(u8)
VARIABLE("v", u8, 0)
UNIT_END
.section .packed_debug_str, "", %progbits
.ascii "ZLIB"
.byte 0, 0, 0, 0, 0x80, 0, 0, 0
.byte 0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01
