/* What every hostile firmware shares: an EEPROM section, code to link, one unit of
   DWARF 4 with the abbreviations below. A file includes this, writes its entries
   between UNIT_BEGIN and UNIT_END, and is assembled and linked by the host's gcc. */

#define EEPROM_BYTES(n) .section .eeprom, "aw", %progbits; ee: .fill n, 1, 0xff
/* The section is of the nobits kind, so its n bytes take no room in the linked file, however large
   n is. Both this and the filled form define ee, the address VARIABLE builds on, so a file uses
   just one of them, once. */
#define EEPROM_EMPTY(n) .section .eeprom, "aw", %nobits; ee: .zero n

/* Each entry starts with one of these codes, and its values must follow in the order UNIT_BEGIN
   declares for that code. Zero can't be used as a code: it ends the table and every list of
   children. */
#define ABBREV_UNIT 1
#define ABBREV_VARIABLE 2
#define ABBREV_BASE 3
#define ABBREV_BLOCK 4
#define ABBREV_STRUCT 5
#define ABBREV_MEMBER 6
#define ABBREV_ARRAY 7
#define ABBREV_COUNT 8
#define ABBREV_BOUNDS 9
#define ABBREV_BITS 10
#define ABBREV_EMPTY_STRUCT 11

/* The length is counted from cu_version because DWARF leaves the length field itself out of it.
   The byte after each tag says whether children follow: a block, struct or array entry opens a
   list that the including file must close with a zero byte. */
#define UNIT_BEGIN                                                                         \
    .text; .globl _start; _start: .byte 0;                                                     \
    .section .debug_abbrev, "", %progbits;                                                 \
    abbrevs:                                                                               \
    .uleb128 ABBREV_UNIT, 0x11; .byte 1; .uleb128 0x13, 0x0b, 0, 0;                         \
    .uleb128 ABBREV_VARIABLE, 0x34; .byte 0; .uleb128 0x03, 0x08, 0x49, 0x13, 0x02, 0x18, 0, 0; \
    .uleb128 ABBREV_BASE, 0x24; .byte 0; .uleb128 0x0b, 0x0b, 0x3e, 0x0b, 0, 0;             \
    .uleb128 ABBREV_BLOCK, 0x0b; .byte 1; .uleb128 0, 0;                                    \
    .uleb128 ABBREV_STRUCT, 0x13; .byte 1; .uleb128 0x0b, 0x0f, 0, 0;                        \
    .uleb128 ABBREV_MEMBER, 0x0d; .byte 0; .uleb128 0x03, 0x08, 0x49, 0x13, 0x38, 0x0f, 0, 0; \
    .uleb128 ABBREV_ARRAY, 0x01; .byte 1; .uleb128 0x49, 0x13, 0, 0;                         \
    .uleb128 ABBREV_COUNT, 0x21; .byte 0; .uleb128 0x37, 0x0f, 0, 0;                         \
    .uleb128 ABBREV_BOUNDS, 0x21; .byte 0; .uleb128 0x22, 0x0d, 0x2f, 0x0d, 0, 0;             \
    .uleb128 ABBREV_BITS, 0x0d; .byte 0; .uleb128 0x03, 0x08, 0x49, 0x13, 0x0d, 0x0f, 0x6b, 0x0f, 0, 0; \
    .uleb128 ABBREV_EMPTY_STRUCT, 0x13; .byte 0; .uleb128 0x0b, 0x0f, 0, 0;                   \
    .byte 0;                                                                               \
    .section .debug_info, "", %progbits;                                                   \
    cu: .4byte cu_end - cu_version;                                                        \
    cu_version: .2byte 4; .4byte abbrevs; .byte 8;                                         \
    .uleb128 ABBREV_UNIT; .byte 0x0c

/* The zero closes the children of the unit, and cu_end completes the length written at cu. */
#define UNIT_END .byte 0; cu_end:

/* A variable at ee + offset. */
#define VARIABLE(name, type, offset) \
    .uleb128 ABBREV_VARIABLE; .asciz name; .4byte type - cu; .uleb128 9; .byte 3; .8byte ee + (offset)

/* The label is what VARIABLE and MEMBER take as their type; they store its distance from cu, so it
   must lie in the same unit. */
#define BASE_U8(label) label: .uleb128 ABBREV_BASE; .byte 1, 8
/* The offset has a variable length and no upper limit from a field width: 127 takes one byte, 128
   takes two, 0x80 0x01. */
#define MEMBER(name, type, offset) .uleb128 ABBREV_MEMBER; .asciz name; .4byte type - cu; .uleb128 offset
