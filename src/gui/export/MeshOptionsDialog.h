// The small dialog of File > Export > Mesh: steps per spline piece, sections, the size the
// file gets in millimetres, by a height, a width or a scale, and a lathe hollowed to print.
#pragma once

#include "core/export/MeshExport.h"

#include <QDialog>
#include <array>

class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

class MeshOptionsDialog : public QDialog {
    Q_OBJECT
public:
    MeshOptionsDialog(const MeshExportSettings& settings, QWidget* parent);

    // The given settings with the dialog's steps, sections and size.
    MeshExportSettings Settings() const;

    QSpinBox* StepsBox() const { return m_steps; }
    QSpinBox* SectionsBox() const { return m_sections; }
    QDoubleSpinBox* ScaleBox() const { return m_sizes[Index(MeshSizeBy::Scale)]; }
    QDoubleSpinBox* HeightBox() const { return m_sizes[Index(MeshSizeBy::Height)]; }
    QDoubleSpinBox* WidthBox() const { return m_sizes[Index(MeshSizeBy::Width)]; }
    // The choice between them; its box alone takes a value.
    QRadioButton* SizeChoice(MeshSizeBy by) const { return m_choices[Index(by)]; }
    // Checked, the lathe is hollowed with these walls.
    QGroupBox* HollowChoice() const { return m_hollow; }
    QDoubleSpinBox* WallBox() const { return m_wall; }
    QDoubleSpinBox* BottomBox() const { return m_bottom; }

private:
    static std::size_t Index(MeshSizeBy by) { return static_cast<std::size_t>(by); }

    MeshExportSettings m_settings;
    QSpinBox* m_steps;
    QSpinBox* m_sections;
    std::array<QRadioButton*, 3> m_choices{};
    std::array<QDoubleSpinBox*, 3> m_sizes{};
    QGroupBox* m_hollow;
    QDoubleSpinBox* m_wall;
    QDoubleSpinBox* m_bottom;
};
