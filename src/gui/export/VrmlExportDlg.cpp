/*
 * Edits a private copy of the presets in two ways: a colour is written into it as soon as it is
 * chosen, while the numbers and the normals' check stay in their widgets until Export. accept()
 * then takes the numbers, and closes the dialog only if none is refused. After Cancel the copy may
 * hold changed colours, so Options() counts only once the dialog was accepted.
 */
#include "gui/export/VrmlExportDlg.h"

#include "gui/settings/ColourSwatch.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CVrmlExportDlg::CVrmlExportDlg(const VrmlOptions& presets, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_options(presets), m_prompt(prompt), m_boxes(VrmlBoxes(), this),
      m_flipNormals(new QCheckBox("Flip Normals", this)) {
    setWindowTitle("VRML Export Options");
    m_flipNormals->setObjectName("FlipNormals");
    m_flipNormals->setChecked(m_options.flipNormals);
    m_boxes.Load(m_options);

    auto* geometry = new QGroupBox("Object Geometry", this);
    auto* geometryForm = new QFormLayout(geometry);
    geometryForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The boxes already exist and are found by control name, so these strings must match the names
    // in VrmlBoxes().
    geometryForm->addRow("Sections Number  :", Box("VrmlSections"));
    geometryForm->addRow("Steps per spline segment :", Box("VrmlSteps"));
    geometryForm->addRow("Smoothing Angle :", Box("SmoothingAngle"));
    geometryForm->addRow("Center Hole Radius:", Box("HoleRadius"));
    geometryForm->addRow(m_flipNormals);

    auto* material = new QGroupBox("Material", this);
    auto* materialGrid = new QGridLayout(material);
    AddColourRow("Pigment (diffuse color)", "Pigment", &VrmlOptions::pigmentColour, 0,
                 materialGrid);
    AddColourRow("Emitting Color", "Emissive", &VrmlOptions::emissiveColour, 1, materialGrid);
    AddColourRow("Specular Color :", "Specular", &VrmlOptions::specularColour, 2, materialGrid);
    const int row = 3;
    materialGrid->addWidget(new QLabel("Shininess:", material), row, 0);
    // Spans the two columns that the colour rows use for swatch and button.
    materialGrid->addWidget(Box("Shininess"), row, 1, 1, 2);
    materialGrid->addWidget(new QLabel("Trasparency :", material), row + 1, 0);
    materialGrid->addWidget(Box("Transparency"), row + 1, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton("Export", QDialogButtonBox::AcceptRole);
    exportButton->setObjectName("Export");
    exportButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Leads to the override below, so the numbers are checked before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CVrmlExportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CVrmlExportDlg::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(geometry, 0, Qt::AlignTop);
    groups->addWidget(material, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

// The pointer to member says which colour of m_options the row edits, so one routine serves the
// three rows.
void CVrmlExportDlg::AddColourRow(const char* label, const char* name,
                                  std::uint32_t VrmlOptions::*colour, int row, QGridLayout* grid) {
    auto* swatch = new ColourSwatch(this);
    swatch->setObjectName(QString(name) + "Color");
    swatch->SetColour(m_options.*colour);
    auto* change = new QPushButton("Change...", this);
    change->setObjectName(QString(name) + "Change");
    // An auto-default button would take over Enter while it has the focus; without it Enter still
    // means Export.
    change->setAutoDefault(false);
    // The colour is read at the click, not when the row is made, so a second change starts from
    // the first one's result. An empty choice leaves it as it was.
    connect(change, &QPushButton::clicked, this, [this, swatch, colour] {
        if (const auto chosen = ChooseColour(this, m_options.*colour))
            m_options.*colour = *chosen;
        swatch->SetColour(m_options.*colour);
    });
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(swatch, row, 1);
    grid->addWidget(change, row, 2);
}

void CVrmlExportDlg::accept() {
    // On a refusal the dialog stays open with the user's entries, and flipNormals is not yet
    // taken.
    if (const auto refusal = m_boxes.Take(m_options)) {
        ShowRefusal(*refusal, m_prompt);
        return;
    }
    m_options.flipNormals = m_flipNormals->isChecked();
    QDialog::accept();
}
