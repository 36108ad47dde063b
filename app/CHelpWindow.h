#pragma once

#include <QWidget>

class CUserDialogs;
class QPushButton;
class QTextBrowser;

// The program's help pages, kept in the resources in German and in English, in a window
// of their own that stays open beside the main window. The pages come in the program's
// language, as the core knows it.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    CHelpWindow(CUserDialogs& dialogs, QWidget* pParent = nullptr);

    // Shows the page (a name such as "form"); a page that does not exist is reported
    // to the user and the window stays as it was.
    bool ShowPage(const QString& strPage);
    QString CurrentPage() const;

    // The resource folder of the page set in the current language: "help" for the
    // German pages, "help/en" for the English ones.
    static QString PageFolder();
    static QString PageUrl(const QString& strPage);

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void SetTexts();

    CUserDialogs& m_dialogs;
    QTextBrowser* m_pBrowser = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pContents = nullptr;
    QPushButton* m_pClose = nullptr;
};
