#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

// Text from outside (names from a layout or a firmware, a file's bytes, paths) as the
// program's widgets show it: every character visible, none acting, never markup, and no
// longer than the place it is shown in can use.

// The text with its control characters as \xNN and its direction marks and overrides as
// \uNNNN, as the cells show a file's control bytes. A message of several lines keeps its
// line feeds (LineEnds::Kept); a name shows them.
enum class LineEnds { Shown, Kept };
QString VisibleText(const QString& text, LineEnds lineEnds = LineEnds::Shown);

// At most nCharacters characters, the last of them "…" when some were cut: a bound that
// costs nothing, before a text of megabytes reaches a layout.
QString ShortenedText(const QString& text, qsizetype nCharacters);

// The text as wide as nWidth pixels at most, elided at its end.
QString ElidedText(const QString& text, const QFontMetrics& metrics, int nWidth);

// A tooltip that shows the text as the characters it has: Qt takes a tooltip that looks
// like markup for rich text, which would render tags and load the files an <img> names.
// Its other acting characters show (VisibleText); line feeds stay, for tooltips of
// several lines. A tooltip longer than a screen can hold is shortened.
QString PlainToolTip(const QString& text);

// Gives a widget the text as its tooltip (PlainToolTip) and, whole, as its accessible
// description: a screen reader would otherwise read the tooltip's escaped markup. Does
// nothing when the widget has the text already.
void SetPlainToolTip(QWidget& widget, const QString& text);
