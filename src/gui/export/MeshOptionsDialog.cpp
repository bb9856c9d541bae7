#include "gui/export/MeshOptionsDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

QSpinBox* IntegerBox(const IntSetting& setting, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(setting.min, setting.max);
    box->setValue(value);
    return box;
}

} // namespace

MeshOptionsDialog::MeshOptionsDialog(const MeshExportSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle("Mesh Export");
    namespace mesh = settings::mesh;
    m_steps = IntegerBox(mesh::Steps, settings.steps, this);
    m_sections = IntegerBox(mesh::Sections, settings.sections, this);
    m_sections->setEnabled(settings.solid == MeshSolid::Lathe);
    m_scale = new QDoubleSpinBox(this);
    m_scale->setDecimals(3);
    m_scale->setRange(mesh::Scale.min, mesh::Scale.max);
    m_scale->setValue(settings.scale);
    m_scale->setToolTip("Scene units per unit of the POV-Ray export");

    auto* form = new QFormLayout(this);
    form->addRow("&Steps per spline piece:", m_steps);
    form->addRow("S&ections around the axis:", m_sections);
    form->addRow("S&cale:", m_scale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MeshExportSettings MeshOptionsDialog::Settings() const {
    MeshExportSettings settings = m_settings;
    settings.steps = m_steps->value();
    settings.sections = m_sections->value();
    settings.scale = m_scale->value();
    return settings;
}
