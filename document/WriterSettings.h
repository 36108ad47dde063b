#pragma once

#include <cstdint>

// The settings the HEX writer takes from a document's fields: the first image address
// written and how many bytes from there.
struct WriterSettings {
    std::int32_t nImageSize = 0; // 0 to 4096
    std::uint32_t nStartAddress = 0;

    friend bool operator==(const WriterSettings&, const WriterSettings&) = default;
};
