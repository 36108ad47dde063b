#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QString>

#include "app/CNavigationDialogs.h"

class CFindDlg;
class CGoToAddressDlg;
class CQuarnelstoneView;
class QWidget;

// "Gehe zu Adresse", "Suchen" and searching on: each leads the active view to a row and
// gives the row the focus; found bytes or text are selected as well. The dialogs are
// made once and kept.
class CNavigationCommands final : public QObject {
    Q_OBJECT
public:
    using ActiveView = std::function<CQuarnelstoneView*()>;

    CNavigationCommands(QWidget* pWindow, ActiveView activeView);
    ~CNavigationCommands() override;

    void GoToAddress();
    void FindVariable();
    // F3 and Shift+F3: the last name, bytes or text again; without one, the dialog.
    void FindAgain(bool bForward);

    // Null until first opened.
    CGoToAddressDlg* GoToDialog() const { return m_pGoToDlg; }
    CFindDlg* FindDialog() const { return m_pFindDlg; }

private:
    // True when found; says why not otherwise.
    bool Find(const QString& strText, FindKind kind, bool bForward);
    // Says why nothing was found or searched for: beneath the field while the dialog
    // is open, else in the status bar.
    void Refuse(CQuarnelstoneView& view, const QString& strMessage);

    QWidget* m_pWindow;
    ActiveView m_activeView;
    CGoToAddressDlg* m_pGoToDlg = nullptr;
    CFindDlg* m_pFindDlg = nullptr;
    QString m_strLastText;
    FindKind m_lastKind = FindKind::Name;
};
