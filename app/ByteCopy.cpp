#include "app/ByteCopy.h"

#include <algorithm>
#include <span>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>

#include "cli/CliLayout.h"
#include "codec/ByteText.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/HexWriter.h"
#include "view/CQuarnelstoneView.h"

std::optional<CAddressSelection> CopiedAddresses(const CQuarnelstoneView& view) {
    if (view.Selection())
        return view.Selection();
    const std::optional<std::uint32_t> nFocused = view.FocusedAddress();
    if (!nFocused)
        return std::nullopt;
    CAddressSelection addresses(*nFocused);
    if (const CVariable* pVariable = view.GetDocument().Variables().Holding(*nFocused)) {
        addresses = CAddressSelection(pVariable->Address());
        addresses.ExtendTo(std::min<std::uint32_t>(pVariable->Address() + pVariable->Bytes() - 1,
                                                   kEepromBytes - 1));
    }
    return addresses;
}

std::optional<std::string> ByteCopyText(ByteCopyForm form, const CQuarnelstoneDoc& document,
                                        const CAddressSelection& addresses) {
    const std::span<const std::uint8_t> bytes =
        std::span(document.Image()).subspan(addresses.First(), addresses.Count());
    switch (form) {
    case ByteCopyForm::Hex:
        return HexBytesText(bytes);
    case ByteCopyForm::CArray:
        return CArrayText(bytes, addresses.First());
    case ByteCopyForm::HexRecords: {
        HexWriterSettings settings = document.GetHexWriterSettings();
        settings.nStartAddress = addresses.First();
        settings.nImageSize = static_cast<std::int32_t>(addresses.Count());
        return WriteHexText(document.Image(), settings);
    }
    case ByteCopyForm::Values: {
        const CVarsRange range{addresses.First(), addresses.Count()};
        const auto& all = document.Variables().All();
        if (std::none_of(all.begin(), all.end(), [&](const CVariable& variable) {
                return variable.HasName() && range.Touches(variable);
            }))
            return std::nullopt;
        return VarsText(document.Variables(), document.Image(), false, range);
    }
    }
    return std::nullopt;
}

void CopyBytesAs(CQuarnelstoneView& view, ByteCopyForm form) {
    const std::optional<CAddressSelection> addresses = CopiedAddresses(view);
    if (!addresses)
        return;
    const std::optional<std::string> text = ByteCopyText(form, view.GetDocument(), *addresses);
    if (!text) {
        const auto hex = [](std::uint32_t nAddress) {
            return QStringLiteral("%1").arg(nAddress, 4, 16, QLatin1Char('0')).toUpper();
        };
        view.Say(QCoreApplication::translate(
                     "ByteCopy", "Nicht kopiert: Von %1 bis %2 liegt keine benannte Variable.")
                     .arg(hex(addresses->First()), hex(addresses->Last())));
        QApplication::beep();
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
    view.Say(
        addresses->Count() == 1
            ? QCoreApplication::translate("ByteCopy", "1 Byte kopiert.")
            : QCoreApplication::translate("ByteCopy", "%1 Bytes kopiert.").arg(addresses->Count()));
}
