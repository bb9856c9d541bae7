/*
 * Carries out the load and store sequence that the settings pages share, and opens the colour
 * dialog for their swatches. The edit boxes are built before a derived constructor's own members,
 * so a page can call Box() and AddSwatch() while it is being constructed.
 */
#include "gui/settings/SettingPage.h"

#include "gui/settings/ColourSwatch.h"

#include <QMouseEvent>

SettingPage::SettingPage(SheetPage page, const QString& caption, QWidget* parent)
    : QWidget(parent), m_page(page), m_boxes(SheetBoxes(page), this) {
    setWindowTitle(caption);
}

void SettingPage::Load(const SheetValues& values) {
    m_boxes.Load(values);
    LoadControls(values);
    m_loaded = true;
}

std::optional<BoxRefusal> SettingPage::Store(SheetValues& values) const {
    if (auto refusal = m_boxes.Take(values))
        return refusal;
    // Reached only once the boxes have accepted their texts, so a refusal leaves the page's other
    // controls unstored.
    StoreControls(values);
    return std::nullopt;
}

ColourSwatch* SettingPage::AddSwatch(const char* name) {
    auto* swatch = new ColourSwatch(this);
    swatch->setObjectName(name);
    m_swatches.push_back(swatch);
    return swatch;
}

void SettingPage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint global = event->globalPosition().toPoint();
        for (ColourSwatch* swatch : m_swatches) {
            // Swatches may sit inside group boxes, so both sides are compared in screen
            // coordinates.
            const QRect onScreen(swatch->mapToGlobal(QPoint(0, 0)), swatch->size());
            if (!swatch->isVisible() || !onScreen.contains(global))
                continue;
            if (const auto chosen = ChooseColour(this, swatch->Colour()))
                swatch->SetColour(*chosen);
        }
        update();
    }
    QWidget::mouseReleaseEvent(event);
}
