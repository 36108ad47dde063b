/*
 * Shows help pages from the resources in a text browser with buttons for back, contents and close.
 * A page is known by its bare name; PageFile finds the resource for the current language, PageUrl
 * makes it a URL for the browser, and CurrentPage gets the name back from that URL. This round
 * trip lets changeEvent reload the same page in another language.
 */
#include "app/CHelpWindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/CUserDialogs.h"
#include "app/Resources.h"
#include "platform/Translation.h"

CHelpWindow::CHelpWindow(CUserDialogs& dialogs, QWidget* pParent)
    : QWidget(pParent, Qt::Window), m_dialogs(dialogs) {
    LoadResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowIcon(AppIcon());
    m_pBrowser = new QTextBrowser(this);
    // Links to web pages and mail addresses go to the desktop, never into this window.
    m_pBrowser->setOpenExternalLinks(true);

    m_pBack = new QPushButton(this);
    m_pContents = new QPushButton(this);
    m_pClose = new QPushButton(this);
    SetTexts();
    // There is no history yet; from here on the browser's backwardAvailable signal switches the
    // button.
    m_pBack->setEnabled(false);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBack, &QPushButton::setEnabled);
    connect(m_pBack, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(m_pContents, &QPushButton::clicked, this,
            [this] { ShowPage(QStringLiteral("index")); });
    connect(m_pClose, &QPushButton::clicked, this, &QWidget::close);

    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pBack);
    pButtons->addWidget(m_pContents);
    pButtons->addStretch();
    pButtons->addWidget(m_pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pBrowser);
    pLayout->addLayout(pButtons);
    resize(620, 560);
}

// Kept apart from the constructor so that changeEvent can set the texts again after a language
// change.
void CHelpWindow::SetTexts() {
    setWindowTitle(tr("Quarnelstone-Hilfe"));
    m_pBack->setText(tr("&Zurück"));
    m_pContents->setText(tr("&Inhalt"));
    m_pClose->setText(tr("S&chließen"));
}

QString CHelpWindow::PageFile(const QString& strPage) {
    // The program's language is the core's, which main sets to the one it chose.
    if (CurrentMessageLanguage() == MessageLanguage::English) {
        const QString strEnglish = QStringLiteral(":/help/en/%1.html").arg(strPage);
        if (QFileInfo(strEnglish).isFile())
            return strEnglish;
    }
    // For "form" in English, :/help/en/form.html is tried first and :/help/form.html second; when
    // neither is a file the result is empty, which ShowPage takes as a missing page.
    const QString strGerman = QStringLiteral(":/help/%1.html").arg(strPage);
    return QFileInfo(strGerman).isFile() ? strGerman : QString();
}

QString CHelpWindow::PageUrl(const QString& strPage) {
    const QString strFile = PageFile(strPage);
    // A resource path starts with a colon, so the prefix gives a URL such as qrc:/help/form.html.
    // A missing page still gets its German URL.
    return QStringLiteral("qrc") +
           (strFile.isEmpty() ? QStringLiteral(":/help/%1.html").arg(strPage) : strFile);
}

bool CHelpWindow::ShowPage(const QString& strPage) {
    if (PageFile(strPage).isEmpty()) {
        m_dialogs.ShowError(tr("Die Hilfeseite „%1“ ist nicht vorhanden.").arg(strPage));
        return false;
    }
    m_pBrowser->setSource(QUrl(PageUrl(strPage)));
    show();
    raise();
    activateWindow();
    return true;
}

QString CHelpWindow::CurrentPage() const {
    // Drops directory and suffix, so both /help/en/form.html and /help/form.html give "form",
    // whatever the language.
    return QFileInfo(m_pBrowser->source().path()).completeBaseName();
}

void CHelpWindow::changeEvent(QEvent* pEvent) {
    QWidget::changeEvent(pEvent);
    if (pEvent->type() != QEvent::LanguageChange)
        return;
    SetTexts();
    // The page on show moves to the same page of the new language's set; its links
    // then stay within that set.
    if (!m_pBrowser->source().isEmpty() && !PageFile(CurrentPage()).isEmpty())
        m_pBrowser->setSource(QUrl(PageUrl(CurrentPage())));
}
