#include "app/CNavigationCommands.h"

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

#include "app/CNavigationDialogs.h"
#include "codec/ByteText.h"
#include "codec/Navigation.h"
#include "codec/PageArithmetic.h"
#include "platform/PlatformServices.h"
#include "platform/Windows1252.h"
#include "rows/Windows1252Text.h"
#include "view/CQuarnelstoneView.h"

CNavigationCommands::CNavigationCommands(QWidget* pWindow, ActiveView activeView)
    : QObject(pWindow), m_pWindow(pWindow), m_activeView(std::move(activeView)) {}

CNavigationCommands::~CNavigationCommands() = default;

void CNavigationCommands::GoToAddress() {
    // Made and connected once: connecting again on a later call would handle one chosen address
    // twice.
    if (!m_pGoToDlg) {
        m_pGoToDlg = new CGoToAddressDlg(m_pWindow);
        connect(m_pGoToDlg, &CGoToAddressDlg::addressChosen, this, [this](std::uint32_t nAddress) {
            if (CQuarnelstoneView* pView = m_activeView()) {
                // The focus goes back to the window the dialog came from, into the row.
                m_pWindow->activateWindow();
                pView->FocusAddress(nAddress, pView->FocusColumn());
            }
        });
    }
    m_pGoToDlg->Start();
}

void CNavigationCommands::FindVariable() {
    if (!m_pFindDlg) {
        m_pFindDlg = new CFindDlg(m_pWindow);
        connect(m_pFindDlg, &CFindDlg::findRequested, this,
                [this](const QString& strText, FindKind kind, bool bForward) {
                    if (Find(strText, kind, bForward))
                        m_pFindDlg->accept();
                });
    }
    m_pFindDlg->Start(m_strLastText);
}

void CNavigationCommands::FindAgain(bool bForward) {
    if (m_strLastText.isEmpty()) {
        FindVariable();
        return;
    }
    Find(m_strLastText, m_lastKind, bForward);
}

namespace {

// The bytes a search for bytes or text looks for, or why there are none (German).
struct Needle {
    std::vector<std::uint8_t> bytes;
    QString strReason;
};

Needle NeedleOf(const QString& strText, FindKind kind) {
    if (kind == FindKind::Bytes) {
        HexBytesVerdict verdict = ReadHexBytes(strText.toStdString());
        if (!verdict.bytes)
            return {{}, QString::fromStdString(verdict.strReason)};
        return {std::move(*verdict.bytes), {}};
    }
    // As the character cells hold it: a character the code page lacks is in no cell.
    Needle needle;
    for (const char32_t codePoint : strText.toStdU32String()) {
        const std::optional<std::uint8_t> nByte = UnicodeToWindows1252(codePoint);
        if (!nByte)
            return {{},
                    QCoreApplication::translate("CNavigationCommands",
                                                "„%1“ gibt es in Windows-1252 nicht, in dem die "
                                                "Zeichen des Abbilds stehen.")
                        .arg(QString::fromStdU32String(std::u32string(1, codePoint)))};
        needle.bytes.push_back(*nByte);
    }
    return needle;
}

} // namespace

void CNavigationCommands::Refuse(CQuarnelstoneView& view, const QString& strMessage) {
    PlatformServices().Beep();
    if (m_pFindDlg && m_pFindDlg->isVisible())
        m_pFindDlg->ShowNotFound(strMessage);
    else
        view.Say(strMessage);
}

bool CNavigationCommands::Find(const QString& strText, FindKind kind, bool bForward) {
    CQuarnelstoneView* pView = m_activeView();
    if (!pView || strText.isEmpty())
        return false;
    m_strLastText = strText;
    m_lastKind = kind;
    // From the selection on, which is what was found last: inside a wide variable its
    // row holds the focus, and F3 from there would find the same bytes again. Else from
    // the focused row, the next variable after it by name, but bytes from the focused
    // address itself, as a hex editor searches from its cursor; without a focus, from
    // the top of the page, so the first match on the page shown is found first.
    const std::uint32_t nTop = pView->TopAddress();
    const std::uint32_t nLast = kEepromBytes - 1;
    std::uint32_t nFrom = bForward ? (nTop + nLast) % kEepromBytes : nTop;
    if (pView->Selection())
        nFrom = pView->Selection()->First();
    else if (const std::optional<std::uint32_t> nFocused = pView->FocusedAddress())
        nFrom = kind != FindKind::Name && bForward ? (*nFocused + nLast) % kEepromBytes : *nFocused;
    const CQuarnelstoneDoc& document = pView->GetDocument();
    std::optional<std::uint32_t> nFound;
    std::size_t nLength = 0;
    if (kind == FindKind::Name) {
        nFound = FindVariableByName(document.Variables(), QStringToWindows1252(strText), nFrom,
                                    bForward);
        if (!nFound) {
            Refuse(*pView, tr("Keine Variable mit „%1“ im Namen.").arg(strText));
            return false;
        }
    } else {
        const Needle needle = NeedleOf(strText, kind);
        if (!needle.strReason.isEmpty()) {
            Refuse(*pView, needle.strReason);
            return false;
        }
        nFound = FindBytes(document.Image(), needle.bytes, nFrom, bForward);
        if (!nFound) {
            Refuse(*pView, kind == FindKind::Bytes
                               ? tr("Die Bytes „%1“ stehen nirgends im Abbild.").arg(strText)
                               : tr("Der Text „%1“ steht nirgends im Abbild.").arg(strText));
            return false;
        }
        nLength = needle.bytes.size();
    }
    m_pWindow->activateWindow();
    if (nLength == 0)
        pView->FocusAddress(*nFound, pView->FocusColumn());
    else
        pView->SelectAddresses(*nFound, *nFound + static_cast<std::uint32_t>(nLength) - 1,
                               pView->FocusColumn());
    // Gone round the end of the image: the user hears that the search began again. The
    // search ran from the address after nFrom on, or from the one before it back.
    if (bForward ? *nFound < (nFrom + 1) % kEepromBytes : nFrom != 0 && *nFound >= nFrom)
        pView->Say(bForward ? tr("Am Ende des Abbilds angekommen, vom Anfang an weitergesucht.")
                            : tr("Am Anfang des Abbilds angekommen, vom Ende an weitergesucht."));
    return true;
}
