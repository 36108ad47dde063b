#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QString>

class CFindVariableDlg;
class CGoToAddressDlg;
class CQuarnelstoneView;
class QWidget;

// "Gehe zu Adresse", "Variable suchen" and searching on: each leads the active view to
// a row and gives the row the focus. The dialogs are made once and kept.
class CNavigationCommands final : public QObject {
    Q_OBJECT
public:
    using ActiveView = std::function<CQuarnelstoneView*()>;

    CNavigationCommands(QWidget* pWindow, ActiveView activeView);
    ~CNavigationCommands() override;

    void GoToAddress();
    void FindVariable();
    // F3 and Shift+F3: the last name again; without one, the dialog.
    void FindAgain(bool bForward);

    // Null until first opened.
    CGoToAddressDlg* GoToDialog() const { return m_pGoToDlg; }
    CFindVariableDlg* FindDialog() const { return m_pFindDlg; }

private:
    // True when found; says why not otherwise.
    bool Find(const QString& strText, bool bForward);

    QWidget* m_pWindow;
    ActiveView m_activeView;
    CGoToAddressDlg* m_pGoToDlg = nullptr;
    CFindVariableDlg* m_pFindDlg = nullptr;
    QString m_strLastText;
};
