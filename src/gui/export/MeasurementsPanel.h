// View > Measurements: a small panel with the solid's height, its largest diameter (a prism's
// width and depth), volume and surface area in millimetres, at the size the mesh export
// writes, exact and as the mesh would be; refreshed after every change.
#pragma once

#include "core/export/MeshExport.h"

#include <QDockWidget>
#include <array>

class QLabel;

class MeasurementsPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit MeasurementsPanel(QWidget* parent);

    // Shows the measurement, or why there is none, in the words for the settings' solid.
    void Show(const SolidMeasurement& measurement, const MeshExportSettings& settings);
    // The figures shown are of an earlier curve: they are greyed until the next Show.
    void ShowMeasuring();

    // The figures as shown, row by row: name, exact, mesh; then the note below them.
    QStringList Texts() const;

private:
    void SetFiguresCurrent(bool current);

    static constexpr int kRows = 5;
    std::array<std::array<QLabel*, 3>, kRows> m_rows{};
    QLabel* m_note;
};
