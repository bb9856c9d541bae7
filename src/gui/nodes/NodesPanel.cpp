#include "gui/nodes/NodesPanel.h"

#include "core/doc/VorlanEditorDoc.h"
#include "gui/nodes/NodeTableModel.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

NodesPanel::NodesPanel(CVorlanEditorDoc& document, Prompt& prompt, QWidget* parent)
    : QDockWidget("Nodes", parent), m_document(document),
      m_model(new NodeTableModel(document, prompt, this)) {
    setObjectName("NodesPanel");
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    m_summary = new QLabel(body);
    layout->addWidget(m_summary);
    m_table = new QTableView(body);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setAlternatingRowColors(true);
    // Rows of one height need no measuring: ten thousand of them lay out at once.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_table, 1);
    setWidget(body);

    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NodesPanel::TakeSelectionSoon);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &NodesPanel::TakeSelectionSoon);
    m_table->installEventFilter(this);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && m_stale)
            Follow();
    });
}

// Delete is the editor's key for the selected nodes, also when they were chosen here.
bool NodesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        m_document.DeleteSelectedNodes();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void NodesPanel::OnDocumentChanged(const DocumentChange&) {
    if (isHidden()) {
        m_stale = true;
        return;
    }
    Follow();
}

void NodesPanel::Follow() {
    m_stale = false;
    m_showing = true;
    m_model->Refresh();
    const Curve& nodes = m_model->Nodes();
    m_summary->setText(
        QString("%1 nodes, %2").arg(nodes.points.size()).arg(nodes.closed ? "closed" : "open"));
    ShowSelection();
    m_showing = false;
}

// The selected nodes as runs of rows, so that a selection of thousands is a few ranges.
void NodesPanel::ShowSelection() {
    const auto& points = m_model->Nodes().points;
    QItemSelection selection;
    const int count = static_cast<int>(points.size());
    for (int row = 0; row < count;) {
        if (points[static_cast<std::size_t>(row)].mark == 0) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < count && points[static_cast<std::size_t>(row)].mark != 0)
            ++row;
        selection.select(m_model->index(first, 0), m_model->index(row - 1, 1));
    }
    QItemSelectionModel* model = m_table->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect);
    const int current = m_model->CurrentRow();
    // The column stays, so that a click on a y goes on to edit the y.
    const int column = std::max(model->currentIndex().column(), 0);
    model->setCurrentIndex(current >= 0 ? m_model->index(current, column) : QModelIndex(),
                           QItemSelectionModel::NoUpdate);
    if (current >= 0 && current != m_shownCurrent)
        m_table->scrollTo(m_model->index(current, 0));
    m_shownCurrent = current;
}

// A click changes the current row and the selection in turn: the document takes both at once,
// once the table has settled.
void NodesPanel::TakeSelectionSoon() {
    if (m_showing || m_takePending)
        return;
    m_takePending = true;
    QTimer::singleShot(0, this, &NodesPanel::TakeSelection);
}

void NodesPanel::TakeSelection() {
    m_takePending = false;
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    m_document.SelectRows(rows, current.isValid() ? current.row() : -1);
}
