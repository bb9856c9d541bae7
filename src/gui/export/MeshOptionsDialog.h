// The small dialog of File > Export > Mesh: steps per spline piece, sections and scale.
#pragma once

#include "core/export/MeshExport.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

class MeshOptionsDialog : public QDialog {
    Q_OBJECT
public:
    MeshOptionsDialog(const MeshExportSettings& settings, QWidget* parent);

    // The given settings with the dialog's steps, sections and scale.
    MeshExportSettings Settings() const;

    QSpinBox* StepsBox() const { return m_steps; }
    QSpinBox* SectionsBox() const { return m_sections; }
    QDoubleSpinBox* ScaleBox() const { return m_scale; }

private:
    MeshExportSettings m_settings;
    QSpinBox* m_steps;
    QSpinBox* m_sections;
    QDoubleSpinBox* m_scale;
};
