#include "gui/commands/CommandRegistry.h"

#include <QAction>
#include <QActionGroup>
#include <QTimer>
#include <QWidget>

CommandRegistry::CommandRegistry(QWidget& owner, std::function<void()> refresh)
    : m_owner(owner), m_refresh(std::move(refresh)) {}

void CommandRegistry::Add(CommandRow row) {
    Q_ASSERT_X(!m_entries.contains(row.id), "CommandRegistry::Add", "one row per command");
    const QString text = row.text;
    auto* action = new QAction(text, &m_owner);
    action->setShortcuts(QList<QKeySequence>(row.keys.begin(), row.keys.end()));
    const QString prompt = row.prompt;
    const qsizetype newline = prompt.indexOf('\n');
    action->setStatusTip(prompt.left(newline));
    action->setToolTip(newline < 0 ? text.section('\t', 0, 0).remove('&')
                                   : prompt.mid(newline + 1));
    action->setCheckable(static_cast<bool>(row.ticked));
    if (row.picture)
        action->setIcon(ButtonIcon(*row.picture));
    m_owner.addAction(action); // shortcuts work in the whole window, also from hidden toolbars
    const CommandId id = row.id;
    QObject::connect(action, &QAction::triggered, &m_owner, [this, id] { Run(id); });
    m_entries.emplace(id, Entry{std::move(row), action});
}

void CommandRegistry::MakeExclusive(std::initializer_list<CommandId> ids) {
    auto* group = new QActionGroup(&m_owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (CommandId id : ids)
        group->addAction(Action(id));
}

const CommandRegistry::Entry& CommandRegistry::EntryOf(CommandId id) const {
    const auto found = m_entries.find(id);
    Q_ASSERT_X(found != m_entries.end(), "CommandRegistry", "every command needs a row");
    return found->second;
}

QAction* CommandRegistry::Action(CommandId id) const {
    return EntryOf(id).action;
}

CommandRow& CommandRegistry::Row(CommandId id) {
    return const_cast<Entry&>(EntryOf(id)).row;
}

std::vector<CommandId> CommandRegistry::Ids() const {
    std::vector<CommandId> ids;
    for (const auto& [id, entry] : m_entries)
        ids.push_back(id);
    return ids;
}

bool CommandRegistry::Allows(CommandId id) const {
    const CommandRow& row = EntryOf(id).row;
    return !row.enabled || row.enabled();
}

void CommandRegistry::Refresh() {
    for (const auto& [id, entry] : m_entries) {
        entry.action->setEnabled(Allows(id));
        if (entry.row.ticked)
            entry.action->setChecked(entry.row.ticked());
    }
}

// Any change may change what the commands allow, a change of the selection marks too.
void CommandRegistry::OnDocumentChanged(const DocumentChange&) {
    m_refresh();
}

// Menus, buttons and keys all end here. An action's shown state can lag behind its rule
// (nothing refreshes it between two changes), so the rule is asked again before the command
// runs.
void CommandRegistry::Run(CommandId id) {
    if (Allows(id)) {
        const CommandRow& row = EntryOf(id).row;
        Q_ASSERT_X(row.run, "CommandRegistry::Run", "an enabled command needs a handler");
        row.run();
    }
    // Every command may change what the others allow.
    QTimer::singleShot(0, &m_owner, m_refresh);
}
