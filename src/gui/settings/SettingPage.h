// What the four pages of the settings sheet share: their edit boxes from the core's table,
// loading their values when first shown, checking and storing them, and the colour swatches
// that open the colour dialog when the mouse button is released over them.
#pragma once

#include "core/sheet/SheetRules.h"
#include "gui/settings/EditBoxes.h"

#include <QWidget>
#include <functional>
#include <vector>

class ColourSwatch;

class SettingPage : public QWidget {
    Q_OBJECT
public:
    SettingPage(SheetPage page, const QString& caption, QWidget* parent = nullptr);

    SheetPage Page() const { return m_page; }
    bool Loaded() const { return m_loaded; }
    void Load(const SheetValues& values);
    // Checks every box; stores the page's values only when all of them are accepted.
    std::optional<BoxRefusal> Store(SheetValues& values) const;

    SpinEdit* Box(std::string_view control) const { return m_boxes.Box(control); }
    // In the order a release is tested against them.
    const std::vector<ColourSwatch*>& Swatches() const { return m_swatches; }

protected:
    virtual void LoadControls(const SheetValues& values) = 0;
    virtual void StoreControls(SheetValues& values) const = 0;
    ColourSwatch* AddSwatch(const char* name);
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SheetPage m_page;
    EditBoxes<SheetValues> m_boxes;
    std::vector<ColourSwatch*> m_swatches;
    bool m_loaded = false;
};
