/*
 * Builds a table of labels once, in the constructor, and afterwards changes only their text,
 * visibility and enabled state. Show fills it with the rows that fit the solid, or with dashes and
 * the refusal as the note. ShowMeasuring keeps the old figures but greys them, and the next Show
 * enables them again. The labels are the only record of what is shown, so Texts reads them back.
 */
#include "gui/export/MeasurementsPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

// Six significant digits, and every digit of a large figure rather than an exponent: a
// vase's volume in cubic millimetres runs to millions.
QString Figure(double value) {
    // Counts the digits before the decimal point: 1234567.8 has a logarithm of about 6.09, so
    // whole is 7 and the result is "1234568" instead of "1.23457e+06". For 0.05 it is -1, and the
    // six digits apply. Zero is set apart because its logarithm is minus infinity, which cannot be
    // cast to int.
    const int whole =
        value == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    return QString::number(value, 'g', std::max(6, whole));
}

struct Row {
    const char* name; // nullptr: the solid has no such row
    double exact;
    double mesh;
};

// A lathe is as wide as it is deep, a prism not: each gets the rows its shape has.
std::array<Row, 5> RowsOf(const SolidMeasurement& m, Solid solid) {
    const Row height{"Height (mm)", m.exact.height, m.mesh.height};
    const Row volume{"Volume (mm³)", m.exact.volume, m.mesh.volume};
    const Row area{"Surface area (mm²)", m.exact.area, m.mesh.area};
    // A lathe needs one row fewer than a prism, so an empty Row fills the fifth place, and its
    // null name makes Show hide those labels.
    if (solid == Solid::Lathe)
        return {height, Row{"Largest diameter (mm)", m.exact.diameter, m.mesh.diameter}, volume,
                area, Row{}};
    return {height, Row{"Width (mm)", m.exactFootprint.width, m.meshFootprint.width},
            Row{"Depth (mm)", m.exactFootprint.depth, m.meshFootprint.depth}, volume, area};
}

// Words the size by the setting that fixed it: a lathe sized by a width of 80 gives "sized to 80
// mm across", a prism "sized to 80 mm wide".
QString SizeNote(const MeshExportSettings& settings) {
    switch (settings.sizeBy) {
    case MeshSizeBy::Height:
        return QString("sized to %1 mm tall").arg(Figure(settings.heightMm));
    case MeshSizeBy::Width:
        return QString("sized to %1 mm %2")
            .arg(Figure(settings.widthMm))
            .arg(settings.solid == Solid::Lathe ? "across" : "wide");
    case MeshSizeBy::Scale:
        break;
    }
    return QString("at %1 mm per unit").arg(Figure(settings.scale));
}

} // namespace

MeasurementsPanel::MeasurementsPanel(QWidget* parent) : QDockWidget("Measurements", parent) {
    // QMainWindow saves and restores a dock widget's place under its object name; with another
    // name, a saved layout would no longer find this panel.
    setObjectName("MeasurementsPanel");
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->addWidget(new QLabel("<b>Exact</b>", body), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel("<b>Mesh</b>", body), 0, 2, Qt::AlignRight);
    // Grid row 0 holds the headings, so the figures take rows 1 to 5, the note row 6, and the
    // stretch in row 7 takes up spare height.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* label = new QLabel(body);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(label, row + 1, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            m_rows[row][column] = label;
        }
    m_note = new QLabel(body);
    m_note->setWordWrap(true);
    grid->addWidget(m_note, kRows + 1, 0, 1, 3);
    grid->setRowStretch(kRows + 2, 1);
    grid->setColumnMinimumWidth(1, 80);
    grid->setColumnMinimumWidth(2, 80);
    setWidget(body);
}

void MeasurementsPanel::Show(const SolidMeasurement& measurement,
                             const MeshExportSettings& settings) {
    const bool measured = measurement.refusal.empty();
    // Needed for a refusal too: the dashes are the current answer and must not stay greyed from
    // ShowMeasuring.
    SetFiguresCurrent(true);
    const std::array<Row, kRows> rows = RowsOf(measurement, settings.solid);
    for (int row = 0; row < kRows; ++row) {
        const Row& r = rows[row];
        // A null name becomes an empty string, by which Texts later leaves the row out.
        const std::array<QString, 3> texts{r.name, measured ? Figure(r.exact) : "–",
                                           measured ? Figure(r.mesh) : "–"};
        for (int column = 0; column < 3; ++column) {
            m_rows[row][column]->setText(texts[column]);
            // Set both ways each time, since going from a lathe to a prism must bring the fifth
            // row back.
            m_rows[row][column]->setVisible(r.name != nullptr);
        }
    }
    if (!measured) {
        m_note->setText(QString::fromStdString(measurement.refusal).trimmed());
        return;
    }
    const bool lathe = settings.solid == Solid::Lathe;
    m_note->setText(QString("%1 as the mesh export writes it, %2: %3 steps%4, %5 triangles.")
                        .arg(lathe ? "Lathe" : "Prism")
                        .arg(SizeNote(settings))
                        .arg(settings.steps)
                        .arg(lathe ? QString(", %1 sections").arg(settings.sections) : "")
                        .arg(measurement.triangles));
}

void MeasurementsPanel::ShowMeasuring() {
    SetFiguresCurrent(false);
    m_note->setText("Measuring...");
}

void MeasurementsPanel::SetFiguresCurrent(bool current) {
    for (const auto& row : m_rows)
        for (QLabel* label : row)
            label->setEnabled(current);
}

QStringList MeasurementsPanel::Texts() const {
    QStringList texts;
    // Tests the text and not isVisible, which is false for every label while the panel itself is
    // hidden. Before the first Show only the note is returned.
    for (const auto& row : m_rows)
        if (!row[0]->text().isEmpty())
            for (const QLabel* label : row)
                texts << label->text();
    texts << m_note->text();
    return texts;
}
