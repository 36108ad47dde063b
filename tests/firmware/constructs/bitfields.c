// Bit fields as compilers lay them out differently: packed and crossing their declared
// type's unit, sharing bytes with other members, enumerations with and without a sign,
// and a chain of fields longer than any storage unit. Built plain, with -fpack-struct
// and with -fshort-enums; gdb reads every field for comparison.
#include <stdint.h>

#define EEPROM __attribute__((section(".eeprom"), used))

enum color { RED, GREEN = 5, BLUE = 7 };
enum trim { TRIM_LOW = -2, TRIM_MID = 0, TRIM_HIGH = 1 };

struct __attribute__((packed)) node {
    uint8_t flags : 3;
    uint16_t value : 13;
    uint32_t group : 12;
    uint8_t kind;
    uint32_t wide : 24;
};

struct __attribute__((packed)) crossing {
    uint8_t a : 7;
    uint8_t b : 4;
    uint16_t c : 14;
    uint8_t d : 7;
    int16_t e : 9;
};

struct shared {
    uint8_t kind;
    uint32_t flags : 24;
    uint16_t low : 5;
    int32_t high : 17;
    _Bool ready : 1;
    uint16_t tail : 9;
    int8_t tiny : 3;
};

struct colored {
    uint8_t pad : 1;
    enum color c : 3;
    enum trim t : 2;
    int s : 4;
    enum color d : 4;
};

struct __attribute__((packed)) chain {
    uint64_t x : 60;
    uint8_t y : 7;
    uint16_t z : 12;
    int32_t w : 29;
};

struct plain {
    uint8_t a;
    uint32_t b;
    uint16_t c : 10;
    uint8_t d;
};

struct node ee_node EEPROM = {5, 6844, 291, 9, 0x123456};
struct crossing ee_crossing EEPROM = {1, 2, 3, 4, -5};
struct shared ee_shared EEPROM = {1, 0xABCDEF, 3, -4, 1, 300, -2};
struct colored ee_colored EEPROM = {1, GREEN, TRIM_LOW, -3, BLUE};
struct chain ee_chain EEPROM = {0x123456789ABCDEFull, 100, 4000, -1000};
struct plain ee_plain EEPROM = {1, 2, 3, 4};
struct colored ee_colors[2] EEPROM = {{0, RED, TRIM_HIGH, 7, GREEN}, {1, BLUE, TRIM_MID, -8, RED}};

int main(void) {
    return 0;
}
