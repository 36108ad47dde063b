#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/Layout.h"
#include "document/VariableList.h"

// Whether bytes pasted from one address on may be written, as a hex editor pastes them:
// whole or not at all. The bytes must lie inside the image the file keeps, and they
// pass the checks every edit passes: no variable is left beyond its limits, and no
// checksum takes a value of the paste's own, as its cells take no typing either. A
// checksum the paste leaves alone the document keeps true after the write; one whose
// bytes the paste changes to just what it computes over the pasted block (a whole block
// copied from an image whose checksum was true) is taken as well.
struct CBytePasteVerdict {
    enum class Refusal {
        None,
        PastTheEnd,    // nEnd: one past the last byte the image keeps
        OutsideLimits, // pVariable and strFault (UTF-8) say which and why
        Checksum,      // pVariable: the checksum whose bytes would be wrong
    };
    Refusal refusal = Refusal::None;
    std::uint32_t nEnd = 0;
    const CVariable* pVariable = nullptr;
    std::string strFault;

    bool Accepted() const { return refusal == Refusal::None; }
};

// layout: the one the variables were derived from, whose checksums are judged;
// image: the whole EEPROM as it is; nImageEnd: one past the last address the file keeps
// (the start address plus the image size, at most 4096).
CBytePasteVerdict JudgeBytePaste(const CVariableList& variables, const CLayout& layout,
                                 std::span<const std::uint8_t> image, std::uint32_t nImageEnd,
                                 std::uint32_t nFirst, std::span<const std::uint8_t> bytes);
