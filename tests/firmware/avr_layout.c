/* EEPROM variables of every kind the layout reader knows, for the AVR toolchain.
   Built with -fno-toplevel-reorder, so the variables lie in the order written here,
   without gaps: AVR aligns nothing unless told to. */
#include <avr/eeprom.h>
#include <stdbool.h>
#include <stdint.h>

typedef enum { MODE_OFF, MODE_ON, MODE_AUTO } mode_t;
typedef enum { DIR_BACK = -1, DIR_STOP, DIR_FWD } dir_t;
typedef const volatile uint16_t guarded_t;

struct limits {
    int16_t lo;
    int16_t hi;
};

struct config {
    uint32_t baud;
    uint8_t mode;
    struct limits lim;
    char tag[3];
};

union overlay {
    uint16_t word;
    uint8_t bytes[2];
};

struct flags {
    uint8_t a : 3;
    uint8_t b : 5;
};

struct padded {
    uint8_t a;
    uint16_t b __attribute__((aligned(2)));
};

struct sensor {
    uint8_t offset;
    int16_t gainValue;
};

uint8_t EEMEM u8 = 0x12;
int8_t EEMEM s8 = -5;
char EEMEM ch = 'A';
uint16_t EEMEM u16 = 0x1234;
int16_t EEMEM s16 = -2;
uint32_t EEMEM u32 = 0xDEADBEEF;
int32_t EEMEM s32 = -100000;
bool EEMEM flag = true;
mode_t EEMEM mode = MODE_AUTO;
dir_t EEMEM dir = DIR_BACK;
float EEMEM gain = 1.5f;
double EEMEM scale = 2.5;
guarded_t EEMEM cv = 7;
uint8_t* EEMEM ptr = 0;
uint8_t EEMEM lut[3] = {1, 2, 3};
struct config EEMEM cfg = {9600, 2, {-10, 10}, {'a', 'b', 'c'}};
union overlay EEMEM both = {0xBEEF};
int64_t EEMEM big64 = 1;
struct flags EEMEM bits = {1, 2};
struct padded EEMEM pad = {1, 2};
struct sensor EEMEM temperatureSensor = {3, -4};
uint8_t EEMEM calibrationTable[2] = {5, 6};
uint8_t EEMEM temperatureSensorA = 7;
uint8_t EEMEM temperatureSensorB = 8;

int main(void) {
    for (;;) {
    }
}
