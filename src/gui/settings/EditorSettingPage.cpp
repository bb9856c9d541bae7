/*
 * Builds the sheet's editor page and moves its colours and check marks to and from the sheet's
 * values. The constructor places swatches and number boxes in one grid, the step counts in a
 * second and the check boxes below. LoadControls and StoreControls then mirror each other over the
 * same five fields; neither handles the number boxes.
 */
#include "gui/settings/EditorSettingPage.h"

#include "gui/settings/ColourSwatch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

CEditorSettingPage::CEditorSettingPage(QWidget* parent)
    : SettingPage(SheetPage::Editor, "Editor", parent), m_background(AddSwatch("BackgroundColor")),
      m_pen(AddSwatch("PenColor")), m_grid(AddSwatch("GridColor")),
      m_drawPolygon(new QCheckBox("Draw nodes polygon", this)),
      m_dragPreview(new QCheckBox("Show the solid while dragging", this)) {
    m_drawPolygon->setObjectName("DrawPolygon");
    m_dragPreview->setObjectName("DragPreview");
    auto* table = new QGridLayout;
    table->addWidget(new QLabel("Pen", this), 0, 1, Qt::AlignHCenter);
    table->addWidget(new QLabel("Grid", this), 0, 2, Qt::AlignHCenter);
    table->addWidget(new QLabel("Background", this), 0, 3, Qt::AlignHCenter);
    table->addWidget(new QLabel("Color", this), 1, 0);
    table->addWidget(m_pen, 1, 1);
    table->addWidget(m_grid, 1, 2);
    table->addWidget(m_background, 1, 3);
    table->addWidget(new QLabel("Size", this), 2, 0);
    table->addWidget(Box("PenSize"), 2, 1);
    table->addWidget(Box("GridSize"), 2, 2);
    // Columns 0 to 3 hold the controls; the empty column 4 takes the spare width, so the boxes are
    // not pulled apart.
    table->setColumnStretch(4, 1);

    auto* steps = new QGridLayout;
    int row = 0;
    for (const auto& [text, control] :
         {std::pair{"Curve steps", "EditorCurveSteps"}, std::pair{"Undo levels", "UndoLevels"}}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(Box(control));
        steps->addWidget(label, row, 0);
        // The row advances only here, after the label has used it: "Curve steps" and its box share
        // row 0, "Undo levels" row 1.
        steps->addWidget(Box(control), row++, 1);
    }
    steps->setColumnStretch(2, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(table);
    page->addSpacing(fontMetrics().height());
    page->addLayout(steps);
    page->addWidget(m_drawPolygon);
    page->addWidget(m_dragPreview);
    page->addStretch();

    // Each call links just two controls, so every pair starts where the last one ended. A control
    // added to the page needs its own link, or the chain no longer follows the layout.
    setTabOrder(Box("PenSize"), Box("GridSize"));
    setTabOrder(Box("GridSize"), Box("EditorCurveSteps"));
    setTabOrder(Box("EditorCurveSteps"), Box("UndoLevels"));
    setTabOrder(Box("UndoLevels"), m_drawPolygon);
    setTabOrder(m_drawPolygon, m_dragPreview);
}

void CEditorSettingPage::LoadControls(const SheetValues& values) {
    m_background->SetColour(values.editor.backgroundColour);
    m_pen->SetColour(values.editor.penColour);
    m_grid->SetColour(values.editor.gridColour);
    m_drawPolygon->setChecked(values.editor.drawPolygon);
    m_dragPreview->setChecked(values.editor.dragPreview);
}

// A setting added here must also be loaded in LoadControls, or the control's initial state would
// overwrite the stored value.
void CEditorSettingPage::StoreControls(SheetValues& values) const {
    values.editor.backgroundColour = m_background->Colour();
    values.editor.penColour = m_pen->Colour();
    values.editor.gridColour = m_grid->Colour();
    values.editor.drawPolygon = m_drawPolygon->isChecked();
    values.editor.dragPreview = m_dragPreview->isChecked();
}
