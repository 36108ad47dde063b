/* A firmware whose start-up check decides which of its EEPROM blocks it accepts: the
 * calibration block by CRC-16/MODBUS (avr-libc's _crc16_update from 0xFFFF), the
 * counters by CRC-32, the trim values by a sum that makes all their bytes add up to 0.
 * Built for the AVR it is the firmware; built for the host, the same check reads an
 * EEPROM image from a file, so that the tests ask the firmware's own code whether a
 * block the editor wrote would be accepted. The checksums' initial values come from the
 * build (-D), computed over the initial bytes by an independent CRC library. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __AVR__
#include <avr/eeprom.h>
#include <util/crc16.h>
#define IN_EEPROM EEMEM
#else
#define IN_EEPROM
#endif

#ifndef CALIBRATION_CRC
#define CALIBRATION_CRC 0
#endif
#ifndef COUNTERS_CRC
#define COUNTERS_CRC 0
#endif
#ifndef TRIM_SUM
#define TRIM_SUM 0
#endif

struct __attribute__((packed)) calibration_block {
    uint32_t serialNo;
    uint32_t baudRate;
    int16_t offset;
    uint16_t gain;
    char label[8];
    uint16_t crc;
};

struct __attribute__((packed)) counter_block {
    uint32_t runs;
    uint32_t errors[3];
    uint32_t crc;
};

struct __attribute__((packed)) trim_block {
    int8_t steps[7];
    uint8_t sum;
};

struct calibration_block calibration IN_EEPROM = {2406117, 115200, -12, 1017, "SENSOR",
                                                  CALIBRATION_CRC};
struct counter_block counters IN_EEPROM = {1234567, {1, 2, 3}, COUNTERS_CRC};
struct trim_block trim IN_EEPROM = {{1, -2, 3, -4, 5, -6, 7}, TRIM_SUM};

enum {
    kCalibrationAt = 0,
    kCountersAt = kCalibrationAt + sizeof(struct calibration_block),
    kTrimAt = kCountersAt + sizeof(struct counter_block),
    kEepromUsed = kTrimAt + sizeof(struct trim_block),
};

static uint16_t crc16_modbus(const uint8_t* p, size_t n) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; ++i) {
#ifdef __AVR__
        crc = _crc16_update(crc, p[i]);
#else
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
#endif
    }
    return crc;
}

static uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

static uint16_t load16(const uint8_t* p) {
    return (uint16_t)(p[0] | p[1] << 8);
}

static uint32_t load32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

/* Bit 0: calibration accepted, bit 1: counters, bit 2: trim. */
static unsigned accepted_blocks(const uint8_t* eeprom) {
    unsigned accepted = 0;
    const size_t calibration_bytes = offsetof(struct calibration_block, crc);
    if (crc16_modbus(eeprom + kCalibrationAt, calibration_bytes) ==
        load16(eeprom + kCalibrationAt + calibration_bytes))
        accepted |= 1;
    const size_t counter_bytes = offsetof(struct counter_block, crc);
    if (crc32(eeprom + kCountersAt, counter_bytes) == load32(eeprom + kCountersAt + counter_bytes))
        accepted |= 2;
    uint8_t sum = 0;
    for (size_t i = 0; i < sizeof(struct trim_block); ++i)
        sum = (uint8_t)(sum + eeprom[kTrimAt + i]);
    if (sum == 0)
        accepted |= 4;
    return accepted;
}

#ifdef __AVR__
volatile unsigned g_accepted;

int main(void) {
    uint8_t image[kEepromUsed];
    eeprom_read_block(image, 0, sizeof image);
    /* A rejected block falls back to the defaults; here it is only remembered. */
    g_accepted = accepted_blocks(image);
    for (;;) {
    }
}
#else
/* checked_firmware IMAGE.bin: prints the accepted blocks; exit 0 when all are. */
int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    FILE* file = fopen(argv[1], "rb");
    if (!file)
        return 2;
    uint8_t image[kEepromUsed];
    const size_t got = fread(image, 1, sizeof image, file);
    fclose(file);
    if (got != sizeof image)
        return 2;
    const unsigned accepted = accepted_blocks(image);
    printf("calibration=%s counters=%s trim=%s\n", accepted & 1 ? "ok" : "rejected",
           accepted & 2 ? "ok" : "rejected", accepted & 4 ? "ok" : "rejected");
    return accepted == 7 ? 0 : 1;
}
#endif
