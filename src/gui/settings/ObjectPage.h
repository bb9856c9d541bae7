// The "3D Object" page: the preview's curve steps, sections, extrusion height and object
// colour, and its culling and smooth-shading switches.
#pragma once

#include "gui/settings/SettingPage.h"

class QCheckBox;

class CObjectPage : public SettingPage {
    Q_OBJECT
public:
    explicit CObjectPage(QWidget* parent = nullptr);

protected:
    void LoadControls(const SheetValues& values) override;
    void StoreControls(SheetValues& values) const override;

private:
    ColourSwatch* m_object;
    QCheckBox* m_culling;
    QCheckBox* m_smooth;
};
