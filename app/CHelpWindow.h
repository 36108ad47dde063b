#pragma once

#include <QWidget>

class CUserDialogs;
class QPushButton;
class QTextBrowser;

// The program's help pages, kept in the resources, in a window of their own that stays
// open beside the main window. German pages lie in help/, English ones in help/en/;
// an English start shows the English page where there is one, else the German.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    CHelpWindow(CUserDialogs& dialogs, QWidget* pParent = nullptr);

    // Shows the page (a name such as "form"); a page that does not exist is reported
    // to the user and the window stays as it was.
    bool ShowPage(const QString& strPage);
    QString CurrentPage() const;

    static QString PageUrl(const QString& strPage);
    // The resource of a page in the language the program speaks; empty when none exists.
    static QString PageFile(const QString& strPage);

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
