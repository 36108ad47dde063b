/* Version 1 of a sensor's EEPROM block, as the firmware declares it; the migration test
   builds it beside version 2 and carries a calibrated image from the one to the other. */
#include "eeprom_access.h"

typedef enum { FILTER_NONE, FILTER_MEDIAN, FILTER_MEAN, FILTER_LEGACY_IIR } filter_t;

struct trim {
    int16_t x;
    int16_t y;
};

uint8_t EEMEM layoutVersion = 1;
struct trim EEMEM trim = {0, 0};
uint16_t EEMEM bootCount = 0;
filter_t EEMEM filter = FILTER_MEDIAN;
uint16_t EEMEM gain = 1000;
uint8_t EEMEM legacyMode = 0;
uint16_t EEMEM sampleRate = 100;
char EEMEM label[8] = "UNIT";

volatile uint8_t g_nVersion;

int main(void) {
    g_nVersion = eeprom_read_byte(&layoutVersion);
    for (;;) {
    }
}
