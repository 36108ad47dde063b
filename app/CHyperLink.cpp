/*
 * Implements a clickable link label and the way its target gets opened. A left click goes from
 * mouseReleaseEvent through OnLinkClicked to OpenTarget, which makes a URL of the target and hands
 * it to the opener; the result sets the visited state, the colour and the linkOpened signal. By
 * default the opener is OpenWithDesktop, which tries the desktop first and then the command line
 * of the application registered for HTML. PreSubclassWindow has to run once the label has its text
 * and place, since sizing does nothing before it.
 */
#include "app/CHyperLink.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QProcess>
#include <QTextDocument>

#include "app/XdgFiles.h"
#include "platform/PlatformServices.h"
#include "rows/ShownText.h"

namespace {

// Field codes of a desktop entry that stand for the files or addresses to open.
bool IsTargetField(QStringView code) {
    return code == u"%u" || code == u"%U" || code == u"%f" || code == u"%F";
}

bool StartWebBrowser(const QUrl& url) {
    const QString strExec = DesktopEntryExec(DefaultApplicationFor(QStringLiteral("text/html")));
    if (strExec.isEmpty())
        return false;
    QStringList command = FallbackCommand(strExec, url.toString(QUrl::FullyEncoded));
    if (command.isEmpty())
        return false;
    const QString strProgram = command.takeFirst();
    // True says only that the process was started. Program and arguments go separately, so no
    // shell interprets the URL.
    return QProcess::startDetached(strProgram, command);
}

} // namespace

// Splits the line into arguments first and replaces fields afterwards, so a target with spaces or
// quotes remains a single argument: "browser --new %u" gives browser, --new and the target.
QStringList FallbackCommand(const QString& strExecLine, const QString& strTarget) {
    QStringList command;
    bool bPlaced = false;
    for (QString strArgument : QProcess::splitCommand(strExecLine)) {
        if (IsTargetField(strArgument)) {
            // Only the first target field is filled; further ones are dropped, so the target is
            // not passed twice.
            if (!bPlaced)
                command.append(strTarget);
            bPlaced = true;
            continue;
        }
        // Any other field code (%i, %c, %k, ...) stands for nothing here; "%%" is a '%'.
        QString strClean;
        for (qsizetype i = 0; i < strArgument.size(); ++i) {
            // Looks at pairs: "100%%" becomes "100%", "%i" disappears, and a lone '%' at the end
            // is kept because nothing follows it.
            if (strArgument[i] == u'%' && i + 1 < strArgument.size()) {
                if (strArgument[i + 1] == u'%')
                    strClean += u'%';
                ++i;
                continue;
            }
            strClean += strArgument[i];
        }
        // An argument that was nothing but a field code is left out rather than passed as an empty
        // string.
        if (!strClean.isEmpty())
            command.append(strClean);
    }
    // An empty command stays empty, which StartWebBrowser treats as failure; otherwise the target
    // itself would end up as the program to run.
    if (!command.isEmpty() && !bPlaced)
        command.append(strTarget);
    return command;
}

bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url) || StartWebBrowser(url);
}

CHyperLink::CHyperLink(QWidget* pParent)
    : QLabel(pParent), m_crLinkHover(palette().color(QPalette::Active, QPalette::Highlight)),
      m_opener(OpenWithDesktop) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UpdateColour();
}

void CHyperLink::SetLinkTarget(QString strTarget) {
    m_strTarget = std::move(strTarget);
    // Before PreSubclassWindow the target is merely stored; that method then keeps it, as it fills
    // in only an empty one.
    if (!m_bAttached)
        return;
    SizeToText();
    setToolTip(PlainToolTip(VisibleText(m_strTarget)));
}

void CHyperLink::PreSubclassWindow() {
    if (m_strTarget.isEmpty())
        m_strTarget = text();
    if (text().isEmpty())
        setText(m_strTarget);
    // The font comes before the sizing, which measures with it, and m_bAttached must be set before
    // SizeToText, which otherwise returns at once.
    QFont linkFont = font();
    linkFont.setUnderline(m_bUnderlined);
    setFont(linkFont);
    m_bAttached = true;
    SizeToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(PlainToolTip(VisibleText(m_strTarget)));
}

void CHyperLink::SizeToText() {
    if (!m_bAttached || !m_bSizeToText)
        return;
    const QSize textSize = QFontMetrics(font()).size(Qt::TextSingleLine, text());
    QRect area = geometry();
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter)
        area.adjust(0, (area.height() - textSize.height()) / 2, 0,
                    -((area.height() - textSize.height()) / 2));
    else
        area.setHeight(textSize.height());
    if (align & Qt::AlignHCenter) {
        // Half of the spare width goes from each side: a label 200 wide with text 80 wide moves in
        // by 60 left and right, so its centre stays put.
        const int nInset = (area.width() - textSize.width()) / 2;
        area.adjust(nInset, 0, -nInset, 0);
    } else if (align & Qt::AlignRight) {
        // QRect::right() is left + width - 1, hence the plus one: with the right edge at 109 and
        // text 40 wide, left becomes 70 and the width is 40.
        area.setLeft(area.right() - textSize.width() + 1);
    } else {
        area.setWidth(textSize.width());
    }
    setGeometry(area);
}

QColor CHyperLink::CurrentColour() const {
    if (m_bMouseOver)
        return m_crLinkHover;
    return m_bLinkVisited ? m_crLinkVisited : m_crLink;
}

void CHyperLink::UpdateColour() {
    QPalette colours = palette();
    // The inactive group is set too, so the link keeps its colour when its window loses the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::WindowText, CurrentColour());
    setPalette(colours);
}

void CHyperLink::enterEvent(QEnterEvent* pEvent) {
    m_bMouseOver = true;
    UpdateColour();
    QLabel::enterEvent(pEvent);
}

void CHyperLink::leaveEvent(QEvent* pEvent) {
    m_bMouseOver = false;
    UpdateColour();
    QLabel::leaveEvent(pEvent);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* pEvent) {
    // A release outside the label does not count, so a press can be called off by dragging away.
    if (pEvent->button() == Qt::LeftButton && rect().contains(pEvent->position().toPoint()))
        OnLinkClicked();
    QLabel::mouseReleaseEvent(pEvent);
}

void CHyperLink::OnLinkClicked() {
    // The flag follows the latest click: a failure also takes the visited colour from a link that
    // opened before.
    m_bLinkVisited = OpenTarget(m_strTarget);
    if (!m_bLinkVisited) {
        PlatformServices().Beep();
        UpdateColour();
        emit linkOpened(false);
        return;
    }
    UpdateColour();
    emit linkOpened(true);
}

bool CHyperLink::OpenTarget(const QString& strTarget) {
    // A target without a scheme is a file; as a URL it can never pass for an option of
    // the program that opens it.
    const QUrl url = QUrl::fromUserInput(strTarget);
    if (!url.isValid())
        return false;
    // An empty opener counts as a failure to open.
    return m_opener && m_opener(url);
}
