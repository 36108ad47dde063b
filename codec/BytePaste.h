#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/VariableList.h"

// Whether bytes pasted from one address on may be written, as a hex editor pastes them:
// whole or not at all. The bytes must lie inside the image the file keeps, and they
// pass the checks every edit passes: no variable is left beyond its limits. The
// checksums are not judged here; the document keeps them true after the write.
struct CBytePasteVerdict {
    enum class Refusal {
        None,
        PastTheEnd,    // nEnd: one past the last byte the image keeps
        OutsideLimits, // pVariable and strFault (UTF-8) say which and why
    };
    Refusal refusal = Refusal::None;
    std::uint32_t nEnd = 0;
    const CVariable* pVariable = nullptr;
    std::string strFault;

    bool Accepted() const { return refusal == Refusal::None; }
};

// image: the whole EEPROM as it is; nImageEnd: one past the last address the file keeps
// (the start address plus the image size, at most 4096).
CBytePasteVerdict JudgeBytePaste(const CVariableList& variables,
                                 std::span<const std::uint8_t> image, std::uint32_t nImageEnd,
                                 std::uint32_t nFirst, std::span<const std::uint8_t> bytes);
