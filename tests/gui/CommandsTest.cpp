// The command registry's one rule: a command runs only while its enable rule allows it,
// whether it comes from its menu item, its toolbar button, its key or a direct trigger (as
// from the context menu), also when the action's shown state is behind its rule.
#include "GuiSession.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Route {
    QString name;
    std::function<void()> fire;
};

void CollectMenus(QMenu* menu, std::vector<QMenu*>& menus) {
    menus.push_back(menu);
    for (QAction* item : menu->actions())
        if (item->menu())
            CollectMenus(item->menu(), menus);
}

// Every way the user or the window can fire `action`.
std::vector<Route> RoutesOf(CMainFrame& frame, QAction* action) {
    std::vector<Route> routes;
    std::vector<QMenu*> menus;
    for (QAction* pop : frame.menuBar()->actions())
        CollectMenus(pop->menu(), menus);
    for (QMenu* menu : menus)
        if (menu->actions().contains(action))
            routes.push_back({"menu " + menu->title(), [menu, action] {
                                  menu->popup(QPoint(40, 40));
                                  EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
                                  QTest::mouseClick(menu, Qt::LeftButton, {},
                                                    menu->actionGeometry(action).center());
                                  menu->hide();
                              }});
    for (QToolBar* bar : {frame.EditBar(), frame.PreviewBar()})
        if (QWidget* button = bar->widgetForAction(action))
            routes.push_back({"button on " + bar->objectName(),
                              [button] { QTest::mouseClick(button, Qt::LeftButton); }});
    for (const QKeySequence& keys : action->shortcuts())
        routes.push_back({"key " + keys.toString(), [&frame, keys] {
                              QWidget* focus = QApplication::focusWidget();
                              QTest::keySequence(focus != nullptr ? focus : &frame, keys);
                          }});
    routes.push_back({"trigger", [action] { action->trigger(); }});
    return routes;
}

TEST(Commands, EveryCommandHasOneRow) {
    GuiSession session;
    ClearProfile();
    ASSERT_TRUE(session.Start());
    const std::vector<CommandId> ids = session.Frame()->Commands().Ids();
    const int count = static_cast<int>(CommandId::Count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(std::count(ids.begin(), ids.end(), static_cast<CommandId>(i)), 1)
            << "command " << i << " has one row";
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count)) << "no row outside the commands";
    // A second row for a command would still make its own action, whose key then clashes.
    EXPECT_EQ(session.Frame()->actions().size(), count) << "one action per command";
}

TEST(Commands, ADisabledCommandNeverRunsFromAnyRoute) {
    GuiSession session;
    ClearProfile();
    ASSERT_TRUE(session.Start());
    CMainFrame& frame = *session.Frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CommandRegistry& commands = frame.Commands();
    for (CommandId id : commands.Ids()) {
        int runs = 0;
        bool allowed = true;
        CommandRow& row = commands.Row(id);
        row.run = [&runs] { ++runs; };
        row.enabled = [&allowed] { return allowed; };
        QAction* action = commands.Action(id);
        const std::vector<Route> routes = RoutesOf(frame, action);
        EXPECT_GT(routes.size(), 1u) << row.text << " can be reached by the user";
        for (const Route& route : routes) {
            const QString where = QString(row.text) + " by " + route.name;
            allowed = true;
            frame.RefreshCommands();
            route.fire();
            GuiSession::Settle();
            EXPECT_EQ(runs, 1) << where.toStdString() << " runs while enabled";
            runs = 0;

            allowed = false;
            action->setEnabled(true); // shown as enabled, as before the next refresh
            route.fire();
            GuiSession::Settle();
            EXPECT_EQ(runs, 0) << where.toStdString() << " runs while disabled";
            EXPECT_FALSE(action->isEnabled()) << where.toStdString() << " shows it disabled";
        }
    }
}

} // namespace
