#pragma once

#include <functional>
#include <map>

#include <QObject>

#include "res/CommandTable.h"

class QAction;
class QWidget;

// One QAction per command of the command table, with its menu text, key hint,
// accelerators, status-bar prompt and tooltip from the resource tables. A command is
// enabled only while something handles it: a handler must be set, and commands of a
// document or a document window also need an active document window.
class CCommandActions : public QObject {
    Q_OBJECT
public:
    // The actions are added to pOwner, so their keys work whichever menu is shown.
    explicit CCommandActions(QWidget* pOwner);

    QAction* Action(int nId) const;
    CommandTarget Target(int nId) const;

    // canExecute, where given, is asked at every enable pass as well: the command is
    // enabled only while it says it can act.
    void SetHandler(int nId, std::function<void()> handler, std::function<bool()> canExecute = {});
    void UpdateEnabled(bool bDocumentWindowActive);

private:
    struct Command {
        QAction* pAction = nullptr;
        CommandTarget target = CommandTarget::kNone;
        std::function<void()> handler;
        std::function<bool()> canExecute;
    };

    std::map<int, Command> m_commands;
};
