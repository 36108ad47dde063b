#include "app/CCommandActions.h"

#include <span>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

#include "app/StringTable.h"
#include "res/AcceleratorTable.h"
#include "res/MenuTables.h"
#include "res/WhatsThisTexts.h"

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text a command has in the menus; commands that only sit on keys or buttons have none.
QString MenuText(int nId) {
    for (const auto& menu :
         {std::span<const MenuItemEntry>(kMenu130), std::span<const MenuItemEntry>(kMenu128)})
        for (const MenuItemEntry& entry : menu)
            if (entry.kind == MenuItemEntry::kItem && entry.nId == nId)
                return QCoreApplication::translate("Menu", entry.text.data());
    return {};
}

QString CommandWhatsThis(int nId) {
    for (const WhatsThisEntry& entry : kCommandWhatsThis)
        if (entry.nId == nId)
            return QCoreApplication::translate("WhatsThis", entry.text.data());
    return {};
}

QList<QKeySequence> Accelerators(int nId) {
    QList<QKeySequence> keys;
    for (const AcceleratorEntry& entry : kAccelerators128)
        if (entry.nCommand == nId)
            keys.append(QKeySequence(FromView(entry.keys), QKeySequence::PortableText));
    return keys;
}

// A command's own explanation where it has one, else its prompt, else its name in the menu.
QString HelpText(int nId) {
    QString strText = CommandWhatsThis(nId);
    if (strText.isEmpty())
        strText = CommandPrompt(nId);
    if (strText.isEmpty())
        strText = MenuText(nId).section(u'\t', 0, 0).remove(u'&');
    return strText;
}

} // namespace

CCommandActions::CCommandActions(QWidget* pOwner) : QObject(pOwner) {
    for (const CommandEntry& entry : kCommandTable) {
        auto* pAction = new QAction(MenuText(entry.nId), pOwner);
        pAction->setObjectName(FromView(entry.name));
        pAction->setData(entry.nId);
        pAction->setStatusTip(CommandPrompt(entry.nId));
        // Set even when empty, or Qt would make a tooltip from the menu text.
        pAction->setToolTip(CommandTooltip(entry.nId));
        // A toolbar button and a screen reader take their name from here; without it Qt
        // makes one from the menu text, shortcut ("\tStrg+N") and all, or none at all
        // for a command on no menu.
        const QString strName = MenuText(entry.nId).section(u'\t', 0, 0).remove(u'&');
        pAction->setIconText(strName.isEmpty() ? CommandTooltip(entry.nId) : strName);
        // What help mode shows for the menu item or toolbar button.
        pAction->setWhatsThis(HelpText(entry.nId));
        pAction->setShortcuts(Accelerators(entry.nId));
        pAction->setShortcutContext(Qt::WindowShortcut);
        pAction->setEnabled(false);
        pOwner->addAction(pAction);

        const int nId = entry.nId;
        connect(pAction, &QAction::triggered, this, [this, nId] {
            // A key can fire between a state change and the next enable pass; ask again.
            const Command& command = m_commands.at(nId);
            if (command.handler && command.pAction->isEnabled())
                command.handler();
        });
        m_commands[entry.nId] = Command{pAction, entry.target, {}, {}};
    }
}

QAction* CCommandActions::Action(int nId) const {
    const auto it = m_commands.find(nId);
    return it == m_commands.end() ? nullptr : it->second.pAction;
}

CommandTarget CCommandActions::Target(int nId) const {
    const auto it = m_commands.find(nId);
    return it == m_commands.end() ? CommandTarget::kNone : it->second.target;
}

void CCommandActions::SetHandler(int nId, std::function<void()> handler,
                                 std::function<bool()> canExecute) {
    Command& command = m_commands.at(nId);
    command.handler = std::move(handler);
    command.canExecute = std::move(canExecute);
}

void CCommandActions::UpdateEnabled(bool bDocumentWindowActive) {
    for (auto& [nId, command] : m_commands) {
        bool bEnabled = static_cast<bool>(command.handler);
        switch (command.target) {
        case CommandTarget::kApplication:
        case CommandTarget::kMainFrame:
            break;
        case CommandTarget::kDocument:
        case CommandTarget::kChildFrame:
            bEnabled = bEnabled && bDocumentWindowActive;
            break;
        case CommandTarget::kNone:
            bEnabled = false;
            break;
        }
        if (bEnabled && command.canExecute)
            bEnabled = command.canExecute();
        command.pAction->setEnabled(bEnabled);
    }
}
