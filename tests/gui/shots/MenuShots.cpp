// Writes pictures of the whole screen with each of the window's menus open, for a fresh
// document, the sample vase with a group selected and the closed star, so that a person can
// check the menus' texts, keys, ticks and which entries are grayed; and the mesh export's
// options dialog, the node coordinates dialog and the background picture's two dialogs.
// Usage: menu_shots OUTPUT_FOLDER EXAMPLES_FOLDER (under an X display, with a throw-away
// XDG_CONFIG_HOME and XDG_STATE_HOME).
#include "GuiSession.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/export/MeshOptionsDialog.h"
#include "gui/nodes/NodeCoordinatesDialog.h"
#include "gui/picture/BackgroundPictureDialog.h"
#include "gui/picture/CalibrationDialog.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

class MenuTour {
public:
    MenuTour(GuiSession& session, QString folder)
        : m_session(session), m_folder(std::move(folder)) {}

    // Opens the menu bar's `title` menu and, when `submenu` is given, that submenu in it.
    void Shot(const QString& title, const QString& name, const QString& submenu = {}) {
        CMainFrame& frame = *m_session.Frame();
        frame.RefreshCommands();
        for (QAction* action : frame.menuBar()->actions()) {
            if (action->text() != title)
                continue;
            QMenu* menu = action->menu();
            menu->popup(
                frame.menuBar()->mapToGlobal(frame.menuBar()->actionGeometry(action).bottomLeft()));
            GuiSession::Settle();
            if (!submenu.isEmpty())
                OpenSubmenu(*menu, submenu);
            Save(name);
            menu->hide();
            GuiSession::Settle();
        }
    }

    void ContextShot(const QString& name) {
        QWidget* surface = m_session.Frame()->Editor()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, {300, 300},
                                surface->mapToGlobal(QPoint(300, 300)));
        QTimer::singleShot(300, [this, name] {
            Save(name);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        QCoreApplication::sendEvent(surface, &event);
        GuiSession::Settle();
    }

private:
    static void OpenSubmenu(QMenu& menu, const QString& title) {
        for (QAction* item : menu.actions())
            if (item->text() == title) {
                menu.setActiveAction(item);
                item->menu()->popup(menu.mapToGlobal(menu.actionGeometry(item).topRight()));
            }
        QTest::qWait(200);
        GuiSession::Settle();
    }
    void Save(const QString& name) {
        QTest::qWait(100);
        const QRect area = m_session.Frame()->frameGeometry().adjusted(0, 0, 200, 0);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(m_folder + "/" + name + ".png");
    }

    GuiSession& m_session;
    QString m_folder;
};

// The File > Export > Mesh options for a lathe and for a prism, which has no sections.
void MeshOptionsShots(const QString& folder) {
    for (auto [solid, name] : {std::pair{Solid::Lathe, "mesh-options-lathe"},
                               std::pair{Solid::Prism, "mesh-options-prism"}}) {
        MeshExportSettings settings = MeshExportSettings::WithDensity(5, 24);
        settings.solid = solid;
        MeshOptionsDialog dialog(settings, nullptr);
        dialog.show();
        GuiSession::Settle();
        dialog.grab().save(folder + "/" + name + ".png");
    }
}

// View > Measurements beside the star as a lathe, then as a prism: the rows each solid has;
// then the prism's figures greyed while a new measurement is made.
bool MeasurementsShots(const QString& folder, const QString& examples) {
    GuiSession session;
    if (!session.Start({examples + "/star.vor"}))
        return false;
    session.Frame()->resize(1000, 720);
    // Triggered only when not ticked yet: the panel may be open from the tour's profile, and
    // a ticked solid untick itself.
    const auto tick = [&session](CommandId command) {
        session.Frame()->RefreshCommands();
        if (!session.Frame()->Action(command)->isChecked())
            session.Frame()->Action(command)->trigger();
    };
    tick(CommandId::ViewMeasurements);
    for (auto [command, name] : {std::pair{CommandId::Lathe, "measurements-lathe"},
                                 std::pair{CommandId::Prism, "measurements-prism"}}) {
        tick(command);
        if (!QTest::qWaitFor([&session] { return !session.Frame()->MeshCommands()->Measuring(); }))
            return false;
        QTest::qWait(100);
        session.Frame()->MeshCommands()->Panel()->grab().save(folder + "/" + name + ".png");
    }
    MeasurementsPanel* panel = session.Frame()->MeshCommands()->Panel();
    panel->ShowMeasuring();
    panel->grab().save(folder + "/measurements-measuring.png");
    session.Close();
    return true;
}

void Grab(QDialog& dialog, const QString& path) {
    dialog.show();
    GuiSession::Settle();
    dialog.grab().save(path);
}

void TracingDialogShots(const QString& folder) {
    ScriptedPrompt prompt;
    NodeCoordinatesDialog node({150, 540}, 2, 8, prompt, nullptr);
    Grab(node, folder + "/node-coordinates.png");
    BackgroundPictureDialog picture({"/home/user/Pictures/vase.jpg", 50, true}, prompt, nullptr);
    Grab(picture, folder + "/background-picture.png");
    CalibrationDialog calibration(
        {{60, 960}, {60, 200}, 0, {60, 960}}, [](const Calibration&) { return std::string(); },
        prompt, nullptr);
    Grab(calibration, folder + "/place-background-picture.png");
}

void TourMenus(MenuTour& tour, const QString& prefix) {
    tour.Shot("&File", prefix + "-file", "&Export");
    tour.Shot("&Edit", prefix + "-edit");
    tour.Shot("&View", prefix + "-view", "Pre&view");
    tour.Shot("&Tools", prefix + "-tools");
    tour.Shot("&Help", prefix + "-help");
    tour.ContextShot(prefix + "-context");
}

// One run of the program on `arguments`, set up by `commands`, with every menu pictured.
bool TourMenus(const QString& folder, const QString& prefix, const QStringList& arguments,
               std::initializer_list<CommandId> commands = {}) {
    GuiSession session;
    if (!session.Start(arguments))
        return false;
    session.Frame()->resize(1000, 720);
    for (CommandId command : commands)
        session.Frame()->Action(command)->trigger();
    GuiSession::Settle();
    MenuTour tour(session, folder);
    TourMenus(tour, prefix);
    session.Doc().SetModifiedFlag(false);
    session.Close();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: menu_shots OUTPUT_FOLDER EXAMPLES_FOLDER\n");
        return 2;
    }
    QDir().mkpath(argv[1]);
    ClearProfile();
    MeshOptionsShots(argv[1]);
    TracingDialogShots(argv[1]);
    const QString examples = argv[2];
    using enum CommandId;
    const bool toured = TourMenus(argv[1], "new", {}) &&
                        TourMenus(argv[1], "vase", {examples + "/vase.vor"},
                                  {ToolSelect, SelectAll, ViewMeasurements}) &&
                        TourMenus(argv[1], "star", {examples + "/star.vor"}) &&
                        MeasurementsShots(argv[1], examples);
    return toured ? 0 : 1;
}
