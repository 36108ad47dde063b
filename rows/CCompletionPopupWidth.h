#pragma once

#include <QObject>
#include <QStringList>

class QAbstractItemView;

// Widens a completer's list to its longest entry, within the screen. The completer makes
// its list as wide as the field it completes, which cuts every longer name short.
class CCompletionPopupWidth final : public QObject {
public:
    // Becomes a child of the list it widens.
    explicit CCompletionPopupWidth(QAbstractItemView& popup);

    // Measures the entries the list will offer; once for each new list, not per keystroke.
    void SetEntries(const QStringList& entries);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Fit();

    QAbstractItemView& m_popup;
    int m_nEntryWidth = 0;
    bool m_bFitting = false;
};
