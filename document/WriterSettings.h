#pragma once

#include <cstdint>

// The settings the HEX writer takes from a document's fields: how many bytes from
// address 0 are written, and the address the first record names.
struct WriterSettings {
    std::int32_t nImageSize = 0; // 0 to 4096
    std::uint32_t nStartAddress = 0;

    friend bool operator==(const WriterSettings&, const WriterSettings&) = default;
};
