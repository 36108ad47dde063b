#include "rows/RowContextMenu.h"

#include <map>
#include <memory>
#include <utility>

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include "rows/CValueCell.h"

namespace {

// A name from the firmware as a menu shows it: every character as it stands, none taken
// for an access key or for the tab that starts a shortcut's text.
QString MenuText(const std::string& strName) {
    QString text = QString::fromStdString(strName);
    text.replace(u'&', QStringLiteral("&&"));
    text.replace(u'\t', u' ');
    return text;
}

bool IsMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

} // namespace

CRowContextMenu::CRowContextMenu(QObject* pParent, UnionsOfRow unions, ChooseAlternative choose)
    : QObject(pParent), m_unions(std::move(unions)), m_choose(std::move(choose)) {}

bool CRowContextMenu::eventFilter(QObject* pWatched, QEvent* pEvent) {
    auto* pCell = qobject_cast<QWidget*>(pWatched);
    if (pCell == nullptr)
        return false;
    if (pEvent->type() == QEvent::KeyPress && IsMenuKey(*static_cast<QKeyEvent*>(pEvent))) {
        // Shift+F10 is the menu key of keyboards without one, on every cell alike; the
        // menu opens in the middle of the cell, where a mouse would have opened it.
        const QPoint centre = pCell->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, centre,
                                    pCell->mapToGlobal(centre));
        if (!ShowMenu(*pCell, menuEvent.globalPos()))
            QCoreApplication::sendEvent(pCell, &menuEvent);
        return true;
    }
    if (pEvent->type() == QEvent::ContextMenu)
        return ShowMenu(*pCell, static_cast<QContextMenuEvent*>(pEvent)->globalPos());
    return false;
}

bool CRowContextMenu::ShowMenu(QWidget& cell, const QPoint& globalPos) {
    const std::vector<const CUnionAlternatives*> unions = m_unions();
    const std::vector<QAction*> commands = m_commands ? m_commands() : std::vector<QAction*>{};
    if (unions.empty() && commands.empty())
        return false; // the cell's own menu, as ever
    std::unique_ptr<QMenu> pMenu;
    if (auto* pEdit = qobject_cast<QLineEdit*>(&cell))
        pMenu.reset(pEdit->createStandardContextMenu());
    else
        pMenu = std::make_unique<QMenu>(&cell);
    if (auto* pValueCell = qobject_cast<CValueCell*>(&cell))
        pValueCell->AddMenuActions(*pMenu);
    if (!pMenu->isEmpty())
        pMenu->addSeparator();
    // The commands first: the unions' submenus stay the last items, where Up from none
    // reaches them.
    for (QAction* pCommand : commands)
        pMenu->addAction(pCommand);
    if (!commands.empty() && !unions.empty())
        pMenu->addSeparator();
    std::map<QAction*, std::pair<std::string, std::uint32_t>> choices;
    for (const CUnionAlternatives* pUnion : unions) {
        QMenu* pChoice =
            pMenu->addMenu(QCoreApplication::translate("CRowContextMenu", "Ansic&ht der Union „%1“")
                               .arg(MenuText(pUnion->strUnion)));
        auto* pGroup = new QActionGroup(pChoice);
        for (const CUnionAlternatives::Alternative& alternative : pUnion->alternatives) {
            QAction* pAction = pChoice->addAction(MenuText(alternative.strLabel));
            pAction->setCheckable(true);
            pAction->setChecked(alternative.nAlternative == pUnion->nShown);
            pGroup->addAction(pAction);
            choices.emplace(pAction, std::pair{pUnion->strUnion, alternative.nAlternative});
        }
    }
    // Chosen once the menu is closed: the rows it was opened on are shown anew then.
    QAction* pChosen = pMenu->exec(globalPos);
    if (const auto it = choices.find(pChosen); it != choices.end())
        m_choose(cell, it->second.first, it->second.second);
    return true;
}
