// The "POV Export" page: the primitive, the object name, the sweep and solver options, the
// sweep height and the coordinate mapping of the POV-Ray export.
#pragma once

#include "gui/settings/SettingPage.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class CPovExpPage : public SettingPage {
    Q_OBJECT
public:
    explicit CPovExpPage(QWidget* parent = nullptr);

protected:
    void LoadControls(const SheetValues& values) override;
    void StoreControls(SheetValues& values) const override;

private:
    void ApplyPrimitiveRule(int primitive);
    void ApplyMappingRule(int mappingIndex);

    QComboBox* m_primitive;
    QCheckBox* m_conicSweep;
    QCheckBox* m_open;
    QCheckBox* m_sturm;
    QCheckBox* m_scene;
    QRadioButton* m_proportional;
    QRadioButton* m_normalize;
};
