/* The sensor board's firmware, cut down to what concerns its EEPROM: the calibration
   block as the C code declares it. quarnelstone-cli format from-elf, or "Format aus ELF
   laden..." in the program, reads the layout from the built sensor-firmware.elf. */
#include <avr/eeprom.h>
#include <stdbool.h>
#include <stdint.h>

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

int main(void) {
    /* Counts starts, as the bootloader does. */
    eeprom_update_dword(&runCounter, eeprom_read_dword(&runCounter) + 1);
    for (;;) {
    }
}
