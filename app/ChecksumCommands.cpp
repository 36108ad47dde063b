/*
 * Turns a checksum into an entry of the document's layout, either found by searching the image or
 * proposed from an address and confirmed in a dialog. Both commands build a CLayoutEntry from the
 * image and the variable at the place, let the user decide, and hand the entry to PutIntoLayout,
 * the one step here that changes the document. Until then a cancel or a failed search leaves the
 * layout untouched.
 */
#include "app/ChecksumCommands.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>

#include "app/CUserDialogs.h"
#include "checksum/ChecksumSearch.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

// The width counts digits without the prefix, and a wider value is not cut. toUpper also raises
// the prefix, so it is put back: 0x1a with 4 digits goes from "0x001a" over "0X001A" to "0x001A".
QString Hex(std::uint32_t nValue, int nDigits) {
    return QStringLiteral("0x%1")
        .arg(nValue, nDigits, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

// Where a block may start: address 0, every named variable of the format and every
// variable of the layout, as the batch tool's search takes them.
std::vector<int> BlockStarts(const CQuarnelstoneDoc& document) {
    std::vector<int> starts;
    for (const CVariable& variable : document.Variables().All())
        if (variable.HasName())
            starts.push_back(static_cast<int>(variable.Address()));
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The plain variables at its place give way to it; one that only reaches into it would
// share its bytes, and the checksum is not declared.
void PutIntoLayout(CQuarnelstoneDoc& document, CUserDialogs& dialogs, const CLayoutEntry& entry) {
    // A copy is edited, so the return on an overlap below leaves the document's layout as it was.
    CLayout layout = document.Layout();
    // One past the last byte: an entry at 0x10 with 2 bytes ends at 0x12.
    const std::uint32_t nEnd = entry.nAddress + entry.nBytes;
    // An entry of the same name goes wherever it lies, which lets a checksum be declared again at
    // another place. For 0x10 to 0x12, one-byte variables at 0x10 and 0x11 go too, while a
    // four-byte one at 0x10 stays and is refused below, as is a checksum of another name.
    std::erase_if(layout.entries, [&](const CLayoutEntry& other) {
        return other.strName == entry.strName ||
               (other.nAddress >= entry.nAddress && other.nAddress + other.nBytes <= nEnd &&
                !other.IsChecksum());
    });
    // Both ends are exclusive, so an entry that ends exactly where the new one starts is no
    // overlap.
    for (const CLayoutEntry& other : layout.entries)
        if (other.nAddress < nEnd && entry.nAddress < other.nAddress + other.nBytes) {
            dialogs.ShowError(
                QCoreApplication::translate("ChecksumCommands",
                                            "Die Prüfsumme an %1 läge über „%2“; sie ist nicht "
                                            "festgelegt.")
                    .arg(Hex(entry.nAddress, 4), QString::fromStdString(other.strName)));
            return;
        }
    layout.entries.push_back(entry);
    layout.Sort();
    document.SetLayout(layout);
}

} // namespace

void FindChecksum(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    // A negative image size counts as empty; first() needs a count within the image.
    const auto nBytes = static_cast<std::size_t>(std::max(document.ImageSize(), 0));
    CChecksumSearchRequest request;
    request.images = {std::span<const std::uint8_t>(document.Image()).first(nBytes)};
    request.blockStarts = BlockStarts(document);
    request.nMaxCandidates = 1;
    const CChecksumSearchResult result = SearchChecksums(request);
    if (result.candidates.empty()) {
        dialogs.ShowInformation(QCoreApplication::translate(
            "ChecksumCommands", "Im Abbild passt keine Prüfsumme des Katalogs zu den Bytes."));
        return;
    }
    // Refers into result, which has to live as long as found is used.
    const CChecksumCandidate& found = result.candidates.front();
    CLayoutEntry entry;
    entry.nAddress = static_cast<std::uint32_t>(found.place.nAddress);
    entry.nBytes = static_cast<std::uint32_t>(found.place.nSize);
    entry.bLittleEndian = found.place.order == ChecksumByteOrder::Little;
    entry.kind = LayoutKind::Checksum;
    entry.checksum = CLayoutChecksum{found.algorithm,
                                     {},
                                     static_cast<std::uint32_t>(found.range.nFrom),
                                     static_cast<std::uint32_t>(found.range.nTo)};
    // The variable gives its name only when it starts at the checksum's address; one that merely
    // covers that byte is another place. Otherwise the address makes the name, as in
    // "checksum@0x01FE".
    if (const CVariable* pHolding = document.Variables().Holding(entry.nAddress);
        pHolding && pHolding->HasName() && pHolding->Address() == entry.nAddress)
        entry.strName = pHolding->FullName();
    else
        entry.strName = "checksum@" + Hex(entry.nAddress, 4).toStdString();
    // The stored value is shown with two digits per byte, so a two-byte checksum has four.
    const QString strFound =
        QCoreApplication::translate(
            "ChecksumCommands",
            "%1 über %2 bis %3, gespeichert an %4 (%5 Byte(s), %6 Endian), Wert %7")
            .arg(QString::fromStdString(found.algorithm.Name()), Hex(entry.checksum->nFrom, 4),
                 Hex(entry.checksum->nTo, 4), Hex(entry.nAddress, 4))
            .arg(entry.nBytes)
            .arg(entry.bLittleEndian ? QStringLiteral("Little") : QStringLiteral("Big"))
            .arg(Hex(found.nStoredValue, static_cast<int>(2 * entry.nBytes)));
    const QString strQuestion =
        QCoreApplication::translate(
            "ChecksumCommands",
            "Die plausibelste von %1 passenden Prüfsummen: %2.\n\nAls Prüfsumme „%3“ "
            "im Layout festlegen? Danach hält das Programm sie bei jeder Änderung "
            "wahr.")
            .arg(result.nFound)
            .arg(strFound, QString::fromStdString(entry.strName));
    if (!dialogs.AskDeclareChecksum(strQuestion))
        return;
    PutIntoLayout(document, dialogs, entry);
}

void DeclareChecksum(CQuarnelstoneDoc& document, CUserDialogs& dialogs, std::uint32_t nAddress) {
    CLayoutEntry proposal;
    proposal.kind = LayoutKind::Checksum;
    proposal.nAddress = nAddress;
    // Stays when no variable holds the address or its size is not 1, 2 or 4.
    proposal.nBytes = 2;
    proposal.strName = "checksum";
    if (const CVariable* pHolding = document.Variables().Holding(nAddress)) {
        // An address inside a variable moves to its start: 0x21 in a four-byte variable at 0x20
        // proposes 0x20.
        proposal.nAddress = pHolding->Address();
        if (pHolding->Bytes() == 1 || pHolding->Bytes() == 2 || pHolding->Bytes() == 4)
            proposal.nBytes = pHolding->Bytes();
        proposal.bLittleEndian = pHolding->entry.bLittleEndian;
        if (pHolding->HasName())
            proposal.strName = pHolding->FullName();
    }
    // Most blocks end in their checksum: the bytes before it, from the image's start.
    const char* pszAlgorithm = proposal.nBytes == 4   ? "CRC-32"
                               : proposal.nBytes == 1 ? "SUM-8/TWOS"
                                                      : "CRC-16/MODBUS";
    // The range's end is inclusive: a checksum at 0x1FE covers 0 to 0x1FD. At address 0 the end
    // stays 0, since the unsigned subtraction would wrap. FromName's result is dereferenced
    // unchecked, so the names above must be ones it knows.
    proposal.checksum = CLayoutChecksum{*CChecksumAlgorithm::FromName(pszAlgorithm), pszAlgorithm,
                                        0, proposal.nAddress == 0 ? 0 : proposal.nAddress - 1};
    // What the dialog returns is declared, not the proposal; a cancel returns nothing. The size
    // passed is at least 1, even for an empty image.
    if (const std::optional<CLayoutEntry> declared =
            dialogs.AskChecksumDeclaration(proposal, std::max(document.ImageSize(), 1)))
        PutIntoLayout(document, dialogs, *declared);
}
