// vorlan-editor: the VorlanEditor window.
#include "core/app/Version.h"
#include "gui/app/FileDialogs.h"
#include "gui/platform/MessageBoxPrompt.h"
#include "gui/platform/QSettingsProfile.h"
#include "gui/app/VorlanEditorApp.h"
#include "gui/frame/MainFrame.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Kestrali");
    QApplication::setApplicationName("VorlanEditor");
    QApplication::setDesktopFileName("vorlan-editor");
    QApplication::setApplicationVersion(kProgramVersion);
    QSettingsProfile profile;
    MessageBoxPrompt prompt;
    FileDialogs dialogs;
    CVorlanEditorApp editor(profile, prompt, dialogs);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!editor.InitInstance(arguments))
        return 1;
    prompt.SetParent(editor.Frame());
    return QApplication::exec();
}
