/*
 * Builds the form for choosing a picture, fills it from the choice offered and gives back what the
 * widgets hold through Choice. The slider and the number box show one opacity and follow each
 * other, and Browse only fills in the path box. OK is held back while the path is empty; whether
 * the file can be read is left to the caller.
 */
#include "gui/picture/BackgroundPictureDialog.h"

#include "core/picture/BackgroundPicture.h"
#include "core/platform/Prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

// A row of a form that is a layout gets no label of its own whose key reaches the box.
QLabel* LabelFor(const QString& text, QWidget* box) {
    // The label shares the box's parent, which owns and deletes it, so callers need not keep the
    // pointer.
    auto* label = new QLabel(text, box->parentWidget());
    label->setBuddy(box);
    return label;
}

BackgroundPictureDialog::BackgroundPictureDialog(const PictureChoice& offered, Prompt& prompt,
                                                 QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_path(new QLineEdit(offered.path, this)),
      m_opacity(new QSpinBox(this)), m_place(new QCheckBox("&Place it by two points of a known "
                                                           "distance after OK",
                                                           this)) {
    setWindowTitle("Background Picture");
    auto* form = new QFormLayout(this);
    auto* pathRow = new QHBoxLayout;
    // Room for 40 letters in the box's own font, so the width follows the font's size.
    m_path->setMinimumWidth(m_path->fontMetrics().horizontalAdvance('x') * 40);
    pathRow->addWidget(m_path, 1);
    auto* browse = new QPushButton("&Browse...", this);
    pathRow->addWidget(browse);
    form->addRow(LabelFor("P&icture:", m_path), pathRow);

    auto* opacityRow = new QHBoxLayout;
    auto* slider = new QSlider(Qt::Horizontal, this);
    // The ranges come before the values: both widgets start with a maximum of 99, so an offered
    // 100 would be cut to 99.
    slider->setRange(kFaintestOpacity, 100);
    m_opacity->setRange(kFaintestOpacity, 100);
    m_opacity->setSuffix(" %");
    m_opacity->setValue(offered.opacity);
    slider->setValue(offered.opacity);
    // The two connections do not circle for ever, because Qt emits valueChanged only on a real
    // change: a slider moved to 70 sets the box to 70, which sets the slider to the 70 it already
    // has.
    connect(slider, &QSlider::valueChanged, m_opacity, &QSpinBox::setValue);
    connect(m_opacity, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    opacityRow->addWidget(slider, 1);
    opacityRow->addWidget(m_opacity);
    form->addRow(LabelFor("&Opacity:", m_opacity), opacityRow);

    m_place->setChecked(offered.placeByTwoPoints);
    form->addRow(m_place);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // QDialog::accept is virtual, so OK reaches the check in this class's accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &BackgroundPictureDialog::Browse);
}

PictureChoice BackgroundPictureDialog::Choice() const {
    return {m_path->text().trimmed(), m_opacity->value(), m_place->isChecked()};
}

void BackgroundPictureDialog::Browse() {
    // The file dialog starts in the folder of the path in the box: /pictures/vase.png opens
    // /pictures. Cancel gives an empty name and leaves the box as it was.
    const QString name =
        QFileDialog::getOpenFileName(this, "Background Picture", QFileInfo(m_path->text()).path(),
                                     "PNG and JPEG Pictures (*.png *.jpg *.jpeg);;All Files (*)");
    if (!name.isEmpty())
        m_path->setText(name);
}

void BackgroundPictureDialog::accept() {
    // Choice trims the path, so a box holding only spaces counts as empty too.
    if (Choice().path.isEmpty()) {
        m_prompt.Warn("Choose a PNG or JPEG picture to show under the curve.");
        m_path->setFocus();
        return;
    }
    QDialog::accept();
}
