#include "app/CNavigationCommands.h"

#include <optional>

#include <QApplication>
#include <QLineEdit>
#include <QStatusTipEvent>

#include "app/CNavigationDialogs.h"
#include "codec/Navigation.h"
#include "codec/PageArithmetic.h"
#include "platform/PlatformServices.h"
#include "rows/Windows1252Text.h"
#include "view/CQuarnelstoneView.h"

CNavigationCommands::CNavigationCommands(QWidget* pWindow, ActiveView activeView)
    : QObject(pWindow), m_pWindow(pWindow), m_activeView(std::move(activeView)) {}

CNavigationCommands::~CNavigationCommands() = default;

void CNavigationCommands::GoToAddress() {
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
        m_pFindDlg = new CFindVariableDlg(m_pWindow);
        connect(m_pFindDlg, &CFindVariableDlg::findRequested, this,
                [this](const QString& strText, bool bForward) {
                    if (Find(strText, bForward))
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
    Find(m_strLastText, bForward);
}

bool CNavigationCommands::Find(const QString& strText, bool bForward) {
    CQuarnelstoneView* pView = m_activeView();
    if (!pView || strText.isEmpty())
        return false;
    m_strLastText = strText;
    // From the focused row on; without one, from the top of the page, so the first match
    // on the page shown is found first.
    const std::uint32_t nTop = pView->TopAddress();
    const std::uint32_t nFrom = pView->FocusedAddress().value_or(
        bForward ? (nTop + kEepromBytes - 1) % kEepromBytes : nTop);
    const CQuarnelstoneDoc& document = pView->GetDocument();
    const std::optional<std::uint32_t> nFound =
        FindVariableByName(document.Variables(), QStringToWindows1252(strText), nFrom, bForward);
    if (nFound) {
        m_pWindow->activateWindow();
        pView->FocusAddress(*nFound, pView->FocusColumn());
        return true;
    }
    const QString strMessage = tr("Keine Variable mit „%1“ im Namen.").arg(strText);
    PlatformServices().Beep();
    if (m_pFindDlg && m_pFindDlg->isVisible()) {
        m_pFindDlg->ShowNotFound(strMessage);
    } else {
        QStatusTipEvent tip(strMessage);
        QApplication::sendEvent(pView, &tip);
    }
    return false;
}
