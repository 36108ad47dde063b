#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QObject>

class QAction;
class QWidget;

#include "document/VariableList.h"

// The context menu of the cells of a row, from the mouse, the menu key or Shift+F10:
// the cell's own actions (a line edit's editing ones, a value cell's copy) and, for a
// row on a union's bytes, one submenu per union to choose which alternative the rows
// show, after the window's commands on the row's variable. The menu decides nothing:
// the choice goes to whoever holds the document.
class CRowContextMenu final : public QObject {
public:
    using UnionsOfRow = std::function<std::vector<const CUnionAlternatives*>()>;
    // The cell the menu was opened on, the union and the alternative chosen.
    using ChooseAlternative =
        std::function<void(QWidget& cell, const std::string& strUnion, std::uint32_t nAlternative)>;

    // The window's commands on the row's variable, such as "Variable...".
    using RowCommands = std::function<std::vector<QAction*>()>;

    CRowContextMenu(QObject* pParent, UnionsOfRow unions, ChooseAlternative choose);
    void SetRowCommands(RowCommands commands) { m_commands = std::move(commands); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool ShowMenu(QWidget& cell, const QPoint& globalPos);

    UnionsOfRow m_unions;
    ChooseAlternative m_choose;
    RowCommands m_commands;
};
