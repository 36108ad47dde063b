#include "rows/RadioTabStop.h"

#include <QAbstractButton>
#include <QButtonGroup>

void MakeCheckedRadioTheTabStop(const QButtonGroup& group, QAbstractButton* pFallback) {
    QAbstractButton* pChecked = group.checkedButton();
    // A checked radio the user may not choose (a record length only a file sets) could
    // not take the focus, and Tab would pass the whole group by.
    QAbstractButton* pStop = pChecked && pChecked->isEnabled() ? pChecked : pFallback;
    for (QAbstractButton* pButton : group.buttons()) {
        const Qt::FocusPolicy policy = pButton == pStop ? Qt::StrongFocus : Qt::ClickFocus;
        // A page shows 32 rows after every keystroke: only a change is set.
        if (pButton->focusPolicy() != policy)
            pButton->setFocusPolicy(policy);
    }
}
