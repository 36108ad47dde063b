#pragma once

#include <array>
#include <cstdint>

// What a descriptor's type code says about the bytes, below the codec: the size and
// how the bytes read. The codec's type table (codec/VariableTypes.h) adds the row's
// radio and the names, and the compiler checks that the two agree.

// The codes a format file stores; other values can arrive with a file and name no type.
enum VariableTypeCode : std::int32_t {
    kType8 = 0,
    kType16 = 1,
    kType32 = 2,
    kTypeFloat = 3,
    kTypeDouble = 4,
};

// How the bytes of a variable read as its value.
enum class ValueKind { Integer, Ieee754 };

struct FormatTypeInfo {
    std::int32_t nCode;
    int nBytes;
    ValueKind kind;
};

inline constexpr auto kFormatTypes = std::to_array<FormatTypeInfo>({
    {kType8, 1, ValueKind::Integer},
    {kType16, 2, ValueKind::Integer},
    {kType32, 4, ValueKind::Integer},
    {kTypeFloat, 4, ValueKind::Ieee754},
    {kTypeDouble, 8, ValueKind::Ieee754},
});

inline constexpr const FormatTypeInfo* FindFormatType(std::int32_t nCode) {
    for (const FormatTypeInfo& info : kFormatTypes)
        if (info.nCode == nCode)
            return &info;
    return nullptr;
}

// The addresses a descriptor's row spans: its type's size; an unknown positive code the
// next address too, as files made by the first program expect.
inline constexpr int FormatSpannedBytes(std::int32_t nCode) {
    if (const FormatTypeInfo* pType = FindFormatType(nCode))
        return pType->nBytes;
    return nCode > kType8 ? 2 : 1;
}
