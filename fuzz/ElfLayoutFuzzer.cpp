// Arbitrary bytes as a firmware's ELF file: the layout reader must turn every one into
// a layout or a message, and every layout into a format table a document can hold.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    std::string bytes(reinterpret_cast<const char*>(pData), nSize);
    CFirmwareReadResult read = ReadFirmwareLayoutFromBytes(bytes, "fuzz.elf", ".eeprom");
    if (const auto* pError = std::get_if<CFirmwareError>(&read)) {
        FUZZ_CHECK(!pError->strMessage.empty());
        return 0;
    }
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);
    FUZZ_CHECK(layout.initialBytes.size() <= static_cast<std::size_t>(kEepromBytes));

    const CFormatTable base(kEepromBytes, kBuiltInDescriptor);
    const CFirmwareFormat format = MakeFirmwareFormat(layout, base);
    FUZZ_CHECK(format.table.size() == static_cast<std::size_t>(kEepromBytes));
    FUZZ_CHECK(format.nDescribedBytes >= 0 && format.nDescribedBytes <= kEepromBytes);
    for (const CFirmwareFormatRow& row : format.rows) {
        FUZZ_CHECK(row.nAddress >= 0 && row.nAddress < format.nDescribedBytes);
        FUZZ_CHECK(row.strStoredName.size() <= 11);
        const VariableDescriptor& descriptor = format.table[static_cast<std::size_t>(row.nAddress)];
        FUZZ_CHECK(std::memchr(descriptor.szName, 0, sizeof descriptor.szName) != nullptr);
    }
    // Addresses outside the section keep what they had.
    for (int a = format.nDescribedBytes; a < kEepromBytes; ++a)
        FUZZ_CHECK(format.table[static_cast<std::size_t>(a)] == base[static_cast<std::size_t>(a)]);
    (void)FirmwareReportText(layout, format);
    return 0;
}
