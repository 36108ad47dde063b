#pragma once

#include <cstdint>
#include <span>

#include "codec/RowColumn.h"
#include "document/VariableDescriptor.h"
#include "document/VariableList.h"

// Paging through the 4096 addresses 32 at a time, and which row cells take input.
// Plain arithmetic, kept apart from the widgets that use it.

// The top address of the last page, which shows 4064 to 4095.
inline constexpr std::uint32_t kLastPageTopAddress = kEepromBytes - kRowsPerPage;
// 129 positions for 128 pages: position 128 shows the last page, like 127.
inline constexpr int kPageScrollMaximum = kEepromBytes / kRowsPerPage;

// The top address after moving by nDelta addresses, wrapping as 32-bit unsigned and
// then held at the last page.
std::uint32_t MovedTopAddress(std::uint32_t nTopAddress, int nDelta);

// The page scroll bar's position for a top address.
int PageScrollPosition(std::uint32_t nTopAddress);

// The top address of the page a scroll bar position shows: one page per position,
// the last page from position 127 on.
std::uint32_t TopAddressAt(int nPosition);

// The enable pass for one cell: the value cells of an address that a variable before it
// spans take no input, so its inner bytes are never typed over one by one; nor do the
// value cells and the step buttons of a checksum.
bool IsRowCellEnabled(const CVariableList& variables, std::uint32_t nAddress, int nColumn);

// The columns the enable pass switches; all others stay enabled.
inline constexpr int kSwitchedRowColumns[] = {kColPlus,    kColMinus, kColChar,
                                              kColHexByte, kColDez,   kColHex};
