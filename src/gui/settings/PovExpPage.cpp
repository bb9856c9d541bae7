/*
 * Builds the export options, moves them between the controls and values.pov, and greys out those
 * that do not apply to the current choice. Two rules do the greying: one follows the primitive,
 * the other the coordinate mapping. Both run on a user's choice and again at the end of a load.
 * The edit boxes belong to the base class and are reached by name through Box().
 */
#include "gui/settings/PovExpPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CPovExpPage::CPovExpPage(QWidget* parent)
    : SettingPage(SheetPage::Pov, "POV Export", parent), m_primitive(new QComboBox(this)),
      m_conicSweep(new QCheckBox("Conical Sweep", this)), m_open(new QCheckBox("Open", this)),
      m_sturm(new QCheckBox("Sturm", this)),
      m_scene(new QCheckBox("Write a ready scene (NAME.pov beside NAME.inc)", this)) {
    m_primitive->setObjectName("PrimitiveType");
    m_primitive->addItems({"LATHE", "PRISM", "SOR"});
    m_conicSweep->setObjectName("ConicalSweep");
    m_open->setObjectName("Open");
    m_sturm->setObjectName("Sturm");
    m_scene->setObjectName("Scene");

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow("Primitive type", m_primitive);
    // Room for a name of a few dozen characters; longer ones scroll.
    Box("ObjectName")->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    form->addRow("Object Name", Box("ObjectName"));

    auto* coordinates = new QGroupBox("Coordinates Values", this);
    // The two radio buttons are made here and not in the initialiser list because they need the
    // group box as their parent.
    m_proportional = new QRadioButton("Proportional", coordinates);
    m_proportional->setObjectName("Proportional");
    m_normalize = new QRadioButton("Normalize", coordinates);
    m_normalize->setObjectName("Normalize");
    auto* mapping = new QButtonGroup(this);
    mapping->addButton(m_proportional, 0);
    mapping->addButton(m_normalize, 1);
    auto* grid = new QGridLayout(coordinates);
    grid->addWidget(m_proportional, 0, 0);
    grid->addWidget(Box("ProportionalFactor"), 0, 1);
    grid->addWidget(m_normalize, 1, 0);
    // The empty third column takes the spare width, which keeps the buttons and the factor box
    // together at the left.
    grid->setColumnStretch(2, 1);

    // A second form, since the height sits below the three check boxes while the first form sits
    // above them.
    auto* height = new QFormLayout;
    height->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    height->addRow("Extrusion Height", Box("PovExtrusionHeight"));

    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(m_conicSweep);
    page->addWidget(m_open);
    page->addWidget(m_sturm);
    page->addLayout(height);
    page->addWidget(coordinates);
    page->addWidget(m_scene);
    page->addStretch();

    setTabOrder(m_primitive, Box("ObjectName"));
    setTabOrder(Box("ObjectName"), m_conicSweep);
    setTabOrder(m_conicSweep, m_open);
    setTabOrder(m_open, m_sturm);
    setTabOrder(m_sturm, Box("PovExtrusionHeight"));
    setTabOrder(Box("PovExtrusionHeight"), m_proportional);
    setTabOrder(m_proportional, m_normalize);
    setTabOrder(m_normalize, Box("ProportionalFactor"));
    setTabOrder(Box("ProportionalFactor"), m_scene);

    // These signals come from the user's own choice only; setCurrentIndex and setChecked do not
    // send them. LoadControls therefore has to apply both rules itself.
    connect(m_primitive, &QComboBox::activated, this, &CPovExpPage::ApplyPrimitiveRule);
    connect(m_proportional, &QRadioButton::clicked, this, [this] { ApplyMappingRule(0); });
    connect(m_normalize, &QRadioButton::clicked, this, [this] { ApplyMappingRule(1); });
}

void CPovExpPage::LoadControls(const SheetValues& values) {
    m_primitive->setCurrentIndex(values.pov.primitive);
    m_conicSweep->setChecked(values.pov.conicSweep);
    m_open->setChecked(values.pov.open);
    m_sturm->setChecked(values.pov.sturm);
    m_scene->setChecked(values.pov.scene);
    ApplyPrimitiveRule(values.pov.primitive);
    // Every mapping but 0 is shown as Normalize: a value of -1 gives 1 here, and storing the page
    // untouched then writes 1 back.
    const int mapping = values.pov.mapping == 0 ? 0 : 1;
    (mapping == 0 ? m_proportional : m_normalize)->setChecked(true);
    ApplyMappingRule(mapping);
}

// A greyed-out control is stored like the others, so a tick set for one primitive survives a
// switch to another that does not use it.
void CPovExpPage::StoreControls(SheetValues& values) const {
    values.pov.primitive = m_primitive->currentIndex();
    values.pov.conicSweep = m_conicSweep->isChecked();
    values.pov.open = m_open->isChecked();
    values.pov.sturm = m_sturm->isChecked();
    values.pov.scene = m_scene->isChecked();
    // The -1 stands for neither button ticked, which does not occur once LoadControls has run, as
    // that ticks one of the two.
    values.pov.mapping = m_proportional->isChecked() ? 0 : (m_normalize->isChecked() ? 1 : -1);
}

// Takes the index in the primitive list, so 1 is PRISM. When the core has no entry for the index,
// the four controls stay enabled or disabled as they were. Only the enabled state changes, not the
// ticks or the text.
void CPovExpPage::ApplyPrimitiveRule(int primitive) {
    const auto enabling = PrimitiveEnabling(primitive);
    if (!enabling)
        return;
    Box("PovExtrusionHeight")->setEnabled(enabling->sweepHeight);
    m_sturm->setEnabled(enabling->sturm);
    m_open->setEnabled(enabling->open);
    m_conicSweep->setEnabled(enabling->conicSweep);
}

// Takes 0 for Proportional and 1 for Normalize, the same numbers that values.pov.mapping holds.
void CPovExpPage::ApplyMappingRule(int mappingIndex) {
    Box("ProportionalFactor")->setEnabled(FactorEnabled(mappingIndex));
}
