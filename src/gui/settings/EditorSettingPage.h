// The "Editor" page: the editor's pen, grid and background colours, pen and grid size, the
// curve steps it draws with, how many changes Undo goes back over and the nodes-polygon switch.
#pragma once

#include "gui/settings/SettingPage.h"

class QCheckBox;

class CEditorSettingPage : public SettingPage {
    Q_OBJECT
public:
    explicit CEditorSettingPage(QWidget* parent = nullptr);

protected:
    void LoadControls(const SheetValues& values) override;
    void StoreControls(SheetValues& values) const override;

private:
    ColourSwatch* m_background;
    ColourSwatch* m_pen;
    ColourSwatch* m_grid;
    QCheckBox* m_drawPolygon;
    QCheckBox* m_dragPreview;
};
