/* A whole AVR firmware for the batch tool's tests: program code in flash, initial
 * EEPROM values in .eeprom, which avr-objcopy places at 0x810000 in the HEX file. */
#include <avr/eeprom.h>
#include <avr/io.h>
#include <stdint.h>

uint16_t EEMEM eeBaud = 9600;
uint8_t EEMEM eeFlags[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

int main(void) {
    DDRB = 0xFF;
    for (;;)
        PORTB = (uint8_t)(eeprom_read_word(&eeBaud) + eeprom_read_byte(&eeFlags[3]));
}
