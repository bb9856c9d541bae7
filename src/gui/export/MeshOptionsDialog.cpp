/*
 * Fills the widgets from the given settings and reads them back into a fresh copy of those
 * settings, so the caller's own are never changed. The constructor sets up values, limits and
 * enabled states, and Settings() can be called at any time afterwards, also while the dialog is
 * open. Radio buttons and size boxes sit in two arrays indexed by the MeshSizeBy value, which must
 * therefore stay below 3. The accessors find their box through the same index, whatever order the
 * rows are shown in.
 */
#include "gui/export/MeshOptionsDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>

namespace {

QSpinBox* IntegerBox(const IntSetting& setting, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // The range comes before the value: a new QSpinBox runs from 0 to 99, so a 200 set first would
    // be cut to 99.
    box->setRange(setting.min, setting.max);
    box->setValue(value);
    return box;
}

QDoubleSpinBox* NumberBox(const RealSetting& setting, double value, const QString& suffix,
                          QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    // The decimals come first because Qt rounds the limits and the value to them: with its default
    // of two, 1.234 would become 1.23.
    box->setDecimals(3);
    box->setRange(setting.min, setting.max);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

} // namespace

MeshOptionsDialog::MeshOptionsDialog(const MeshExportSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle("Mesh Export");
    namespace mesh = settings::mesh;
    m_steps = IntegerBox(mesh::Steps, settings.steps, this);
    m_sections = IntegerBox(mesh::Sections, settings.sections, this);
    // For a solid other than the lathe the box is greyed, but Settings() still reads it.
    m_sections->setEnabled(settings.solid == Solid::Lathe);

    auto* size = new QGroupBox("Size in millimetres", this);
    auto* grid = new QGridLayout(size);
    auto* group = new QButtonGroup(size);
    const bool lathe = settings.solid == Solid::Lathe;
    const struct {
        MeshSizeBy by;
        const char* label;
        const RealSetting& setting;
        double value;
        const char* suffix;
        const char* tip;
    } rows[] = {
        {MeshSizeBy::Height, "&Height:", mesh::HeightMm, settings.heightMm, " mm",
         "The solid's height, from its foot to its top"},
        {MeshSizeBy::Width, lathe ? "&Diameter:" : "&Width:", mesh::WidthMm, settings.widthMm,
         " mm", lathe ? "The lathe's largest diameter" : "The prism's width across the window"},
        {MeshSizeBy::Scale, "S&cale:", mesh::Scale, settings.scale, " mm per unit",
         "Millimetres per unit of the POV-Ray export"},
    };
    int row = 0;
    for (const auto& r : rows) {
        auto* choice = new QRadioButton(r.label, size);
        QDoubleSpinBox* box = NumberBox(r.setting, r.value, r.suffix, size);
        choice->setToolTip(r.tip);
        box->setToolTip(r.tip);
        group->addButton(choice);
        grid->addWidget(choice, row, 0);
        grid->addWidget(box, row, 1);
        // A new radio button is unchecked, so setChecked(false) emits no toggled signal and this
        // connection alone would leave the unchosen boxes enabled. Hence the explicit setEnabled()
        // below.
        connect(choice, &QRadioButton::toggled, box, &QWidget::setEnabled);
        choice->setChecked(r.by == settings.sizeBy);
        box->setEnabled(r.by == settings.sizeBy);
        m_choices[Index(r.by)] = choice;
        m_sizes[Index(r.by)] = box;
        ++row;
    }
    grid->setColumnStretch(1, 1);

    // A wall of 0 keeps the solid whole; the box then offers a wall worth printing.
    constexpr double kFirstWall = 1.2;
    m_hollow = new QGroupBox("&Hollow, as a vessel to print", this);
    m_hollow->setCheckable(true);
    m_hollow->setChecked(lathe && settings.wallMm > 0);
    m_hollow->setEnabled(lathe);
    m_hollow->setToolTip("Walls and a bottom of these thicknesses, open at the top: a vase "
                         "or a cup that prints in a slicer's normal mode");
    m_wall = NumberBox(mesh::WallMm, settings.wallMm > 0 ? settings.wallMm : kFirstWall, " mm",
                       m_hollow);
    // Keeps a checked group from giving back 0, which would mean a whole solid.
    m_wall->setMinimum(0.01);
    m_bottom = NumberBox(mesh::BottomMm, settings.bottomMm, " mm", m_hollow);
    auto* walls = new QFormLayout(m_hollow);
    walls->addRow("&Wall:", m_wall);
    walls->addRow("&Bottom:", m_bottom);

    auto* form = new QFormLayout(this);
    form->addRow("&Steps per spline piece:", m_steps);
    form->addRow("S&ections around the axis:", m_sections);
    form->addRow(size);
    form->addRow(m_hollow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MeshExportSettings MeshOptionsDialog::Settings() const {
    MeshExportSettings settings = m_settings;
    settings.steps = m_steps->value();
    settings.sections = m_sections->value();
    // The button group is exclusive, so at most one choice is checked; with none checked the given
    // sizeBy stays.
    for (const MeshSizeBy by : {MeshSizeBy::Scale, MeshSizeBy::Height, MeshSizeBy::Width})
        if (m_choices[Index(by)]->isChecked())
            settings.sizeBy = by;
    settings.scale = ScaleBox()->value();
    settings.heightMm = HeightBox()->value();
    settings.widthMm = WidthBox()->value();
    // A solid without this choice keeps the wall and bottom it came with; reading the unchecked
    // group would turn a wall of 2 into 0. With a lathe the bottom is kept even when the group is
    // unchecked, so it is offered again next time.
    if (m_hollow->isEnabled()) {
        settings.wallMm = m_hollow->isChecked() ? m_wall->value() : 0.0;
        settings.bottomMm = m_bottom->value();
    }
    return settings;
}
