/*
 * Builds the settings of the previewed solid and moves its colour and two switches between the
 * controls and values.object. The constructor arranges the edit boxes, which the base class has
 * already created, around its own swatch and check boxes. SettingPage handles the box texts itself
 * before it calls LoadControls or StoreControls, so neither of them touches a box here.
 */
#include "gui/settings/ObjectPage.h"

#include "gui/settings/ColourSwatch.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

CObjectPage::CObjectPage(QWidget* parent)
    : SettingPage(SheetPage::Object, "3D Object", parent), m_object(AddSwatch("ObjectColor")),
      m_culling(new QCheckBox("Back-Face Culling", this)),
      m_smooth(new QCheckBox("Smooth Shading", this)) {
    m_culling->setObjectName("Culling");
    m_smooth->setObjectName("SmoothShading");
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow("Curve steps", Box("ObjectCurveSteps"));
    form->addRow("Color", m_object);
    form->addRow("Sections", Box("Sections"));
    form->addRow("Extrusion Height", Box("ObjectExtrusionHeight"));
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(m_culling);
    page->addWidget(m_smooth);
    page->addStretch();

    // Each call puts its second widget right after its first, so the pairs must run in page order
    // to form one chain.
    setTabOrder(Box("ObjectCurveSteps"), Box("Sections"));
    setTabOrder(Box("Sections"), Box("ObjectExtrusionHeight"));
    setTabOrder(Box("ObjectExtrusionHeight"), m_culling);
    setTabOrder(m_culling, m_smooth);
}

void CObjectPage::LoadControls(const SheetValues& values) {
    m_object->SetColour(values.object.objectColour);
    m_culling->setChecked(values.object.culling);
    m_smooth->setChecked(values.object.smooth);
}

void CObjectPage::StoreControls(SheetValues& values) const {
    values.object.objectColour = m_object->Colour();
    values.object.culling = m_culling->isChecked();
    values.object.smooth = m_smooth->isChecked();
}
