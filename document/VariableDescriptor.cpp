/*
 * Holds the one shared default table, built on first use, and measures descriptor names.
 */
#include "document/VariableDescriptor.h"

#include <cstring>

CFormatTable& DefaultFormatTable() {
    static CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    return table;
}

std::size_t DescriptorNameLength(const VariableDescriptor& descriptor) {
    // The search is bounded because a full 12-byte name has no NUL.
    const void* pNul = std::memchr(descriptor.szName, 0, sizeof descriptor.szName);
    return pNul ? static_cast<std::size_t>(static_cast<const char*>(pNul) - descriptor.szName)
                : sizeof descriptor.szName;
}
