#pragma once

#include <QRect>

class QFont;

// Dialog units of a font: a quarter of its average character width across, an eighth
// of its height down, the average taken over the 52 Latin letters.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int nBaseX, int nBaseY) : m_nBaseX(nBaseX), m_nBaseY(nBaseY) {}

    int X(int nUnits) const;
    int Y(int nUnits) const;

    // Each edge is converted on its own, so neighbouring controls stay adjoined.
    QRect Rect(int x, int y, int cx, int cy) const;

private:
    int m_nBaseX;
    int m_nBaseY;
};
