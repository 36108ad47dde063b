#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/VariableList.h"

// Finding a place in the image: where a key, an address typed by the user, a name or a
// HEX record leads, and which page then shows it. Plain functions, so the rules are
// tested without a window.

// A row of the table: the page's top address and the row on it.
struct PagePlace {
    std::uint32_t nTopAddress = 0;
    int nRow = 0;

    std::uint32_t Address() const { return nTopAddress + static_cast<std::uint32_t>(nRow); }
    friend bool operator==(const PagePlace&, const PagePlace&) = default;
};

// The place of nAddress seen from a page: the same page while it shows the address,
// else the page of 32 that holds it, as the page bar would show it.
PagePlace PlaceOfAddress(std::uint32_t nTopAddress, std::uint32_t nAddress);

// One row up or down (nRows < 0 or > 0), paging when the row leaves the page; held at
// the first and last address.
PagePlace MoveByRows(const PagePlace& place, int nRows);

// Whole pages up or down, keeping the row on the page. At the first or last page the
// row goes to the first or last row instead, as in a spreadsheet.
PagePlace MoveByPages(const PagePlace& place, int nPages);

// Where the focus goes for a place whose cell in nColumn may take no input
// (IsRowCellEnabled: the value cells of a wide variable's inner bytes). A step by one
// row (nStep -1 or 1) goes on that way to the next address whose cell does, and back
// from an end of the image: Down passes over a wide variable's inner bytes. A jump
// (nStep 0: a page, Ctrl+Home or Ctrl+End, an address gone to) lands inside a wide
// variable on the variable's own row, shown on the page the place is on while that
// holds it.
PagePlace FocusablePlace(const CVariableList& variables, PagePlace place, int nColumn, int nStep);

// How the user writes an address: hexadecimal (the table's own way, "0x" allowed) or
// decimal.
enum class AddressBase { Hexadecimal, Decimal };

// An address the user typed, or why it is refused (in the user's language).
struct AddressVerdict {
    std::optional<std::uint32_t> nAddress;
    std::string strReason;
};
AddressVerdict ReadAddressText(std::string_view text, AddressBase base);

// The next (bForward) or previous variable of the list after nFrom whose name holds
// needle, ignoring case in Windows-1252; wraps round the image and finds nFrom itself
// last. The name is the stored short one or, for a variable the firmware's layout
// describes, its full name. Nothing for an empty needle or when no name holds it.
std::optional<std::uint32_t> FindVariableByName(const CVariableList& variables,
                                                std::string_view needle, std::uint32_t nFrom,
                                                bool bForward);

// The next (bForward) or previous address after nFrom where the image holds needle's
// bytes, as a hex editor finds them; wraps round the image and finds nFrom itself last.
// A match lies wholly inside the image: it never runs round from 0FFF to 0000. Nothing
// for an empty needle or when the image holds it nowhere.
std::optional<std::uint32_t> FindBytes(std::span<const std::uint8_t> image,
                                       std::span<const std::uint8_t> needle, std::uint32_t nFrom,
                                       bool bForward);

// The address of the first byte of a data record line of HEX text (":10001000..."),
// inside the image; nothing for other records and for text that is no record.
std::optional<std::uint32_t> RecordLineAddress(std::string_view line);
