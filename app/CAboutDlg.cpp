#include "app/CAboutDlg.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/Resources.h"
#include "view/DialogUnits.h"

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the box's settings in the program's language; each is a whole literal.
QString Translated(std::string_view text) {
    const QByteArray source(text.data(), static_cast<qsizetype>(text.size()));
    return QCoreApplication::translate("CAboutDlg", source.constData());
}

// A static text at its place; never narrower than its text, so no line is cut off in a
// font wider than the one the box was laid out for.
QLabel* AddText(QDialog* pDialog, const QString& strText, const QRect& place) {
    auto* pLabel = new QLabel(strText, pDialog);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QRect area = place;
    // Only width and height grow. The top left corner stays, so a wide text reaches further to the
    // right.
    area.setWidth(std::max(place.width(), pLabel->fontMetrics().horizontalAdvance(strText) + 1));
    area.setHeight(std::max(place.height(), pLabel->fontMetrics().height()));
    pLabel->setGeometry(area);
    return pLabel;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent, const AboutBoxSettings& settings)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
    LoadResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(Translated(kAboutBoxTitle));
    setModal(true);
    m_link.setParent(this);
    m_link.setObjectName(QStringLiteral("1005"));
    m_link.SetLinkTarget(QStringLiteral("mailto:") + FromView(settings.mailAddress));

    const CDialogUnits du(font());
    auto* pIcon = new QLabel(this);
    const QRect iconPlace = du.Rect(14, 14, 21, 20);
    // An icon control shows the icon at its own size, whatever the place measures.
    const int nIconSize = 32;
    pIcon->setPixmap(AppIcon().pixmap(QSize(nIconSize, nIconSize), devicePixelRatio()));
    pIcon->setGeometry(iconPlace.x(), iconPlace.y(), std::max(iconPlace.width(), nIconSize),
                       std::max(iconPlace.height(), nIconSize));

    QList<QLabel*> texts;
    texts.append(AddText(this, Translated(kAboutBoxProductLine), du.Rect(43, 14, 114, 8)));
    texts.append(AddText(this, FromView(settings.yearLine), du.Rect(43, 26, 114, 8)));
    texts.append(AddText(this, Translated(settings.authorLine), du.Rect(43, 38, 53, 8)));

    m_link.setText(FromView(settings.mailAddress));
    m_link.setGeometry(du.Rect(43, 50, 60, 8));
    m_link.PreSubclassWindow();

    auto* pVersion =
        AddText(this, tr("Dateiversion %1").arg(QCoreApplication::applicationVersion()),
                du.Rect(43, 62, 60, 8));
    texts.append(pVersion);
    texts.append(AddText(this, Translated(kAboutBoxLicenceLine), du.Rect(43, 74, 126, 8)));

    // The button keeps its place unless the link or the author line would run into it.
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setDefault(true);
    QRect okPlace = du.Rect(119, 52, 50, 14);
    int nTextRight = m_link.geometry().right();
    for (QLabel* pText : texts)
        if (pText->geometry().bottom() >= okPlace.top() &&
            pText->geometry().top() <= okPlace.bottom())
            nTextRight = std::max(nTextRight, pText->geometry().right());
    if (nTextRight + du.X(7) > okPlace.left())
        okPlace.moveLeft(nTextRight + du.X(7));
    m_pOk->setGeometry(okPlace);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

    int nRight = okPlace.right();
    int nBottom = okPlace.bottom();
    for (QLabel* pText : texts) {
        nRight = std::max(nRight, pText->geometry().right());
        nBottom = std::max(nBottom, pText->geometry().bottom());
    }
    setFixedSize(std::max(du.X(176), nRight + du.X(7)), std::max(du.Y(85), nBottom + du.Y(7)));
    m_pOk->setFocus();
}
