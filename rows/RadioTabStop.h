#pragma once

class QAbstractButton;
class QButtonGroup;

// Tab enters a group of radios at its checked one, as dialogs do, and the arrow keys
// move within it: only the checked radio is a tab stop, or pFallback while none is
// checked or the checked one is disabled. The others still take the focus by a click.
void MakeCheckedRadioTheTabStop(const QButtonGroup& group, QAbstractButton* pFallback);
