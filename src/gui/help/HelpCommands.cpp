/*
 * Opens the help windows: the about box and the keyboard reference block until closed, while the
 * manual stays open beside the main window.
 */
#include "gui/help/HelpCommands.h"

#include "gui/help/AboutDialog.h"
#include "gui/help/KeyboardHelpDlg.h"
#include "gui/help/ManualWindow.h"
#include "gui/help/OpenUrl.h"
#include "gui/platform/MessageBoxPrompt.h"

void ShowAboutDialog(QWidget* parent) {
    // Declared before the dialog so that it outlives the links that refer to it; its parent can be
    // set only once the dialog exists.
    MessageBoxPrompt prompt;
    CAboutDialog dialog(SystemUrlOpener(), prompt, parent);
    prompt.SetParent(&dialog);
    dialog.exec();
}

void ShowKeyboardHelp(QWidget* parent) {
    CKeyboardHelpDlg dialog(parent);
    dialog.exec();
}

void ShowUserManual(QWidget* parent) {
    // The search covers direct children only, and `parent` must not be null.
    auto* window = parent->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr)
        window = new ManualWindow(parent);
    window->show();
    window->raise();
    window->activateWindow();
}
