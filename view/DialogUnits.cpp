/*
 * Turns dialog units into pixels: the font is measured once on construction, and every later
 * conversion scales by those two base values.
 */
#include "view/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRounded(int a, int b, int c) {
    const long long nProduct = static_cast<long long>(a) * b;
    // Division truncates toward zero, so half is added with the product's sign: 35 / 4 gives 37 /
    // 4 = 9, and -35 gives -9.
    const long long nHalf = c / 2;
    return static_cast<int>(nProduct >= 0 ? (nProduct + nHalf) / c : (nProduct - nHalf) / c);
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int nLettersWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 leaves twice the average width, so the halving can round up: 400 gives 15,
    // then 8.
    m_nBaseX = (nLettersWidth / 26 + 1) / 2;
    m_nBaseY = metrics.height();
}

int CDialogUnits::X(int nUnits) const {
    return MulDivRounded(nUnits, m_nBaseX, 4);
}

int CDialogUnits::Y(int nUnits) const {
    return MulDivRounded(nUnits, m_nBaseY, 8);
}

QRect CDialogUnits::Rect(int x, int y, int cx, int cy) const {
    const int nLeft = X(x), nTop = Y(y);
    // With base 7, x = 2 and cx = 2 give 7 - 4 = 3 pixels, where X(2) alone would give 4.
    return QRect(nLeft, nTop, X(x + cx) - nLeft, Y(y + cy) - nTop);
}
