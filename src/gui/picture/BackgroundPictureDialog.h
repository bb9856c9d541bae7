// View > Background Picture...: the PNG or JPEG picture to trace, how strongly it shows, and
// whether to place it by two points once the dialog closes.
#pragma once

#include <QDialog>

class Prompt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// A label whose key (the letter after "&") goes to `box`, for a form's rows that are layouts.
QLabel* LabelFor(const QString& text, QWidget* box);

struct PictureChoice {
    QString path;
    int opacity = 0;
    bool placeByTwoPoints = false;
};

class BackgroundPictureDialog : public QDialog {
    Q_OBJECT
public:
    BackgroundPictureDialog(const PictureChoice& offered, Prompt& prompt, QWidget* parent);

    PictureChoice Choice() const;
    QLineEdit* PathBox() const { return m_path; }
    QSpinBox* OpacityBox() const { return m_opacity; }
    QCheckBox* PlaceBox() const { return m_place; }

    void accept() override;

private:
    void Browse();

    Prompt& m_prompt;
    QLineEdit* m_path;
    QSpinBox* m_opacity;
    QCheckBox* m_place;
};
