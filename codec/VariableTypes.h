#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codec/RowColumn.h"
#include "document/FormatTypes.h"

// The variable types a descriptor's type code names. One table serves the codec, the
// row widgets, the batch tool and the tests.

struct VariableTypeInfo {
    std::int32_t nCode;
    int nBytes; // bytes the variable spans, all of which a value edit writes
    ValueKind kind;
    int nColumn;                 // the row's radio for this type
    std::string_view strCaption; // caption of that radio
    std::string_view strCliName; // name in the batch tool
};

inline constexpr auto kVariableTypes = std::to_array<VariableTypeInfo>({
    {kType8, 1, ValueKind::Integer, kColType8, "1", "8"},
    {kType16, 2, ValueKind::Integer, kColType16, "2", "16"},
    {kType32, 4, ValueKind::Integer, kColType32, "4", "32"},
    {kTypeFloat, 4, ValueKind::Ieee754, kColTypeFloat, "f", "float"},
    {kTypeDouble, 8, ValueKind::Ieee754, kColTypeDouble, "d", "double"},
});

// The core's table says the same of the bytes.
inline constexpr bool AgreesWithFormatTypes() {
    if (kVariableTypes.size() != kFormatTypes.size())
        return false;
    for (std::size_t i = 0; i < kVariableTypes.size(); ++i)
        if (kVariableTypes[i].nCode != kFormatTypes[i].nCode ||
            kVariableTypes[i].nBytes != kFormatTypes[i].nBytes ||
            kVariableTypes[i].kind != kFormatTypes[i].kind)
            return false;
    return true;
}
static_assert(AgreesWithFormatTypes());

// The widest variable, in bytes.
inline constexpr int kWidestVariableBytes = 8;

inline constexpr const VariableTypeInfo* FindVariableType(std::int32_t nCode) {
    for (const VariableTypeInfo& info : kVariableTypes)
        if (info.nCode == nCode)
            return &info;
    return nullptr;
}

inline constexpr bool IsIeeeType(std::int32_t nCode) {
    const VariableTypeInfo* pType = FindVariableType(nCode);
    return pType && pType->kind == ValueKind::Ieee754;
}
