#include "rows/ShownText.h"

#include <algorithm>
#include <string>

#include <QFontMetrics>
#include <QTextDocument>
#include <QWidget>

#include "codec/ValueText.h"

namespace {

// More than a screen holds in a tooltip's lines; the whole text is in the accessible
// description where it matters.
constexpr qsizetype kLongestToolTip = 10'000;

// No place is wider than this many characters of the narrowest font: eliding by
// pixels measures no more than these.
constexpr qsizetype kWidestLine = 1'000;

} // namespace

QString VisibleText(const QString& text, LineEnds lineEnds) {
    // Every acting character lies in the basic plane, so a surrogate is never one.
    const auto shows = [lineEnds](QChar c) {
        return IsActingCharacter(c.unicode()) && (lineEnds == LineEnds::Shown || c != u'\n');
    };
    const auto first = std::find_if(text.begin(), text.end(), shows);
    // Names seldom hold one: the common text is returned as it is, unconverted.
    if (first == text.end())
        return text;
    QString shown;
    shown.reserve(text.size() + 64);
    auto from = text.begin();
    for (auto it = first; it != text.end(); it = std::find_if(it, text.end(), shows)) {
        shown.append(QStringView(from, it));
        std::string escape;
        AppendShownCodePoint(escape, it->unicode());
        shown.append(QLatin1String(escape.data(), static_cast<qsizetype>(escape.size())));
        from = ++it;
    }
    shown.append(QStringView(from, text.end()));
    return shown;
}

QString ShortenedText(const QString& text, qsizetype nCharacters) {
    if (text.size() <= nCharacters || nCharacters < 1)
        return text;
    qsizetype nKept = nCharacters - 1;
    // A surrogate pair is one character: it is kept whole or not at all.
    if (nKept > 0 && text.at(nKept - 1).isHighSurrogate())
        --nKept;
    return text.left(nKept) + QChar(0x2026);
}

QString ElidedText(const QString& text, const QFontMetrics& metrics, int nWidth) {
    return metrics.elidedText(ShortenedText(text, kWidestLine), Qt::ElideRight, nWidth);
}

QString PlainToolTip(const QString& text) {
    const QString shortened = VisibleText(ShortenedText(text, kLongestToolTip), LineEnds::Kept);
    return Qt::mightBeRichText(shortened) ? Qt::convertFromPlainText(shortened) : shortened;
}

void SetPlainToolTip(QWidget& widget, const QString& text) {
    // Rows show their texts again after every change: unchanged ones are not set anew.
    const QString tooltip = PlainToolTip(text);
    if (widget.toolTip() != tooltip)
        widget.setToolTip(tooltip);
    const QString description = VisibleText(text, LineEnds::Kept);
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}
