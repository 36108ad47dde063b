#include "app/CHelpWindow.h"

#include <QFile>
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
    setWindowTitle(tr("Quarnelstone-Hilfe"));
    setWindowIcon(AppIcon());
    m_pBrowser = new QTextBrowser(this);
    // Links to web pages and mail addresses go to the desktop, never into this window.
    m_pBrowser->setOpenExternalLinks(true);

    auto* pBack = new QPushButton(tr("&Zurück"), this);
    auto* pContents = new QPushButton(tr("&Inhalt"), this);
    auto* pClose = new QPushButton(tr("S&chließen"), this);
    pBack->setEnabled(false);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, pBack, &QPushButton::setEnabled);
    connect(pBack, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(pContents, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("index")); });
    connect(pClose, &QPushButton::clicked, this, &QWidget::close);

    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pBack);
    pButtons->addWidget(pContents);
    pButtons->addStretch();
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pBrowser);
    pLayout->addLayout(pButtons);
    resize(620, 560);
}

QString CHelpWindow::PageFile(const QString& strPage) {
    // The program's language is the core's, which main sets to the one it chose.
    if (CurrentMessageLanguage() == MessageLanguage::English) {
        const QString strEnglish = QStringLiteral(":/help/en/%1.html").arg(strPage);
        if (QFileInfo(strEnglish).isFile())
            return strEnglish;
    }
    const QString strGerman = QStringLiteral(":/help/%1.html").arg(strPage);
    return QFileInfo(strGerman).isFile() ? strGerman : QString();
}

QString CHelpWindow::PageUrl(const QString& strPage) {
    const QString strFile = PageFile(strPage);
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
    return QFileInfo(m_pBrowser->source().path()).completeBaseName();
}
