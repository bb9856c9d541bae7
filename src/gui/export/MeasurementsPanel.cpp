#include "gui/export/MeasurementsPanel.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr const char* kRowNames[] = {"Height", "Largest diameter", "Volume", "Surface area"};

QString Figure(double value) {
    return QString::number(value, 'g', 6);
}

} // namespace

MeasurementsPanel::MeasurementsPanel(QWidget* parent) : QDockWidget("Measurements", parent) {
    setObjectName("MeasurementsPanel");
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->addWidget(new QLabel("<b>Exact</b>", body), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel("<b>Mesh</b>", body), 0, 2, Qt::AlignRight);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* label = new QLabel(column == 0 ? kRowNames[row] : "", body);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(label, row + 1, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            m_rows[row][column] = label;
        }
    m_note = new QLabel(body);
    m_note->setWordWrap(true);
    grid->addWidget(m_note, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnMinimumWidth(1, 80);
    grid->setColumnMinimumWidth(2, 80);
    setWidget(body);
}

void MeasurementsPanel::Show(const SolidMeasurement& measurement,
                             const MeshExportSettings& settings) {
    const bool measured = measurement.refusal.empty();
    const std::array<const SolidMeasures*, 2> columns{&measurement.exact, &measurement.mesh};
    for (int column = 0; column < 2; ++column) {
        const SolidMeasures& m = *columns[column];
        const double values[] = {m.height, m.diameter, m.volume, m.area};
        for (int row = 0; row < 4; ++row)
            m_rows[row][column + 1]->setText(measured ? Figure(values[row]) : "–");
    }
    if (!measured) {
        m_note->setText(QString::fromStdString(measurement.refusal).trimmed());
        return;
    }
    const bool lathe = settings.solid == MeshSolid::Lathe;
    m_note->setText(QString("%1 in scene units: %2 steps%3, %4 triangles.")
                        .arg(lathe ? "Lathe" : "Prism")
                        .arg(settings.steps)
                        .arg(lathe ? QString(", %1 sections").arg(settings.sections) : "")
                        .arg(measurement.triangles));
}

QStringList MeasurementsPanel::Texts() const {
    QStringList texts;
    for (const auto& row : m_rows)
        for (const QLabel* label : row)
            texts << label->text();
    texts << m_note->text();
    return texts;
}
