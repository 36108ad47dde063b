#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/Layout.h"

// An image of one firmware version turned into an image of the next: every variable of
// the new layout takes its value from the old one by full name (or a name the entry
// lists under "formerly"), converted where the type changed and refused where the value
// cannot be said in the new type. The report names every variable's fate, so that a
// device's calibration is never lost without a word.

enum class MigrationFate { Carried, Converted, Defaulted, Dropped, Refused };

// The fate's name in reports and JSON: "übernommen", "umgewandelt", ...; and for
// machines: "carried", "converted", "defaulted", "dropped", "refused".
const char* MigrationFateText(MigrationFate fate);
const char* MigrationFateKey(MigrationFate fate);

// One line of the report. Names and values are UTF-8 from the layouts and the image: a
// caller escapes them before they reach a terminal.
struct CMigrationLine {
    MigrationFate fate = MigrationFate::Carried;
    std::string strNewName; // empty for a dropped variable
    std::string strOldName; // empty for one the old layout lacks
    std::string strOldValue;
    std::string strNewValue;
    // Why it was converted, defaulted or refused ("Text gekürzt", "passt nicht in 8 Bit").
    std::string strNote;
    // Refused, but --force kept the new default.
    bool bForced = false;
};

struct CMigrationInput {
    const CLayout* pOld = nullptr;
    std::span<const std::uint8_t> oldImage;
    const CLayout* pNew = nullptr;
    // The new firmware's factory image; empty: every byte not carried reads 0xFF.
    std::span<const std::uint8_t> defaults;
    // Bytes of the new image when there are no defaults; at least what the new layout spans.
    std::uint32_t nNewSize = 0;
    bool bForce = false;
};

struct CMigration {
    std::vector<std::uint8_t> image;
    // New variables in address order, then the dropped ones in the old layout's order.
    std::vector<CMigrationLine> lines;
    // Checksum entries of the new layout, each computed over the new bytes.
    std::vector<const CLayoutEntry*> recomputed;

    // A refusal without --force: nothing may be written.
    bool IsRefused() const;
};

CMigration MigrateImage(const CMigrationInput& input);
