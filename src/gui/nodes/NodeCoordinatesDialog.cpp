/*
 * Edits one node's x and y as text and closes with acceptance only when ReadCoordinate takes both.
 * The dialog never touches the document: the caller reads Position after acceptance and makes the
 * move itself.
 */
#include "gui/nodes/NodeCoordinatesDialog.h"

#include "core/nodes/TypedCoordinates.h"
#include "core/platform/Prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

NodeCoordinatesDialog::NodeCoordinatesDialog(Point position, int number, int count, Prompt& prompt,
                                             QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_x(new QLineEdit(QString::number(position.x), this)),
      m_y(new QLineEdit(QString::number(position.y), this)), m_position(position) {
    setWindowTitle("Node Coordinates");
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QString("Node %1 of %2").arg(number).arg(count), this));
    form->addRow("&X:", m_x);
    form->addRow("&Y:", m_y);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // accept is virtual, so this connection reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_x->selectAll();
}

// Checks x, then y, and stops at the first refusal with that box focused and selected for
// retyping. If x passes as 12 and y is refused, m_position already holds 12 beside the old y, so
// Position is meaningful only after acceptance.
void NodeCoordinatesDialog::accept() {
    for (const auto& [box, axis] : {std::pair{m_x, Axis::X}, {m_y, Axis::Y}}) {
        const Typed<std::int32_t> typed = ReadCoordinate(box->text().toStdString(), axis);
        if (!typed.value) {
            m_prompt.Warn(typed.refusal);
            box->setFocus();
            box->selectAll();
            return;
        }
        (axis == Axis::X ? m_position.x : m_position.y) = *typed.value;
    }
    QDialog::accept();
}
