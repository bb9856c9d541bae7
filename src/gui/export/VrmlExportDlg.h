// The VRML export's options dialog: the material's three colours, shininess and transparency,
// and the geometry's sections, steps, smoothing angle, centre hole and normals. Every export
// starts it from the presets; Export checks the boxes against the ranges the dialog accepts.
#pragma once

#include "core/export/VrmlOptions.h"
#include "gui/settings/EditBoxes.h"

#include <QDialog>

class ColourSwatch;
class Prompt;
class QCheckBox;
class QGridLayout;

class CVrmlExportDlg : public QDialog {
    Q_OBJECT
public:
    CVrmlExportDlg(const VrmlOptions& presets, Prompt& prompt, QWidget* parent = nullptr);

    // What the user chose, after Export.
    const VrmlOptions& Options() const { return m_options; }
    SpinEdit* Box(std::string_view control) const { return m_boxes.Box(control); }

    void accept() override;

private:
    void AddColourRow(const char* label, const char* name, std::uint32_t VrmlOptions::*colour,
                      int row, QGridLayout* grid);

    VrmlOptions m_options;
    Prompt& m_prompt;
    EditBoxes<VrmlOptions> m_boxes;
    QCheckBox* m_flipNormals;
};
