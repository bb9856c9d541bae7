// View > Measurements: a small panel with the solid's height, largest diameter, volume and
// surface area, exact and as the mesh export would write it, refreshed after every change.
#pragma once

#include "core/export/MeshExport.h"

#include <QDockWidget>
#include <array>

class QLabel;

class MeasurementsPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit MeasurementsPanel(QWidget* parent);

    // Shows the measurement, or why there is none.
    void Show(const SolidMeasurement& measurement, const MeshExportSettings& settings);

    // The figures as shown, row by row: name, exact, mesh; then the note below them.
    QStringList Texts() const;

private:
    std::array<std::array<QLabel*, 3>, 4> m_rows{};
    QLabel* m_note;
};
