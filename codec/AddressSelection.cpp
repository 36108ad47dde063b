#include "codec/AddressSelection.h"

#include <cstdio>

std::string CAddressSelection::Text() const {
    const std::uint32_t nCount = Count();
    char szText[64];
    std::snprintf(szText, sizeof szText, "Auswahl: %04X\u2013%04X (%u %s)",
                  static_cast<unsigned>(First()), static_cast<unsigned>(Last()),
                  static_cast<unsigned>(nCount), nCount == 1 ? "Byte" : "Bytes");
    return szText;
}
