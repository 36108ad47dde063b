#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/WriterSettings.h"

// What the size and start fields of a document form do to the writer settings. The
// form only moves texts; these rules decide.

enum class WriterField { SizeDecimal, SizeHex, StartDecimal, StartHex };

// The settings after text was typed into field, or nothing when the text leaves them
// as they are. A decimal 0, a decimal text that is no number and an empty hexadecimal
// field are ignored. The size is clamped to the image; the start takes any 32-bit value,
// a negative decimal one as its unsigned bits. A value that only the clamp makes equal
// to the current size still answers, so the other fields show the clamped size.
// Why the text of a field is refused: an empty field, or a text without a number of the
// field's kind (no digit after an optional minus in a decimal field, no hexadecimal
// digit in a hexadecimal one). In the user's language, UTF-8; nothing when the rule above
// takes the text or leaves the settings alone on purpose.
std::optional<std::string> WriterFieldRefusal(WriterField field, std::string_view text);

std::optional<WriterSettings> ApplyWriterField(WriterField field, std::string_view text,
                                               const WriterSettings& settings);
