// The last step of placing a background picture by two points: the distance between the two
// points clicked, in curve units, and where the first one is to lie (where it was clicked,
// unless typed otherwise: the foot of a vase on the axis, say).
#pragma once

#include "core/picture/PicturePlacement.h"

#include <QDialog>
#include <functional>
#include <string>

class Prompt;
class QLineEdit;

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // `judge` gives the refusal of a calibration, empty when it places the picture.
    CalibrationDialog(const Calibration& offered,
                      std::function<std::string(const Calibration&)> judge, Prompt& prompt,
                      QWidget* parent);

    // As typed, once accepted.
    const Calibration& Taken() const { return m_calibration; }
    QLineEdit* DistanceBox() const { return m_distance; }
    QLineEdit* XBox() const { return m_x; }
    QLineEdit* YBox() const { return m_y; }

    void accept() override;

private:
    void Refuse(QLineEdit* box, const std::string& refusal);

    std::function<std::string(const Calibration&)> m_judge;
    Prompt& m_prompt;
    Calibration m_calibration;
    QLineEdit* m_distance;
    QLineEdit* m_x;
    QLineEdit* m_y;
};
