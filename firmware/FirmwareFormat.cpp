/*
 * Turns the variables and leaves read from a firmware section into a table of EEPROM descriptors,
 * with notes on whatever could not be described, and prints the outcome as a text report.
 * MakeFirmwareFormat runs the steps: ClaimBytes gives bytes to leaves, and its owner list feeds
 * the hole report while its described list feeds ChooseNames and then WriteDescriptors. One notes
 * vector passes through the steps, so their order is the order of the notes, and repeated lines
 * are removed at the end. FirmwareReportText needs the layout together with the format made from
 * it.
 */
#include "firmware/FirmwareFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "codec/ValueText.h"
#include "codec/VariableTypes.h"
#include "firmware/FirmwareLayoutFile.h"
#include "firmware/ShortNames.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

std::string BytesText(std::int64_t nBytes) {
    return Filled(nBytes == 1 ? Tr("{0} Byte") : Tr("{0} Bytes"), {std::to_string(nBytes)});
}

// Both ends are inclusive, hence the minus one: 4 bytes from 16 read 0x0010–0x0013. A single byte
// shows as one address.
std::string RangeText(std::int64_t nFrom, std::int64_t nBytes) {
    if (nBytes == 1)
        return FirmwareAddressText(nFrom);
    return FirmwareAddressText(nFrom) + "–" + FirmwareAddressText(nFrom + nBytes - 1);
}

// The variable a stretch of unclaimed bytes lies in, or its neighbours.
std::string HoleOwnerText(const CFirmwareLayout& layout, std::int64_t nFrom, std::int64_t nBytes) {
    const CFirmwareVariable* pBefore = nullptr;
    const CFirmwareVariable* pAfter = nullptr;
    // The variables come sorted by address, so pBefore is overwritten until it holds the last one
    // ending at or before the stretch, while pAfter keeps the first one starting behind it. A
    // variable that contains the whole stretch wins at once.
    for (const CFirmwareVariable& variable : layout.variables) {
        if (variable.nAddress <= nFrom && nFrom + nBytes <= variable.nAddress + variable.nBytes)
            return Filled(Tr("{0}: Füllbytes"), {variable.strName});
        if (variable.nAddress + variable.nBytes <= nFrom)
            pBefore = &variable;
        else if (!pAfter && variable.nAddress >= nFrom + nBytes)
            pAfter = &variable;
    }
    if (pBefore)
        return Filled(Tr("{0}: Lücke dahinter"), {pBefore->strName});
    if (pAfter)
        return Filled(Tr("{0}: Lücke davor"), {pAfter->strName});
    return Filled(Tr("Abschnitt {0}: keine Variable"), {layout.strSection});
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "Füllbytes" has 10 bytes and
// width 9. Combining or double-width characters still count as one column each.
std::size_t DisplayWidth(const std::string& strUtf8) {
    std::size_t nWidth = 0;
    for (const char c : strUtf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++nWidth;
    return nWidth;
}

std::string Padded(const std::string& strText, std::size_t nWidth) {
    const std::size_t nHave = DisplayWidth(strText);
    // The comparison comes first because the sizes are unsigned: a text wider than the column
    // would otherwise wrap to a huge padding length.
    return strText + std::string(nWidth > nHave ? nWidth - nHave : 0, ' ');
}

} // namespace

// Four digits are the minimum, not a limit: 255 gives 0x00FF and 65536 gives 0x10000. The buffer
// holds the longest case, 0x with 16 digits and the terminator.
std::string FirmwareAddressText(std::int64_t nAddress) {
    char szText[24];
    std::snprintf(szText, sizeof szText, "0x%04llX", static_cast<unsigned long long>(nAddress));
    return szText;
}

namespace {

// Which leaf each described byte belongs to, and what became of every leaf.
struct ByteClaims {
    std::vector<int> owner;     // per byte of the window: leaf index, -1 for none
    std::vector<int> described; // leaves that become descriptors, by address
    std::vector<std::pair<std::string, std::int64_t>> beyond; // variable, bytes past the end
};

// Only the last entry is compared. Leaves come by address, so those of one variable normally
// follow each other and add up in one entry.
void CountBeyond(ByteClaims& claims, const std::string& strVariable, std::int64_t nBytes) {
    if (!claims.beyond.empty() && claims.beyond.back().first == strVariable)
        claims.beyond.back().second += nBytes;
    else
        claims.beyond.emplace_back(strVariable, nBytes);
}

// Gives every leaf its bytes, first come first served; a describable value whose
// bytes are taken is dropped with a note. Bytes past nBytes are only counted.
ByteClaims ClaimBytes(const CFirmwareLayout& layout, int nBytes, std::vector<std::string>& notes) {
    ByteClaims claims;
    claims.owner.assign(static_cast<std::size_t>(nBytes), -1);
    for (std::size_t i = 0; i < layout.leaves.size(); ++i) {
        const CFirmwareLeaf& leaf = layout.leaves[i];
        // A negative address would index in front of owner, and a leaf without bytes has nothing
        // to claim.
        if (leaf.nAddress < 0 || leaf.nBytes <= 0)
            continue;
        const std::int64_t nEnd = leaf.nAddress + leaf.nBytes;
        // With 4096 bytes, a leaf at 4094 of 4 bytes ends at 4098 and counts 2 bytes beyond; one
        // at 4100 of 4 bytes counts all 4 and claims nothing.
        if (nEnd > nBytes) {
            CountBeyond(claims, leaf.strVariable,
                        nEnd - std::max<std::int64_t>(leaf.nAddress, nBytes));
            if (leaf.nAddress >= nBytes)
                continue;
        }
        // Cut to the window so that the loops below stay inside owner.
        const std::int64_t nClaimEnd = std::min<std::int64_t>(nEnd, nBytes);
        int nClash = -1;
        // Stops at the first byte already owned; nClash is then the index of the leaf that owns
        // it, which the note names.
        for (std::int64_t a = leaf.nAddress; a < nClaimEnd && nClash < 0; ++a)
            nClash = claims.owner[static_cast<std::size_t>(a)];
        // Bit fields share their bytes; only a value that would be described must
        // have its bytes to itself.
        if (nClash >= 0 && leaf.nType >= 0) {
            notes.push_back(Filled(
                Tr("{0}: liegt über {1} und ist nicht beschrieben"),
                {leaf.strFullName, layout.leaves[static_cast<std::size_t>(nClash)].strFullName}));
            continue;
        }
        // Only free bytes are taken, so a bit field that shares a byte leaves it with its first
        // owner. A describable leaf that gets here has found all its bytes free.
        for (std::int64_t a = leaf.nAddress; a < nClaimEnd; ++a)
            if (claims.owner[static_cast<std::size_t>(a)] < 0)
                claims.owner[static_cast<std::size_t>(a)] = static_cast<int>(i);
        // The claims made above stand even without a descriptor, which keeps ReportHoles from
        // reporting these bytes as a hole.
        if (nEnd > nBytes)
            continue; // counted above, its bytes stay unnamed
        if (leaf.nType < 0)
            notes.push_back(
                Filled(Tr("{0}: {1}; {2} ohne Namen, 8 Bit mit Vorzeichen"),
                       {leaf.strFullName, leaf.strNote, RangeText(leaf.nAddress, leaf.nBytes)}));
        else
            claims.described.push_back(static_cast<int>(i));
    }
    return claims;
}

// One note per variable for its bytes past the EEPROM, whether the reader stopped at
// the window or a leaf reached over the end.
void ReportBytesPastImage(const CFirmwareLayout& layout, ByteClaims& claims,
                          std::vector<std::string>& notes) {
    // Finds a variable's entry in claims.beyond by name, so that the bytes counted from leaves and
    // those counted by the reader end up in one sum. 10 bytes from the reader and 2 from a leaf
    // give one note about 12.
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < claims.beyond.size(); ++i)
        byName.emplace(claims.beyond[i].first, i);
    for (const CFirmwareVariable& variable : layout.variables) {
        if (variable.nBytesPastWindow == 0)
            continue;
        // The size taken here is the index the new entry gets when it is appended below. If the
        // name is known, emplace changes nothing and returns the existing index.
        const auto [it, bNew] = byName.emplace(variable.strName, claims.beyond.size());
        if (bNew)
            claims.beyond.emplace_back(variable.strName, 0);
        claims.beyond[it->second].second += variable.nBytesPastWindow;
    }
    for (const auto& [strVariable, nBytes] : claims.beyond)
        // German has said "1 Byte liegen" all along; English gets the singular it needs.
        notes.push_back(
            Filled(nBytes == 1 ? Tr("{0}: {1} Byte liegen hinter den {2} Bytes des "
                                    "EEPROMs und sind nicht beschrieben")
                               : Tr("{0}: {1} Bytes liegen hinter den {2} Bytes des "
                                    "EEPROMs und sind nicht beschrieben"),
                   {strVariable, std::to_string(nBytes), std::to_string(kEepromBytes)}));
}

// Joins neighbouring bytes without an owner into one note: owners 0, -1, -1, 1 give a single note
// for addresses 1 to 2. An empty owner list gives none.
void ReportHoles(const CFirmwareLayout& layout, const std::vector<int>& owner,
                 std::vector<std::string>& notes) {
    const int nBytes = static_cast<int>(owner.size());
    for (int a = 0; a < nBytes;) {
        if (owner[static_cast<std::size_t>(a)] >= 0) {
            ++a;
            continue;
        }
        int nEnd = a + 1;
        while (nEnd < nBytes && owner[static_cast<std::size_t>(nEnd)] < 0)
            ++nEnd;
        notes.push_back(Filled(
            Tr("{0} {1} ({2}) ohne Namen, 8 Bit mit Vorzeichen"),
            {HoleOwnerText(layout, a, nEnd - a), RangeText(a, nEnd - a), BytesText(nEnd - a)}));
        // nEnd is either owned or the end of the window, so the scan resumes there and no byte is
        // reported twice.
        a = nEnd;
    }
}

// The stored names of the described leaves, in their order. Names outside the section
// stay, so they are taken; names that fit as they are come next, so that shortening
// never takes a name the firmware itself uses.
std::vector<std::string> ChooseNames(const CFirmwareLayout& layout,
                                     const std::vector<int>& described, const CFormatTable& table,
                                     int nDescribedBytes, std::vector<std::string>& notes) {
    CShortNamer namer;
    // Starts behind the bytes the firmware describes: the base names below that are about to be
    // overwritten and may be used again.
    for (int a = nDescribedBytes; a < kEepromBytes; ++a) {
        const VariableDescriptor& descriptor = table[static_cast<std::size_t>(a)];
        if (const std::size_t nLength = DescriptorNameLength(descriptor))
            namer.Reserve(std::string(descriptor.szName, nLength));
    }
    std::vector<std::string> full(described.size());
    for (std::size_t i = 0; i < described.size(); ++i) {
        const std::string& strUtf8 =
            layout.leaves[static_cast<std::size_t>(described[i])].strFullName;
        // Lengths and uniqueness are judged on the Windows-1252 form, because that is what the
        // descriptor stores. Converting back and comparing reveals characters that were lost.
        full[i] = Utf8ToWindows1252(strUtf8);
        if (Windows1252ToUtf8(full[i]) != strUtf8)
            notes.push_back(Filled(Tr("{0}: der Name hat Zeichen, die Windows-1252 nicht kennt; "
                                      "gespeichert mit „?“ an ihrer Stelle"),
                                   {strUtf8}));
    }
    // An empty string marks a leaf that has no stored name yet. The first loop fills in names that
    // fit and are free, the second shortens the rest.
    std::vector<std::string> stored(described.size());
    for (std::size_t i = 0; i < described.size(); ++i) {
        // Of two leaves with the same full name, the first keeps it; the second finds it taken and
        // goes to the namer.
        if (full[i].size() <= CShortNamer::kMaxBytes && !namer.IsTaken(full[i])) {
            namer.Reserve(full[i]);
            stored[i] = full[i];
        }
    }
    for (std::size_t i = 0; i < described.size(); ++i)
        if (stored[i].empty())
            stored[i] = namer.Name(full[i]);
    return stored;
}

void WriteDescriptors(const CFirmwareLayout& layout, const std::vector<int>& described,
                      const std::vector<std::string>& stored, CFirmwareFormat& format) {
    // Clears the whole described range first, so that no descriptor of the base table survives in
    // a hole or inside a longer value.
    for (int a = 0; a < format.nDescribedBytes; ++a)
        format.table[static_cast<std::size_t>(a)] = kBuiltInDescriptor;
    for (std::size_t i = 0; i < described.size(); ++i) {
        const CFirmwareLeaf& leaf = layout.leaves[static_cast<std::size_t>(described[i])];
        // The empty braces zero the name field, so a short name is followed by zeros. The copy
        // below checks no length: a stored name must not be longer than szName.
        VariableDescriptor descriptor{
            leaf.nType, layout.bLittleEndian ? 1 : 0, leaf.bSigned ? 1 : 0, {}};
        std::memcpy(descriptor.szName, stored[i].data(), stored[i].size());
        // Only the first address of a value gets its descriptor. A 4-byte value at 16 leaves 17 to
        // 19 with the built-in one.
        format.table[static_cast<std::size_t>(leaf.nAddress)] = descriptor;
        format.rows.push_back({leaf.strFullName, stored[i], static_cast<int>(leaf.nAddress),
                               leaf.nType, leaf.bSigned, layout.bLittleEndian});
    }
}

} // namespace

CFirmwareFormat MakeFirmwareFormat(const CFirmwareLayout& layout, const CFormatTable& base) {
    CFirmwareFormat format;
    format.table = base;
    // The later steps index the table up to kEepromBytes, so a shorter base is filled up with
    // built-in descriptors and a longer one is cut.
    format.table.resize(kEepromBytes, kBuiltInDescriptor);
    // The minimum is taken in 64 bits before narrowing, since a large section size would not
    // survive the cast to int.
    format.nDescribedBytes =
        static_cast<int>(std::min<std::uint64_t>(layout.nSectionBytes, kEepromBytes));
    format.notes = layout.notes;
    ByteClaims claims = ClaimBytes(layout, format.nDescribedBytes, format.notes);
    ReportBytesPastImage(layout, claims, format.notes);
    ReportHoles(layout, claims.owner, format.notes);
    // Must see the base descriptors past the section, whose names are reserved, and must finish
    // before WriteDescriptors, which takes the names by the same index as claims.described.
    const std::vector<std::string> stored =
        ChooseNames(layout, claims.described, format.table, format.nDescribedBytes, format.notes);
    WriteDescriptors(layout, claims.described, stored, format);
    format.layout = MakeFirmwareLayoutFile(layout, format.nDescribedBytes, format.notes);
    // Units of one program repeat their static variables and types; a line said twice
    // says nothing new.
    std::set<std::string> said;
    std::erase_if(format.notes,
                  [&](const std::string& strNote) { return !said.insert(strNote).second; });
    return format;
}

void ApplyFirmwareFormat(CQuarnelstoneDoc& document, const CFirmwareFormat& format,
                         const std::string& strFirmwarePath) {
    document.SetFormatFromFirmware(format.table, format.layout, strFirmwarePath);
}

// The cells follow the order of kFirmwareTableHeaders. The stored name is converted back to UTF-8,
// and a type code without an entry in the type table shows as its number.
std::array<std::string, kFirmwareTableHeaders.size()>
FirmwareTableCells(const CFirmwareFormatRow& row) {
    const VariableTypeInfo* pType = FindVariableType(row.nType);
    return {row.strFullName,
            Windows1252ToUtf8(row.strStoredName),
            FirmwareAddressText(row.nAddress),
            pType ? std::string(pType->strCliName) : std::to_string(row.nType),
            row.bSigned ? "1" : "0",
            row.bLittleEndian ? "1" : "0"};
}

std::string FirmwareReportText(const CFirmwareLayout& layout, const CFirmwareFormat& format) {
    // Names and notes quote the firmware: a line end or an escape in a name shows as
    // what it is, so no name fakes a line or a column of the report.
    std::string text =
        Filled(layout.variables.size() == 1
                   ? Tr("Abschnitt {0}: {1}, {2} Variable, {3} beschriebene Werte, {4}")
                   : Tr("Abschnitt {0}: {1}, {2} Variablen, {3} beschriebene Werte, {4}"),
               {ShownText(layout.strSection),
                BytesText(static_cast<std::int64_t>(layout.nSectionBytes)),
                std::to_string(layout.variables.size()), std::to_string(format.rows.size()),
                layout.bLittleEndian ? "little-endian" : "big-endian"}) +
        "\n";
    if (!format.rows.empty()) {
        std::array<std::string, kFirmwareTableHeaders.size()> headers;
        std::vector<std::size_t> widths;
        for (std::size_t c = 0; c < headers.size(); ++c) {
            headers[c] = Tr(std::string(kFirmwareTableHeaders[c]));
            // Widths start at the translated headers, so a column is never narrower than its
            // title.
            widths.push_back(DisplayWidth(headers[c]));
        }
        std::vector<std::array<std::string, kFirmwareTableHeaders.size()>> cells;
        for (const CFirmwareFormatRow& row : format.rows) {
            cells.push_back(FirmwareTableCells(row));
            // Escaping comes before measuring, so the widths fit the text that is printed.
            for (std::string& strCell : cells.back())
                strCell = ShownText(strCell);
            for (std::size_t c = 0; c < widths.size(); ++c)
                widths[c] = std::max(widths[c], DisplayWidth(cells.back()[c]));
        }
        // Each column but the last is padded to its width plus two: a widest cell of 8 makes a
        // column of 10. The last stays unpadded to avoid trailing blanks. The line break goes in
        // front, which leaves an empty line after the summary.
        auto addLine = [&](const auto& line) {
            std::string strLine;
            for (std::size_t c = 0; c < line.size(); ++c)
                strLine += c + 1 < line.size() ? Padded(std::string(line[c]), widths[c] + 2)
                                               : std::string(line[c]);
            text += "\n" + strLine;
        };
        addLine(headers);
        for (const auto& line : cells)
            addLine(line);
        text += "\n";
    }
    if (!format.notes.empty()) {
        text += "\n";
        text += Tr("Hinweise:");
        text += "\n";
        for (const std::string& strNote : format.notes)
            text += "- " + ShownText(strNote) + "\n";
    }
    return text;
}
