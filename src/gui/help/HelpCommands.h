// The Help menu's commands, each shown over `parent`, the main window.
#pragma once

class QWidget;

void ShowAboutDialog(QWidget* parent);
void ShowKeyboardHelp(QWidget* parent);
// One manual window per main window: a second F1 brings it to the front.
void ShowUserManual(QWidget* parent);
