/*
 * Asks how far apart two clicked points really are and where the first one is to lie. OK parses
 * the three boxes and then puts the whole calibration to the judge function from the caller; the
 * first refusal is shown, its box is selected and the dialog stays open. Only a calibration the
 * judge lets through replaces m_calibration and closes the dialog.
 */
#include "gui/picture/CalibrationDialog.h"

#include "core/platform/NumberText.h"
#include "core/platform/Prompt.h"
#include "gui/picture/BackgroundPictureDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

CalibrationDialog::CalibrationDialog(const Calibration& offered,
                                     std::function<std::string(const Calibration&)> judge,
                                     Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_judge(std::move(judge)), m_prompt(prompt), m_calibration(offered),
      m_distance(new QLineEdit(this)), m_x(new QLineEdit(QString::number(offered.firstAt.x), this)),
      m_y(new QLineEdit(QString::number(offered.firstAt.y), this)) {
    setWindowTitle("Place Background Picture");
    auto* form = new QFormLayout(this);
    // The straight distance in curve units: points at (10, 20) and (40, 60) differ by 30 and 40,
    // so the label says 50.0.
    const double shown =
        std::hypot(offered.second.x - offered.first.x, offered.second.y - offered.first.y);
    form->addRow(
        new QLabel(QString("The two points are %1 units apart as the picture is shown now.")
                       .arg(QString::number(shown, 'f', 1)),
                   this));
    auto* distanceRow = new QHBoxLayout;
    distanceRow->addWidget(m_distance, 1);
    distanceRow->addWidget(new QLabel("units", this));
    form->addRow(LabelFor("&Distance between them:", m_distance), distanceRow);
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(LabelFor("&X:", m_x));
    firstRow->addWidget(m_x, 1);
    firstRow->addWidget(LabelFor("&Y:", m_y));
    firstRow->addWidget(m_y, 1);
    // The row's own label is plain text, as the row holds two boxes with a key each.
    form->addRow("The first point lies at:", firstRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_distance->setFocus();
}

// The focus is set after the warning has been answered, so the user can type over the refused text
// at once.
void CalibrationDialog::Refuse(QLineEdit* box, const std::string& refusal) {
    m_prompt.Warn(refusal);
    box->setFocus();
    box->selectAll();
}

void CalibrationDialog::accept() {
    // Works on a copy that keeps the two clicked points, so a refused attempt leaves m_calibration
    // untouched.
    Calibration typed = m_calibration;
    const auto distance = ParseNumber(m_distance->text().toStdString());
    const auto x = ParseInteger(m_x->text().toStdString());
    const auto y = ParseInteger(m_y->text().toStdString());
    // Checked from the top box down, one warning for each press of OK.
    if (!distance) {
        Refuse(m_distance, "Type the distance between the two points in units.");
        return;
    }
    if (!x) {
        Refuse(m_x, "Type the first point's X as a whole number.");
        return;
    }
    if (!y) {
        Refuse(m_y, "Type the first point's Y as a whole number.");
        return;
    }
    typed.distance = *distance;
    typed.firstAt = {*x, *y};
    // The judge runs last because it needs all three numbers. It gives a text but no box, so its
    // refusals lead to the distance.
    if (const std::string refusal = m_judge(typed); !refusal.empty()) {
        Refuse(m_distance, refusal);
        return;
    }
    m_calibration = typed;
    QDialog::accept();
}
