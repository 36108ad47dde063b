#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The variable types a descriptor's type code names. One table serves the codec, the
// row widgets, the batch tool and the tests.
struct VariableTypeInfo {
    std::int32_t nCode;
    int nStoredBytes;   // bytes a value edit writes; 0: edits of the value store nothing
    int nColumn;        // the row's radio for this type
    std::string_view strCaption; // caption of that radio
    std::string_view strCliName; // name in the batch tool
};

inline constexpr std::array<VariableTypeInfo, 5> kVariableTypes = {{
    {0, 1, 4, "1", "8"},
    {1, 2, 5, "2", "16"},
    {2, 4, 6, "4", "32"},
    // Float and double have no value form: their cells show the first byte as an
    // 8-bit value and edits of the value store nothing.
    {3, 0, 7, "f", "float"},
    {4, 0, 8, "d", "double"},
}};

inline constexpr const VariableTypeInfo* FindVariableType(std::int32_t nCode) {
    for (const VariableTypeInfo& info : kVariableTypes)
        if (info.nCode == nCode)
            return &info;
    return nullptr;
}
