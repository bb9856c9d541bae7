// vorlan-editor: the VorlanEditor window.
#include "core/app/EditorStart.h"
#include "core/app/InstanceAddress.h"
#include "core/app/Version.h"
#include "core/platform/Profile.h"
#include "gui/app/FileDialogs.h"
#include "gui/app/SingleInstance.h"
#include "gui/app/VorlanEditorApp.h"
#include "gui/frame/MainFrame.h"
#include "gui/platform/MessageBoxPrompt.h"
#include "gui/platform/UserProfile.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Kestrali");
    QApplication::setApplicationName("VorlanEditor");
    QApplication::setDesktopFileName("vorlan-editor");
    QApplication::setApplicationVersion(kProgramVersion);
    // Read after QApplication has taken its own options out of argv. The instance outlives
    // the profile, so that a later start reads the profile only after this one wrote it.
    const EditorStart start = EditorStart::OfThisProcess({argv + 1, argv + argc});
    SingleInstance instance(InstanceSocketPath(InstanceEnvironment::OfThisProcess()));
    if (!start.newWindow && instance.Claim(start.document) == SingleInstance::Role::HandedOver)
        return 0;
    const std::unique_ptr<Profile> profile = OpenUserProfile();
    MessageBoxPrompt prompt;
    FileDialogs dialogs;
    CVorlanEditorApp editor(*profile, prompt, dialogs);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!editor.InitInstance(arguments))
        return 1;
    prompt.SetParent(editor.Frame());
    instance.DeliverTo([&editor](const QString& path) { editor.OpenHandedOverDocument(path); });
    return QApplication::exec();
}
