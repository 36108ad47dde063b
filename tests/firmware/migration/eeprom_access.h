/* The EEPROM as both builds of the test firmware reach it: avr-libc on the board, plain
   memory in a section of its own on the host, where the same code runs over the bytes a
   test hands it. */
#ifndef EEPROM_ACCESS_H
#define EEPROM_ACCESS_H

#include <stdint.h>

#ifdef __AVR__
#include <avr/eeprom.h>
#include <util/crc16.h>
#define BlockCrcUpdate _crc16_update
#else
#define EEMEM __attribute__((section(".eeprom"), used))

static inline uint8_t eeprom_read_byte(const uint8_t* p) {
    return *(const volatile uint8_t*)p;
}

static inline uint16_t eeprom_read_word(const uint16_t* p) {
    const uint8_t* bytes = (const uint8_t*)p;
    return (uint16_t)(eeprom_read_byte(bytes) | eeprom_read_byte(bytes + 1) << 8);
}

/* What avr-libc's _crc16_update computes: the reflected polynomial 0xA001, one bit at a
   time. */
static inline uint16_t BlockCrcUpdate(uint16_t crc, uint8_t byte) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i)
        crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    return crc;
}
#endif

#endif
