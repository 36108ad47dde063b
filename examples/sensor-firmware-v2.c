/* The next version of the sensor board's firmware (sensor-firmware.c), as far as its
   EEPROM goes: the block now begins with the number of its layout, the hardware revision
   has 16 bits, the temperature offset is called tempTrim, the display units gained SI
   (and with it new numbers), calFlags went and the filter depth came. quarnelstone-cli
   migrate carries a calibrated image of the first version to this one; the README shows
   how. */
#include <avr/eeprom.h>
#include <stdbool.h>
#include <stdint.h>
#include <util/crc16.h>

/* Raised whenever the block below changes shape. */
#define LAYOUT_VERSION 2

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

typedef enum { UNITS_SI, UNITS_METRIC, UNITS_IMPERIAL } units_t;

struct link_flags {
    uint8_t ready : 1;
    uint8_t mode : 2;
    uint8_t retries : 3;
};

uint8_t EEMEM layoutVersion = LAYOUT_VERSION;
struct calibration EEMEM calibration = {2406117, 9600, {0, 0, 0}, 1000};
uint32_t EEMEM runCounter = 0;
uint16_t EEMEM hwRevision = 4;
int8_t EEMEM tempTrim = 0;
units_t EEMEM displayUnits = UNITS_SI;
float EEMEM alarmThreshold = 42.5f;
uint8_t EEMEM channelEnabled[4] = {1, 1, 0, 0};
uint64_t EEMEM operatingSeconds = 0;
float EEMEM tempScale = 0.9875f;
struct link_flags EEMEM linkFlags = {1, 2, 3};
char EEMEM deviceLabel[8] = "SENSOR";
bool EEMEM loggingEnabled = true;
/* Samples the filter averages. */
uint8_t EEMEM filterDepth = 4;
/* CRC-16/MODBUS over everything above; make-examples.sh declares it, so that the tools
   compute it. */
uint16_t EEMEM calibrationCrc = 0xFFFF;

static uint16_t CalibrationCrc(void) {
    uint16_t crc = 0xFFFF;
    for (const uint8_t* p = 0; p < (const uint8_t*)&calibrationCrc; ++p)
        crc = _crc16_update(crc, eeprom_read_byte(p));
    return crc;
}

/* Set when the block is of another layout or its CRC does not hold: the board then runs
   on its defaults. */
volatile bool g_bDefaults;

int main(void) {
    g_bDefaults = eeprom_read_byte(&layoutVersion) != LAYOUT_VERSION ||
                  CalibrationCrc() != eeprom_read_word(&calibrationCrc);
    if (!g_bDefaults) {
        eeprom_update_dword(&runCounter, eeprom_read_dword(&runCounter) + 1);
        eeprom_update_word(&calibrationCrc, CalibrationCrc());
    }
    for (;;) {
    }
}
