/*
 * Words a selected address range for the user: addresses as upper-case hex of at least four
 * digits, the count in decimal, and a singular sentence for a lone byte.
 */
#include "codec/AddressSelection.h"

#include <cstdio>

#include "platform/Translation.h"

namespace {

std::string AddressText(std::uint32_t nAddress) {
    char szText[16];
    std::snprintf(szText, sizeof szText, "%04X", static_cast<unsigned>(nAddress));
    return szText;
}

} // namespace

std::string CAddressSelection::Text() const {
    const std::uint32_t nCount = Count();
    return Filled(nCount == 1 ? Tr("Auswahl: {0}–{1} ({2} Byte)")
                              : Tr("Auswahl: {0}–{1} ({2} Bytes)"),
                  {AddressText(First()), AddressText(Last()), std::to_string(nCount)});
}
