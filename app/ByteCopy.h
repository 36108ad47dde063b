#pragma once

#include <optional>
#include <string>

#include "codec/AddressSelection.h"
#include "res/CommandIds.h"

class CQuarnelstoneDoc;
class CQuarnelstoneView;

// Bearbeiten › Kopieren als: the bytes of a range of addresses as the text one kind of
// reader wants, a hex editor, a C compiler, a programmer's HEX reader, or a person who
// asks what the values are.
enum class ByteCopyForm { Hex, CArray, HexRecords, Values };

struct ByteCopyCommand {
    int nId;
    ByteCopyForm form;
};

inline constexpr ByteCopyCommand kByteCopyCommands[] = {
    {CommandId::kCopyAsHex, ByteCopyForm::Hex},
    {CommandId::kCopyAsCArray, ByteCopyForm::CArray},
    {CommandId::kCopyAsHexRecords, ByteCopyForm::HexRecords},
    {CommandId::kCopyAsValues, ByteCopyForm::Values},
};

// What the commands copy in the view: its selection, or without one the bytes of the
// variable the focused row shows (one byte where it shows none), so that the focused
// float copies as its four bytes. The row is the one the status bar names, where the
// focus is or was last; nothing before the focus was in a row.
std::optional<CAddressSelection> CopiedAddresses(const CQuarnelstoneView& view);

// The text of the addresses in one form, UTF-8: hex text, a C array, the Intel HEX
// records the document's own writer makes for them (its record length and extended
// address, with an end record, so that any HEX reader takes them), or the values of the
// variables with a byte among them, tab-separated as quarnelstone-cli vars lists them.
// Nothing for values where no named variable has a byte among them.
std::optional<std::string> ByteCopyText(ByteCopyForm form, const CQuarnelstoneDoc& document,
                                        const CAddressSelection& addresses);

// The command: the text to the clipboard, or the reason in the status bar.
void CopyBytesAs(CQuarnelstoneView& view, ByteCopyForm form);
