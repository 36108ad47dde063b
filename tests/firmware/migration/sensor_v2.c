/* Version 2 of the sensor's EEPROM block: the trim moved to the end, the boot counter
   grew to 32 bits, the filters were numbered anew, the gain was renamed, the sample rate
   shrank to a byte, an alarm level came and the legacy mode went, and a CRC now guards
   the block. Built for the host with MIGRATION_CHECK, its own check runs over an image
   the test hands it. */
#include "eeprom_access.h"

#include <stdbool.h>

typedef enum { FILTER_MEAN = 1, FILTER_MEDIAN = 4, FILTER_NONE = 9 } filter_t;

struct trim {
    int16_t x;
    int16_t y;
};

uint8_t EEMEM layoutVersion = 2;
uint32_t EEMEM bootCount = 0;
filter_t EEMEM filter = FILTER_MEAN;
uint16_t EEMEM gainMilli = 1000;
uint8_t EEMEM sampleRate = 100;
char EEMEM label[8] = "UNIT";
struct trim EEMEM trim = {0, 0};
uint8_t EEMEM alarmLevel = 75;
/* CRC-16/MODBUS over every byte before it; the factory value is left to the tools. */
uint16_t EEMEM blockCrc = 0xFFFF;

static uint16_t CrcOver(const uint8_t* p, const uint8_t* pEnd) {
    uint16_t crc = 0xFFFF;
    for (; p < pEnd; ++p)
        crc = BlockCrcUpdate(crc, eeprom_read_byte(p));
    return crc;
}

static bool BlockHolds(void) {
    return CrcOver(&layoutVersion, (const uint8_t*)&blockCrc) == eeprom_read_word(&blockCrc);
}

#ifdef MIGRATION_CHECK
#include <stdio.h>
#include <stdlib.h>

/* IMAGE.bin: the host build's block, put where the firmware keeps it and checked as the
   firmware checks it at start-up. IMAGE.bin CRC-ADDRESS: another build's block (the
   board's, whose variables lie elsewhere), its CRC computed by the same loop over the
   bytes before the address. Exit status 0 when the firmware would take the block. */
int main(int argc, char** argv) {
    static uint8_t image[4096];
    if (argc != 2 && argc != 3)
        return 2;
    FILE* file = fopen(argv[1], "rb");
    if (!file)
        return 2;
    const size_t nRead = fread(image, 1, sizeof image, file);
    fclose(file);
    if (argc == 3) {
        const size_t nCrc = (size_t)strtoul(argv[2], NULL, 0);
        if (nCrc + 2 > nRead)
            return 2;
        const uint16_t stored = (uint16_t)(image[nCrc] | image[nCrc + 1] << 8);
        return CrcOver(image, image + nCrc) == stored ? 0 : 1;
    }
    const size_t nBytes = (size_t)((const uint8_t*)&blockCrc - &layoutVersion) + sizeof blockCrc;
    if (nRead < nBytes)
        return 2;
    for (size_t i = 0; i < nBytes; ++i)
        ((volatile uint8_t*)&layoutVersion)[i] = image[i];
    return BlockHolds() ? 0 : 1;
}
#else
volatile bool g_bDefaults;

int main(void) {
    g_bDefaults = !BlockHolds();
    for (;;) {
    }
}
#endif
