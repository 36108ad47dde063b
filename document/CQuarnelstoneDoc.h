#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/HexReadReport.h"
#include "document/HexReader.h"
#include "document/HexWriter.h"
#include "document/VariableDescriptor.h"
#include "platform/CDocument.h"

// One open EEPROM image: the bytes, the settings the HEX writer uses, the HEX text and
// the format table. Views and rows reach the fields directly.
class CQuarnelstoneDoc : public CDocument {
public:
    // Update hints: what changed, so each view refreshes what shows it. Whoever
    // changes the document sends one through UpdateAllViews.
    // Everything: settings, HEX text and rows.
    static constexpr long kHintFullRefresh = 0;
    // The format table was replaced.
    static constexpr long kHintRowsOnly = 1;
    // The record length exponent changed.
    static constexpr long kHintRecordLength = -1;
    // A writer field set the image size or start address. Each hint is the control id of
    // its field, which the sending view does not write back while the user types in it.
    static constexpr long kHintSizeDecimal = 1002;
    static constexpr long kHintSizeHex = 1003;
    static constexpr long kHintStartDecimal = 1012;
    static constexpr long kHintStartHex = 1013;

    static constexpr std::uint8_t kFillValue = kImageFillValue;
    static constexpr int kDefaultImageSize = 256;
    static constexpr int kDefaultRecordLengthExponent = 4;
    static constexpr int kMaxRecordLengthExponent = kMaxHexRecordLengthExponent;
    // Largest HEX file the program and the batch tool read: far beyond any image's few
    // KiB, small enough never to strain memory. Larger files are refused unread.
    static constexpr std::uint64_t kMaxHexFileBytes = 64ull * 1024 * 1024;

    CQuarnelstoneDoc();

    bool OnNewDocument() override;

    // Load half of Serialize: the file's bytes up to the first NUL become the HEX text,
    // then the reader fills the image and the settings from it.
    HexReadReport SerializeLoad(std::string_view fileContent);
    // The same, taking over the buffer the file was read into instead of copying it.
    HexReadReport SerializeLoad(std::string&& fileContent);
    HexReadReport SerializeLoad(const char* pszContent) {
        return SerializeLoad(std::string_view(pszContent));
    }
    // The same without keeping the text, for callers that never show it: the batch tool
    // reads its inputs straight from the mapped file.
    HexReadReport LoadWithoutText(std::string_view fileContent);

    // Store half: rebuilds the HEX text and hands it to write. When write reports
    // success the document no longer counts as modified.
    bool SerializeStore(const std::function<bool(std::string_view)>& write);

    // Image and settings from m_strHexText through the reader; the start address and the
    // record length exponent stay when the text provides none. Beeps once when any
    // record has a wrong checksum.
    HexReadReport ParseHexText();

    // m_strHexText from the image and the settings through the writer.
    void RebuildHexText();

    // Format commands.
    void OnSaveFormatAsDefault();
    void OnLoadDefaultFormat();
    void OnSaveFormatAs();
    void OnLoadFormat();

    CEepromImage m_image{};
    CFormatTable m_formatTable;
    std::int32_t m_nImageSize = kDefaultImageSize;          // 0 to 4096
    std::uint32_t m_nStartAddress = 0;                       // any value
    std::int32_t m_nRecordLengthExponent = kDefaultRecordLengthExponent; // 0 to 7
    std::string m_strHexText;
    // Where the image lies in the address space of a whole firmware file; the reader
    // and the writer then apply extended addresses.
    std::optional<std::uint32_t> m_windowBase;
    // The whole firmware file the image is the EEPROM window of, when the file holds data
    // outside the window: saving writes the window back into it and keeps every other
    // byte. Without it, saving writes the image alone.
    std::optional<std::string> m_firmwareText;

private:
    HexReadReport TakeOver(HexReadResult&& read);
};
