/*
 * Shows the editor's keys as two framed tables, a heading and a body, above an OK button. Both
 * come from KeyTable, which makes a grid of key, line and function for the rows it is given. The
 * tables are separate grids, so their columns line up only through the widths KeyTable sets.
 */
#include "gui/help/KeyboardHelpDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct KeyRow {
    const char* key;
    const char* function;
};

constexpr KeyRow kHeading = {"Key", "Function"};
constexpr KeyRow kKeys[] = {
    {"CANC", "Deletes the currently selected nodes."},
    {"TAB", "Selects the next node circularly."},
};

// A sunken frame holding rows of a key, a vertical line and its function.
QFrame* KeyTable(std::initializer_list<KeyRow> rows, QWidget* parent) {
    // The parent owns the frame, and the frame owns the line and the labels, so nothing needs
    // deleting here.
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(10);
    auto* line = new QFrame(frame);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    const int count = static_cast<int>(rows.size());
    // The line runs through the empty stretch row too, down to the frame's bottom.
    grid->addWidget(line, 0, 1, count + 1, 1);
    // The row after the last one takes the spare height: with two keys these are rows 0 and 1, and
    // row 2 stretches, which keeps the keys at the top.
    grid->setRowStretch(count, 1);
    int row = 0;
    for (const KeyRow& r : rows) {
        auto* key = new QLabel(r.key, frame);
        key->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Gives the key column the same width in both tables as long as no key text needs more
        // than 70 pixels.
        key->setMinimumWidth(70);
        grid->addWidget(key, row, 0);
        grid->addWidget(new QLabel(r.function, frame), row, 2);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    return frame;
}

} // namespace

CKeyboardHelpDlg::CKeyboardHelpDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Keyboard Reference");
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(KeyTable({kHeading}, this));
    // The rows are named one by one because an initializer_list can't be made from an array; a key
    // added to kKeys shows up only when it is listed here too.
    QFrame* body = KeyTable({kKeys[0], kKeys[1]}, this);
    // More than two rows need, so the body keeps some empty space below them.
    body->setMinimumHeight(120);
    layout->addWidget(body);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
