#include "cli/CliReports.h"

#include <algorithm>
#include <cmath>

#include "cli/CliNumbers.h"
#include "cli/CliTable.h"
#include "cli/CliText.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"
#include "codec/VariableRules.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"
#include "platform/Translation.h"

namespace {

// Stands for the type caption, which no single row cell holds.
constexpr int kTypeCaption = -1;

struct ShowColumn {
    int nColumn; // row column, or kTypeCaption
    std::string_view strJsonKey;
    bool bJsonNumber;
};

// The order here is the column order of the output. The headers and the cell loop in ShowText both
// run over this array, so a new entry reaches both; ShowCell needs a case only if the row text
// cannot go out as it is.
constexpr auto kShowColumns = std::to_array<ShowColumn>({
    {kColName, "Name", false},
    {kColAddress, "Add", false},
    {kTypeCaption, "Typ", false},
    {kColSigned, "s", true},
    {kColLittleEndian, "E", true},
    {kColChar, "c", false},
    {kColHexByte, "cx", false},
    {kColDez, "dez", true},
    {kColHex, "hex", false},
    {kColByte, "BYTE", true},
    {kColWord, "WORD", true},
    {kColDword, "DWORD", true},
    {kColChar8, "char", true},
    {kColShort, "short", true},
    {kColLong, "long", true},
    {kColFloat, "float", true},
    {kColDouble, "double", true},
});

// Headers are the program's own column labels.
constexpr std::array<CTableColumn, kShowColumns.size()> kShowTableColumns = [] {
    std::array<CTableColumn, kShowColumns.size()> columns{};
    for (std::size_t i = 0; i < kShowColumns.size(); ++i) {
        const ShowColumn& column = kShowColumns[i];
        columns[i] = {column.nColumn == kTypeCaption ? std::string_view(TrNoop("Typ"))
                                                     : RowColumnHeader(column.nColumn),
                      column.strJsonKey, column.bJsonNumber};
    }
    return columns;
}();

std::string ShowCell(int nColumn, const RowCellTexts& texts, const VariableDescriptor& descriptor) {
    switch (nColumn) {
    case kTypeCaption:
        return std::string(TypeCaption(descriptor));
    // The two flags come from the check states, not from a cell text, and as 1 or 0 they fit
    // columns marked as JSON numbers.
    case kColSigned:
        return texts.bSignedChecked ? "1" : "0";
    case kColLittleEndian:
        return texts.bLittleEndianChecked ? "1" : "0";
    // These texts can hold Windows-1252 and control bytes. DisplayText makes them UTF-8 and keeps
    // a tab or line end from splitting the row.
    case kColName:
    case kColChar:
        return DisplayText(texts.Text(nColumn));
    default:
        return texts.Text(nColumn);
    }
}

constexpr auto kFormatShowColumns = std::to_array<CTableColumn>({
    {TrNoop("Add"), "Add", false},
    {TrNoop("Name"), "Name", false},
    {TrNoop("Code"), "Code", true},
    {TrNoop("Typ"), "Typ", false},
    {"s", "s", true},
    {"E", "E", true},
});

// Drops the "0x" again, so address 26 shows as 001A.
std::string AddressCell(int nAddress) {
    return HexNumberText(static_cast<std::uint64_t>(nAddress), 4).substr(2);
}

// The view is bounded by DescriptorNameLength, so bytes stored after the name's end do not show.
std::string NameCell(const VariableDescriptor& descriptor) {
    return DisplayText(std::string_view(descriptor.szName, DescriptorNameLength(descriptor)));
}

// A range that stays inside the image, whatever the caller passed.
CAddressRange InsideImage(CAddressRange range) {
    // nFrom has to be settled first, since the room left for nCount depends on it. Afterwards
    // nFrom + nCount is at most kEepromBytes, so the loops can index without further checks; a
    // negative count becomes an empty range.
    range.nFrom = std::clamp(range.nFrom, 0, kEepromBytes);
    range.nCount = std::clamp(range.nCount, 0, kEepromBytes - range.nFrom);
    return range;
}

} // namespace

std::string InfoText(const CQuarnelstoneDoc& document, const HexReadReport& report) {
    // Counts over the whole of Image(), not just the first ImageSize() bytes.
    const auto nNotFF = std::count_if(document.Image().begin(), document.Image().end(),
                                      [](std::uint8_t byte) { return byte != 0xFF; });
    return "size: " + std::to_string(document.ImageSize()) +
           "\nstart: " + HexNumberText(document.StartAddress(), 4) +
           "\nrecord-bytes: " + std::to_string(1 << document.RecordLengthExponent()) +
           "\nchecksum-errors: " + std::to_string(report.nChecksumErrors) +
           "\nbytes-not-ff: " + std::to_string(nNotFF) +
           // Scripts read the five lines above; what follows only ever grows.
           "\ndata-records: " + std::to_string(report.nDataRecords) +
           "\nbytes-outside: " + std::to_string(report.nBytesOutside) +
           "\nextended-address-records: " + std::to_string(report.nExtendedAddressRecords) +
           "\noverwritten-bytes: " + std::to_string(report.nOverwrittenBytes) +
           "\nrecords-after-end: " + std::to_string(report.nDataRecordsAfterEnd) +
           "\nincomplete-records: " + std::to_string(report.IncompleteLineCount()) +
           "\nend-record: " + (report.bEndRecord ? "1" : "0") +
           "\ntext-after-end-line: " + std::to_string(report.nTextAfterEndLine) + "\n";
}

std::string VerifyText(std::span<const CChecksumCheck> checks) {
    std::string text;
    for (const CChecksumCheck& check : checks) {
        const CLayoutEntry& entry = *check.pEntry;
        text += EscapedText(entry.strName) + "\t" + HexNumberText(entry.nAddress, 4) + "\t" +
                EscapedText(entry.checksum->algorithm.Name()) + "\t" +
                ChecksumValueText(entry, check.nStored) + "\t" +
                ChecksumValueText(entry, check.nComputed) + "\t" +
                (check.IsRight() ? Tr("ok") : Tr("falsch")) + "\n";
    }
    return text;
}

CAddressRange ShowRange(std::int32_t nImageSize, std::optional<int> from,
                        std::optional<int> count) {
    // Clamped before the page is added below, so a huge value from the user cannot overflow the
    // sum.
    const int nFrom = std::clamp(from.value_or(0), 0, kEepromBytes);
    // With nFrom at or past nImageSize this still gives one full page of kRowsPerPage rows instead
    // of an empty list.
    const int nDefaultEnd = std::max(nImageSize, nFrom + kRowsPerPage);
    // Near the last address the default page can reach past the image, and a given count can have
    // any value; both are cut here.
    return InsideImage({nFrom, count.value_or(nDefaultEnd - nFrom)});
}

namespace {

// The "dez" and "hex" cells of a layout variable's row, as the program's row shows them.
void ShowLayoutCells(RowVariables variables, ConstVariableBytes bytes,
                     std::array<std::string, kShowColumns.size()>& cells) {
    if (variables.empty() || !variables.front().bFromLayout)
        return;
    const std::optional<std::string> hex = RowHexText(variables, bytes);
    for (std::size_t i = 0; i < kShowColumns.size(); ++i) {
        if (kShowColumns[i].nColumn == kColDez)
            cells[i] = EscapedText(RowValueText(variables, bytes));
        else if (kShowColumns[i].nColumn == kColHex && hex)
            cells[i] = *hex;
    }
}

} // namespace

std::string ShowText(const CFormatTable& table, const CEepromImage& image, CAddressRange range,
                     bool bJson, const CVariableList* pVariables) {
    // The codec takes writable bytes; it only reads them here.
    CEepromImage bytes = image;
    range = InsideImage(range);
    CTableWriter writer(kShowTableColumns, bJson);
    std::array<std::string, kShowColumns.size()> cells;
    for (int nAddress = range.nFrom; nAddress < range.nFrom + range.nCount; ++nAddress) {
        const auto nIndex = static_cast<std::size_t>(nAddress);
        const VariableDescriptor& descriptor = table[nIndex];
        const RowCellTexts texts =
            FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress),
                           VariableBytes(&bytes[nIndex], bytes.size() - nIndex));
        for (std::size_t i = 0; i < kShowColumns.size(); ++i)
            cells[i] = ShowCell(kShowColumns[i].nColumn, texts, descriptor);
        if (pVariables != nullptr)
            ShowLayoutCells(pVariables->At(static_cast<std::uint32_t>(nAddress)),
                            ConstVariableBytes(image).subspan(nIndex), cells);
        writer.AddRow(cells);
    }
    return writer.Finish();
}

std::string FormatShowText(const CFormatTable& table, CAddressRange range, bool bJson) {
    range = InsideImage(range);
    CTableWriter writer(kFormatShowColumns, bJson);
    for (int nAddress = range.nFrom; nAddress < range.nFrom + range.nCount; ++nAddress) {
        const VariableDescriptor& descriptor = table[static_cast<std::size_t>(nAddress)];
        // A name byte left after the NUL makes a descriptor differ from the built-in one
        // without changing what it means; such a descriptor is not listed.
        if (DescriptorNameLength(descriptor) == 0 && descriptor.nType == kBuiltInDescriptor.nType &&
            descriptor.bSigned == kBuiltInDescriptor.bSigned &&
            descriptor.bLittleEndian == kBuiltInDescriptor.bLittleEndian)
            continue;
        // A type code that is not found still gets its row: Code shows the number and Typ stays
        // empty.
        const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
        const std::array<std::string, kFormatShowColumns.size()> cells = {
            AddressCell(nAddress),
            NameCell(descriptor),
            std::to_string(descriptor.nType),
            pType ? std::string(pType->strCliName) : std::string(),
            std::to_string(descriptor.bSigned),
            std::to_string(descriptor.bLittleEndian),
        };
        writer.AddRow(cells);
    }
    return writer.Finish();
}
