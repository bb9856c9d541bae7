/*
 * Builds the controls for the preview's colours, lights and camera and moves them to and from
 * values.environment. Each light's place is a number from 0 to 7, the id of a radio button in that
 * light's own group; LightGrid hands out the ids, TickPosition turns a stored number into a tick,
 * and StoreControls reads the ticked id back. The start view is stored as its index in the combo
 * box.
 */
#include "gui/settings/PreviewPage.h"

#include "gui/settings/ColourSwatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// -1 leaves every button unticked.
void TickPosition(QButtonGroup* group, int index) {
    // An index without a button yields null and is passed over, so the group keeps the state it
    // had; the valid ids are 0 to 7.
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
}

} // namespace

CPreviewPage::CPreviewPage(QWidget* parent)
    : SettingPage(SheetPage::Environment, "3D Environment", parent),
      m_backLight(AddSwatch("BackLightColor")), m_frontLight(AddSwatch("FrontLightColor")),
      m_background(AddSwatch("PreviewBackgroundColor")), m_gridPlane(AddSwatch("GridPlaneColor")),
      m_startView(new QComboBox(this)), m_turntable(new QCheckBox("Turntable drag", this)) {
    auto* colours = new QGroupBox("Colors", this);
    auto* colourForm = new QFormLayout(colours);
    colourForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    colourForm->addRow("Front Light", m_frontLight);
    colourForm->addRow("Back Light", m_backLight);
    colourForm->addRow("Grid Plane", m_gridPlane);
    colourForm->addRow("Back Ground", m_background);

    auto* lights = new QGroupBox("Lights Position", this);
    auto* grids = new QHBoxLayout(lights);
    QLayout* front = nullptr;
    QLayout* back = nullptr;
    // LightGrid fills in the layout pointer as well as returning the group, so both calls must
    // come before the layouts are added to the row below.
    m_frontPosition = LightGrid("Front", "FrontLight", lights, front);
    m_backPosition = LightGrid("Back", "BackLight", lights, back);
    grids->addLayout(front);
    grids->addSpacing(fontMetrics().height());
    grids->addLayout(back);

    // In the order of StartView's values.
    m_startView->addItems({"End-on", "From the side"});
    m_startView->setObjectName("StartView");
    m_turntable->setObjectName("TurntableDrag");
    m_turntable->setToolTip("The left drag spins the solid about its axis; Shift turns it over");
    auto* view = new QGroupBox("View", this);
    auto* viewForm = new QFormLayout(view);
    viewForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    viewForm->addRow("Start View", m_startView);
    viewForm->addRow(m_turntable);

    auto* page = new QHBoxLayout(this);
    // Top alignment keeps the colour group at its own height when the right-hand column is taller.
    page->addWidget(colours, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(lights);
    right->addWidget(view);
    right->addStretch();
    page->addLayout(right);
    page->addStretch();
}

// Makes one light's ring of eight buttons around its label. The page owns the returned group; the
// layout handed back through the reference has no parent yet, and the caller must add it to one.
QButtonGroup* CPreviewPage::LightGrid(const char* label, const char* namePrefix, QGroupBox* group,
                                      QLayout*& layout) {
    auto* grid = new QGridLayout;
    // Both rings share one parent widget, and Qt makes sibling radio buttons exclude each other
    // unless they are in groups. A group for each ring lets the front and the back light keep a
    // tick each.
    auto* buttons = new QButtonGroup(this);
    int index = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // The centre uses up no index, so the ids run 0 to 2 along the top, 3 at the left, 4
            // at the right and 5 to 7 along the bottom. The bottom middle button, row 2 and column
            // 1, gets id 6 and for the front light the name FrontLight6.
            if (row == 1 && column == 1) {
                grid->addWidget(new QLabel(label, group), row, column, Qt::AlignCenter);
                continue;
            }
            auto* button = new QRadioButton(group);
            button->setObjectName(QString("%1%2").arg(namePrefix).arg(index));
            buttons->addButton(button, index++);
            grid->addWidget(button, row, column, Qt::AlignCenter);
        }
    layout = grid;
    return buttons;
}

void CPreviewPage::LoadControls(const SheetValues& values) {
    m_backLight->SetColour(values.environment.backLight);
    m_frontLight->SetColour(values.environment.frontLight);
    m_background->SetColour(values.environment.background);
    m_gridPlane->SetColour(values.environment.gridPlane);
    TickPosition(m_frontPosition, values.environment.frontLightPosition);
    TickPosition(m_backPosition, values.environment.backLightPosition);
    m_startView->setCurrentIndex(values.environment.startView);
    m_turntable->setChecked(values.environment.turntableDrag);
}

void CPreviewPage::StoreControls(SheetValues& values) const {
    values.environment.backLight = m_backLight->Colour();
    values.environment.frontLight = m_frontLight->Colour();
    values.environment.background = m_background->Colour();
    values.environment.gridPlane = m_gridPlane->Colour();
    // checkedId gives -1 when no button is ticked, the same value that TickPosition leaves
    // unticked, so an unset place comes back unchanged.
    values.environment.frontLightPosition = m_frontPosition->checkedId();
    values.environment.backLightPosition = m_backPosition->checkedId();
    values.environment.startView = m_startView->currentIndex();
    values.environment.turntableDrag = m_turntable->isChecked();
}
