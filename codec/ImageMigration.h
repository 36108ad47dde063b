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
    // Why the image as a whole cannot be migrated (its layout version is not the one the
    // old layout describes, see LayoutVersionRefusal); then there are no lines and no image.
    std::string strRefusal;
    std::vector<std::uint8_t> image;
    // New variables in address order, then the dropped ones in the old layout's order.
    std::vector<CMigrationLine> lines;
    // Checksum entries of the new layout, each computed over the new bytes.
    std::vector<const CLayoutEntry*> recomputed;

    // A refusal of the whole image, or of a value without --force: nothing may be written.
    bool IsRefused() const;
};

// Why the old image is not what the old layout describes, judged by the layout version
// ("role": "layout-version", docs/layout.md), as a German sentence; empty when nothing
// speaks against it. --force does not override it: read through the wrong layout, every
// value would be wrong. Refused are
//   - an old layout's version other than the old image's value of its version variable;
//   - without a version in the old layout, an old image that already holds the new
//     layout's version (it is an image of the new firmware);
//   - a factory image whose version is not the new layout's.
// MigrateImage asks it first; the new image then holds the new layout's version.
std::string LayoutVersionRefusal(const CMigrationInput& input);

CMigration MigrateImage(const CMigrationInput& input);
