// The keyboard reference: the two keys the editor handles itself.
#pragma once

#include <QDialog>

class CKeyboardHelpDlg : public QDialog {
    Q_OBJECT
public:
    explicit CKeyboardHelpDlg(QWidget* parent = nullptr);
};
