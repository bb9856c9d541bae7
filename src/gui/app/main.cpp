// vorlan-editor: the VorlanEditor window.
#include "app/FileDialogs.h"
#include "app/MessageBoxPrompt.h"
#include "app/QSettingsProfile.h"
#include "app/VorlanEditorApp.h"
#include "frame/MainFrame.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Kestrali");
    QApplication::setApplicationName("VorlanEditor");
    QApplication::setDesktopFileName("vorlan-editor");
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
