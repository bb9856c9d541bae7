// The commands of the window, one row each with everything about it: its texts, keys and
// picture, what it does and when it is enabled and ticked. Each row becomes one action, which
// the menus, the toolbars and the keys all share; the registry alone decides whether a
// triggered command runs.
#pragma once

#include "core/doc/DocumentObserver.h"
#include "gui/commands/ButtonPictures.h"
#include "gui/commands/CommandId.h"

#include <QKeySequence>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QWidget;

using CommandRule = std::function<bool()>;

struct CommandRow {
    CommandId id;
    // The menu text, the accelerator's name after "\t".
    const char* text;
    std::vector<QKeySequence> keys;
    // The status text, then after "\n" the tool tip (else the menu text is the tool tip).
    const char* prompt;
    std::optional<ButtonPicture> picture;
    std::function<void()> run = {};
    // Empty: always enabled.
    CommandRule enabled = {};
    // Empty: the command is no toggle and shows no tick.
    CommandRule ticked = {};
};

class CommandRegistry : public DocumentObserver {
public:
    // The actions belong to `owner`, so their keys work anywhere in its window. `refresh`
    // shows the window's state anew, the actions' included: it runs once a triggered command
    // has been handled, from the event loop, and at once after each change of the document
    // the registry follows.
    CommandRegistry(QWidget& owner, std::function<void()> refresh);
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    void Add(CommandRow row);
    // At most one of these commands is ticked at a time.
    void MakeExclusive(std::initializer_list<CommandId> ids);

    QAction* Action(CommandId id) const;
    CommandRow& Row(CommandId id);
    std::vector<CommandId> Ids() const;
    bool Allows(CommandId id) const;
    // Sets every action's enabled and ticked state from its row's rules.
    void Refresh();
    void OnDocumentChanged(const DocumentChange& change) override;

private:
    struct Entry {
        CommandRow row;
        QAction* action;
    };
    const Entry& EntryOf(CommandId id) const;
    void Run(CommandId id);

    QWidget& m_owner;
    std::function<void()> m_refresh;
    std::map<CommandId, Entry> m_entries;
};
