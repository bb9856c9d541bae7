// The "3D Environment" page: the preview's background, grid-plane and light colours, and the
// two lights' places, each a 3 x 3 grid of radio buttons whose centre holds its label; and
// the camera's start view and drag.
#pragma once

#include "gui/settings/SettingPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;

class CPreviewPage : public SettingPage {
    Q_OBJECT
public:
    explicit CPreviewPage(QWidget* parent = nullptr);

protected:
    void LoadControls(const SheetValues& values) override;
    void StoreControls(SheetValues& values) const override;

private:
    QButtonGroup* LightGrid(const char* label, const char* namePrefix, QGroupBox* group,
                            QLayout*& layout);

    ColourSwatch* m_backLight;
    ColourSwatch* m_frontLight;
    ColourSwatch* m_background;
    ColourSwatch* m_gridPlane;
    QButtonGroup* m_frontPosition = nullptr;
    QButtonGroup* m_backPosition = nullptr;
    QComboBox* m_startView;
    QCheckBox* m_turntable;
};
