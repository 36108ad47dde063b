/* Names that a terminal would obey: an OSC title change, a C1 CSI that clears the
   screen, and a name Windows-1252 cannot hold. */
#include "hostile.inc"
EEPROM_BYTES(4)
UNIT_BEGIN
BASE_U8(u8)
VARIABLE("a\033]0;owned\007", u8, 0)
VARIABLE("b\302\2332J", u8, 1)
VARIABLE("wert_\317\200", u8, 2)
VARIABLE("__reserved", u8, 3)
UNIT_END
