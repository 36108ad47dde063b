/* The sensor board's firmware, cut down to what concerns its EEPROM: the calibration
   block as the C code declares it. quarnelstone-cli format from-elf, or "Format aus ELF
   laden..." in the program, reads the layout from the built sensor-firmware.elf. */
#include <avr/eeprom.h>
#include <stdbool.h>
#include <stdint.h>
#include <util/crc16.h>

struct offsets {
    int16_t x;
    int16_t y;
    int16_t z;
};

struct calibration {
    uint32_t serialNo;
    uint32_t baudRate;
    struct offsets offset;
    uint16_t gain;
};

typedef enum { UNITS_METRIC, UNITS_IMPERIAL } units_t;

/* The radio link's settings, packed into one byte as the link's driver reads them. */
struct link_flags {
    uint8_t ready : 1;
    uint8_t mode : 2;
    uint8_t retries : 3;
};

struct calibration EEMEM calibration = {2406117, 9600, {0, 0, 0}, 1000};
uint32_t EEMEM runCounter = 0;
uint8_t EEMEM hwRevision = 3;
uint8_t EEMEM calFlags = 0;
int8_t EEMEM tempOffset = 0;
units_t EEMEM displayUnits = UNITS_METRIC;
float EEMEM alarmThreshold = 42.5f;
uint8_t EEMEM channelEnabled[4] = {1, 1, 0, 0};
uint64_t EEMEM operatingSeconds = 0;
float EEMEM tempScale = 0.9875f;
struct link_flags EEMEM linkFlags = {1, 2, 3};
char EEMEM deviceLabel[8] = "SENSOR";
bool EEMEM loggingEnabled = true;
/* CRC-16/MODBUS (avr-libc's _crc16_update from 0xFFFF) over everything above, 0x0000
   to 0x0036; here the value of the initial bytes. */
uint16_t EEMEM calibrationCrc = 0x9EBE;

static uint16_t CalibrationCrc(void) {
    uint16_t crc = 0xFFFF;
    for (const uint8_t* p = 0; p < (const uint8_t*)&calibrationCrc; ++p)
        crc = _crc16_update(crc, eeprom_read_byte(p));
    return crc;
}

/* Set when the block's CRC does not hold: the board then runs on its defaults. */
volatile bool g_bDefaults;

int main(void) {
    g_bDefaults = CalibrationCrc() != eeprom_read_word(&calibrationCrc);
    if (!g_bDefaults) {
        /* Counts starts, as the bootloader does, and keeps the block's CRC true. */
        eeprom_update_dword(&runCounter, eeprom_read_dword(&runCounter) + 1);
        eeprom_update_word(&calibrationCrc, CalibrationCrc());
    }
    for (;;) {
    }
}
