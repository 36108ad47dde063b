#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/Layout.h"

// The checksums a layout declares, as they stand in an image, and how an edit keeps
// them true. Every writer of image bytes (the document's mutator, the batch tool's
// set) goes through KeepChecksumsTrue, so that a value and its checksum change together.

// One checksum entry and what the image holds for it.
struct CChecksumCheck {
    const CLayoutEntry* pEntry = nullptr; // in the layout the check was made from
    std::uint32_t nStored = 0;
    std::uint32_t nComputed = 0;

    bool IsRight() const { return nStored == nComputed; }
};

// Every checksum entry of the layout, in address order. The image is the whole
// EEPROM (ChecksumDeclarationProblem accepted each entry for it when the layout was read).
std::vector<CChecksumCheck> CheckChecksums(const CLayout& layout,
                                           std::span<const std::uint8_t> image);
// How many of them are wrong.
std::size_t CountWrongChecksums(std::span<const CChecksumCheck> checks);

// What KeepChecksumsTrue did: the checksums it wrote, and those the edit touched that
// were already wrong before it, which it leaves so: only the user's command fixes a
// checksum, so that a block damaged on the way is not made to look sound.
struct CChecksumUpkeep {
    std::vector<const CLayoutEntry*> recomputed;
    std::vector<const CLayoutEntry*> leftWrong;
    // The bytes the recomputation wrote, [nFirst, nEnd); empty when none.
    std::uint32_t nFirst = 0;
    std::uint32_t nEnd = 0;

    bool IsEmpty() const { return recomputed.empty() && leftWrong.empty(); }
};

// After an edit turned before into after: recomputes in after each checksum whose
// covered bytes the edit changed and that was right before it. A checksum whose own
// bytes the edit wrote keeps what was written. A checksum covering another one's bytes
// is recomputed after it.
CChecksumUpkeep KeepChecksumsTrue(const CLayout& layout, std::span<const std::uint8_t> before,
                                  std::span<std::uint8_t> after);

// Writes every wrong checksum as computed; returns what it wrote as KeepChecksumsTrue
// does (leftWrong stays empty).
CChecksumUpkeep RecomputeAllChecksums(const CLayout& layout, std::span<std::uint8_t> image);

// The value as the program and the batch tool show it: "0x" and two hexadecimal digits
// per byte of the checksum ("0x4B37").
std::string ChecksumValueText(const CLayoutEntry& entry, std::uint32_t nValue);

// A wrong checksum as the program names it, UTF-8: "calibration.crc: gespeichert
// 0x1234, berechnet 0xA5F1 (CRC-16/MODBUS über 0x0000 bis 0x003D)". The name is the
// layout's: shown as plain text.
std::string WrongChecksumText(const CChecksumCheck& check);
