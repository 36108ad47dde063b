#pragma once

#include <functional>

#include <QColor>
#include <QLabel>
#include <QUrl>

// A label that looks and acts like a link in a web page: underlined, in the link
// colour, in the hover colour while the mouse is over it and in the visited colour once
// a click opened its target; a hand cursor and a tooltip with the target. A click hands
// the target to the desktop, falling back to the program that opens web pages; when
// both fail it only beeps.
class CHyperLink : public QLabel {
    Q_OBJECT
public:
    // Opens a target; true when it worked. Tests replace it.
    using Opener = std::function<bool(const QUrl&)>;

    explicit CHyperLink(QWidget* pParent = nullptr);

    void SetLinkTarget(QString strTarget);
    const QString& LinkTarget() const { return m_strTarget; }

    // Readies the label once it stands in its dialog with its text, as a control
    // does when it is attached: target from the text or text from the target,
    // underlined font, size, cursor and tooltip.
    void PreSubclassWindow();

    // Resizes the label to its text; the edge its alignment names stays where it is.
    void SizeToText();

    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsLinkVisited() const { return m_bLinkVisited; }
    QColor CurrentColour() const;

    const QColor m_crLink{0, 0, 238};
    const QColor m_crLinkVisited{85, 26, 139};
    const QColor m_crLinkHover;

signals:
    void linkOpened(bool bOk);

protected:
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void OnLinkClicked();
    bool OpenTarget(const QString& strTarget);
    void UpdateColour();

    bool m_bMouseOver = false;
    bool m_bLinkVisited = false;
    bool m_bUnderlined = true;
    bool m_bSizeToText = true;
    bool m_bAttached = false;
    QString m_strTarget;
    Opener m_opener;
};

// The desktop's own way to open a target, then the web browser's command as fallback.
bool OpenWithDesktop(const QUrl& url);

// The program and arguments that a desktop entry's Exec line gives for one target: the
// target replaces the %u, %U, %f or %F field, or is appended when there is none; other
// field codes go. The result is an argument list, never a line for a shell.
QStringList FallbackCommand(const QString& strExecLine, const QString& strTarget);
