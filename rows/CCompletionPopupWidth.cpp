#include "rows/CCompletionPopupWidth.h"

#include <algorithm>
#include <vector>

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>

#include "rows/ShownText.h"

namespace {

// So many of the entries with the most characters are measured; a longer one in
// narrower letters is seldom wider, and measuring 100,000 names would take a while.
constexpr std::size_t kMeasuredEntries = 200;

// Room beside the text for the item's own margins.
constexpr int kItemMargin = 16;

} // namespace

CCompletionPopupWidth::CCompletionPopupWidth(QAbstractItemView& popup)
    : QObject(&popup), m_popup(popup) {
    popup.installEventFilter(this);
}

void CCompletionPopupWidth::SetEntries(const QStringList& entries) {
    std::vector<const QString*> longest;
    longest.reserve(static_cast<std::size_t>(entries.size()));
    for (const QString& entry : entries)
        longest.push_back(&entry);
    const std::size_t nMeasured = std::min(kMeasuredEntries, longest.size());
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(nMeasured),
                      longest.end(),
                      [](const QString* pA, const QString* pB) { return pA->size() > pB->size(); });
    const QFontMetrics metrics(m_popup.font());
    m_nEntryWidth = 0;
    for (std::size_t i = 0; i < nMeasured; ++i)
        m_nEntryWidth = std::max(
            m_nEntryWidth, metrics.horizontalAdvance(ElidedText(*longest[i], metrics, 1 << 15)));
}

bool CCompletionPopupWidth::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // The completer places its list again on every keystroke, as wide as the field.
    if (pWatched == &m_popup && !m_bFitting &&
        (pEvent->type() == QEvent::Show || pEvent->type() == QEvent::Resize ||
         pEvent->type() == QEvent::Move))
        Fit();
    return QObject::eventFilter(pWatched, pEvent);
}

void CCompletionPopupWidth::Fit() {
    const QScreen* pScreen = m_popup.screen();
    if (pScreen == nullptr || !m_popup.isVisible())
        return;
    const QRect screen = pScreen->availableGeometry();
    QRect place = m_popup.geometry();
    const int nWanted = m_nEntryWidth + kItemMargin + 2 * m_popup.frameWidth() +
                        m_popup.verticalScrollBar()->sizeHint().width();
    place.setWidth(std::min(std::max(place.width(), nWanted), screen.width()));
    if (place.right() > screen.right())
        place.moveRight(screen.right());
    if (place.left() < screen.left())
        place.moveLeft(screen.left());
    if (place == m_popup.geometry())
        return;
    m_bFitting = true;
    m_popup.setGeometry(place);
    m_bFitting = false;
}
