/*
 * Lists several objects and lets the user pick one by name. The caller runs the dialog modally
 * and, once it is accepted, reads Chosen, which looks at the list's current row. The Import button
 * and a double click both end in accept.
 */
#include "gui/import/ObjectChoiceDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

ObjectChoiceDialog::ObjectChoiceDialog(const QString& source, const QStringList& names,
                                       const QStringList& descriptions, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)) {
    setWindowTitle("Import");
    auto* label = new QLabel(
        QString("%1 holds %2 objects. Choose the one to import:").arg(source).arg(names.size()),
        this);
    label->setWordWrap(true);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({"Name", "Object"});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    // Constructing an item with the list as parent appends it and gives the list ownership. A
    // missing description becomes an empty cell, because value() tolerates an index past the end.
    for (qsizetype i = 0; i < names.size(); ++i)
        new QTreeWidgetItem(m_list, {names[i], descriptions.value(i)});
    // With a row current from the start, Import works without a click and takes the first object.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    // Measured after the rows are added, since the widths come from their contents.
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    // Wide enough for every name and description, so that none is cut off.
    const int spacing = m_list->header()->sectionSize(0) + m_list->header()->sectionSize(1) +
                        2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    // Columns of 120 and 200, a frame of 1 and a scroll bar of 16 give 120 + 200 + 2 + 16 = 338
    // pixels.
    m_list->setMinimumWidth(spacing);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the caption changes; the button keeps its accept role and still triggers accepted.
    buttons->button(QDialogButtonBox::Ok)->setText("Import");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click is the choice and the button at once.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

// Empty when no row is current, which ImportDialogs::ChooseObject treats as a cancel.
QString ObjectChoiceDialog::Chosen() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item == nullptr ? QString() : item->text(0);
}
