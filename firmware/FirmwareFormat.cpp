#include "firmware/FirmwareFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codec/VariableTypes.h"
#include "firmware/ShortNames.h"
#include "platform/Windows1252.h"

namespace {

constexpr char kUnnamed[] = "ohne Namen, 8 Bit mit Vorzeichen";

std::string BytesText(std::int64_t nBytes) {
    return std::to_string(nBytes) + (nBytes == 1 ? " Byte" : " Bytes");
}

std::string RangeText(std::int64_t nFrom, std::int64_t nBytes) {
    if (nBytes == 1)
        return FirmwareAddressText(nFrom);
    return FirmwareAddressText(nFrom) + "–" + FirmwareAddressText(nFrom + nBytes - 1);
}

// The variable a stretch of unclaimed bytes lies in, or its neighbours.
std::string HoleOwnerText(const CFirmwareLayout& layout, std::int64_t nFrom, std::int64_t nBytes) {
    const CFirmwareVariable* pBefore = nullptr;
    const CFirmwareVariable* pAfter = nullptr;
    for (const CFirmwareVariable& variable : layout.variables) {
        if (variable.nAddress <= nFrom && nFrom + nBytes <= variable.nAddress + variable.nBytes)
            return variable.strName + ": Füllbytes";
        if (variable.nAddress + variable.nBytes <= nFrom)
            pBefore = &variable;
        else if (!pAfter && variable.nAddress >= nFrom + nBytes)
            pAfter = &variable;
    }
    if (pBefore)
        return pBefore->strName + ": Lücke dahinter";
    if (pAfter)
        return pAfter->strName + ": Lücke davor";
    return "Abschnitt " + layout.strSection + ": keine Variable";
}

std::size_t DisplayWidth(const std::string& strUtf8) {
    std::size_t nWidth = 0;
    for (const char c : strUtf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++nWidth;
    return nWidth;
}

std::string Padded(const std::string& strText, std::size_t nWidth) {
    const std::size_t nHave = DisplayWidth(strText);
    return strText + std::string(nWidth > nHave ? nWidth - nHave : 0, ' ');
}

} // namespace

std::string FirmwareAddressText(std::int64_t nAddress) {
    char szText[24];
    std::snprintf(szText, sizeof szText, "0x%04llX", static_cast<unsigned long long>(nAddress));
    return szText;
}

CFirmwareFormat MakeFirmwareFormat(const CFirmwareLayout& layout, const CFormatTable& base) {
    CFirmwareFormat format;
    format.table = base;
    format.table.resize(kEepromBytes, kBuiltInDescriptor);
    format.nDescribedBytes =
        static_cast<int>(std::min<std::uint64_t>(layout.nSectionBytes, kEepromBytes));
    format.notes = layout.notes;

    // Which leaf each byte belongs to; -1 for none.
    std::vector<int> owner(static_cast<std::size_t>(format.nDescribedBytes), -1);
    std::vector<int> described;                               // leaf indices, by address
    std::vector<std::pair<std::string, std::int64_t>> beyond; // variable, bytes past the end
    for (std::size_t i = 0; i < layout.leaves.size(); ++i) {
        const CFirmwareLeaf& leaf = layout.leaves[i];
        if (leaf.nAddress < 0 || leaf.nBytes <= 0)
            continue;
        const std::int64_t nEnd = leaf.nAddress + leaf.nBytes;
        if (nEnd > format.nDescribedBytes) {
            const std::int64_t nOutside =
                nEnd - std::max<std::int64_t>(leaf.nAddress, format.nDescribedBytes);
            if (!beyond.empty() && beyond.back().first == leaf.strVariable)
                beyond.back().second += nOutside;
            else
                beyond.emplace_back(leaf.strVariable, nOutside);
            if (leaf.nAddress >= format.nDescribedBytes)
                continue;
        }
        const std::int64_t nClaimEnd = std::min<std::int64_t>(nEnd, format.nDescribedBytes);
        int nClash = -1;
        for (std::int64_t a = leaf.nAddress; a < nClaimEnd && nClash < 0; ++a)
            nClash = owner[static_cast<std::size_t>(a)];
        // Bit fields share their bytes; only a value that would be described must
        // have its bytes to itself.
        if (nClash >= 0 && leaf.nType >= 0) {
            format.notes.push_back(leaf.strFullName + ": liegt über " +
                                   layout.leaves[static_cast<std::size_t>(nClash)].strFullName +
                                   " und ist nicht beschrieben");
            continue;
        }
        for (std::int64_t a = leaf.nAddress; a < nClaimEnd; ++a)
            if (owner[static_cast<std::size_t>(a)] < 0)
                owner[static_cast<std::size_t>(a)] = static_cast<int>(i);
        if (nEnd > format.nDescribedBytes)
            continue; // counted above, its bytes stay unnamed
        if (leaf.nType < 0)
            format.notes.push_back(leaf.strFullName + ": " + leaf.strNote + "; " +
                                   RangeText(leaf.nAddress, leaf.nBytes) + " " + kUnnamed);
        else
            described.push_back(static_cast<int>(i));
    }
    for (const auto& [strVariable, nBytes] : beyond)
        format.notes.push_back(strVariable + ": " + BytesText(nBytes) + " liegen hinter den " +
                               std::to_string(kEepromBytes) +
                               " Bytes des EEPROMs und sind nicht beschrieben");

    for (int a = 0; a < format.nDescribedBytes;) {
        if (owner[static_cast<std::size_t>(a)] >= 0) {
            ++a;
            continue;
        }
        int nEnd = a + 1;
        while (nEnd < format.nDescribedBytes && owner[static_cast<std::size_t>(nEnd)] < 0)
            ++nEnd;
        format.notes.push_back(HoleOwnerText(layout, a, nEnd - a) + " " + RangeText(a, nEnd - a) +
                               " (" + BytesText(nEnd - a) + ") " + kUnnamed);
        a = nEnd;
    }

    // Names outside the section stay, so they are taken; names that fit as they are
    // come next, so that shortening never takes a name the firmware itself uses.
    CShortNamer namer;
    for (int a = format.nDescribedBytes; a < kEepromBytes; ++a) {
        const VariableDescriptor& descriptor = format.table[static_cast<std::size_t>(a)];
        if (const std::size_t nLength = DescriptorNameLength(descriptor))
            namer.Reserve(std::string(descriptor.szName, nLength));
    }
    std::vector<std::string> stored(described.size());
    for (std::size_t i = 0; i < described.size(); ++i) {
        const std::string strName =
            Utf8ToWindows1252(layout.leaves[static_cast<std::size_t>(described[i])].strFullName);
        if (strName.size() <= CShortNamer::kMaxBytes && !namer.IsTaken(strName)) {
            namer.Reserve(strName);
            stored[i] = strName;
        }
    }
    for (std::size_t i = 0; i < described.size(); ++i)
        if (stored[i].empty())
            stored[i] = namer.Name(Utf8ToWindows1252(
                layout.leaves[static_cast<std::size_t>(described[i])].strFullName));

    for (int a = 0; a < format.nDescribedBytes; ++a)
        format.table[static_cast<std::size_t>(a)] = kBuiltInDescriptor;
    for (std::size_t i = 0; i < described.size(); ++i) {
        const CFirmwareLeaf& leaf = layout.leaves[static_cast<std::size_t>(described[i])];
        VariableDescriptor descriptor{
            leaf.nType, layout.bLittleEndian ? 1 : 0, leaf.bSigned ? 1 : 0, {}};
        std::memcpy(descriptor.szName, stored[i].data(), stored[i].size());
        format.table[static_cast<std::size_t>(leaf.nAddress)] = descriptor;
        format.rows.push_back({leaf.strFullName, stored[i], static_cast<int>(leaf.nAddress),
                               leaf.nType, leaf.bSigned, layout.bLittleEndian});
    }
    return format;
}

void ApplyFirmwareFormat(CQuarnelstoneDoc& document, const CFirmwareFormat& format) {
    document.SetFormatTable(format.table);
}

std::string FirmwareReportText(const CFirmwareLayout& layout, const CFirmwareFormat& format) {
    std::string text = "Abschnitt " + layout.strSection + ": " +
                       BytesText(static_cast<std::int64_t>(layout.nSectionBytes)) + ", " +
                       std::to_string(layout.variables.size()) +
                       (layout.variables.size() == 1 ? " Variable" : " Variablen") + ", " +
                       std::to_string(format.rows.size()) + " beschriebene Werte, " +
                       (layout.bLittleEndian ? "little-endian" : "big-endian") + "\n";
    if (!format.rows.empty()) {
        const std::vector<std::string> headers = {"Name", "Gespeichert", "Adresse",
                                                  "Typ",  "s",           "E"};
        std::vector<std::vector<std::string>> cells;
        for (const CFirmwareFormatRow& row : format.rows) {
            const VariableTypeInfo* pType = FindVariableType(row.nType);
            cells.push_back({row.strFullName, Windows1252ToUtf8(row.strStoredName),
                             FirmwareAddressText(row.nAddress),
                             pType ? std::string(pType->strCliName) : std::to_string(row.nType),
                             row.bSigned ? "1" : "0", row.bLittleEndian ? "1" : "0"});
        }
        std::vector<std::size_t> widths;
        for (std::size_t c = 0; c < headers.size(); ++c) {
            std::size_t nWidth = DisplayWidth(headers[c]);
            for (const auto& line : cells)
                nWidth = std::max(nWidth, DisplayWidth(line[c]));
            widths.push_back(nWidth);
        }
        auto addLine = [&](const std::vector<std::string>& line) {
            std::string strLine;
            for (std::size_t c = 0; c < line.size(); ++c)
                strLine += c + 1 < line.size() ? Padded(line[c], widths[c] + 2) : line[c];
            text += "\n" + strLine;
        };
        addLine(headers);
        for (const auto& line : cells)
            addLine(line);
        text += "\n";
    }
    if (!format.notes.empty()) {
        text += "\nHinweise:\n";
        for (const std::string& strNote : format.notes)
            text += "- " + strNote + "\n";
    }
    return text;
}
