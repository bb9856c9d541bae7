#include "gui/nodes/NodeTableModel.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/nodes/TypedCoordinates.h"
#include "core/platform/Prompt.h"

#include <QFont>
#include <QTimer>

namespace {

constexpr int kColumns = 2;

Axis AxisOf(const QModelIndex& index) {
    return index.column() == 0 ? Axis::X : Axis::Y;
}

} // namespace

NodeTableModel::NodeTableModel(CVorlanEditorDoc& document, Prompt& prompt, QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_prompt(prompt) {}

bool NodeTableModel::Refresh() {
    Curve nodes = m_document.CurveValue();
    const int current = m_document.CurrentIndex();
    const bool rowsChanged = nodes.points.size() != m_nodes.points.size();
    if (rowsChanged) {
        beginResetModel();
        m_nodes = std::move(nodes);
        m_current = current;
        endResetModel();
        return true;
    }
    const int before = m_current;
    // Only the rows whose numbers changed: an edit box open on another row, or on a row whose
    // selection or currency alone changed, keeps what is being typed in it. (The current row
    // is marked in its header, which no edit box follows.)
    int first = -1;
    int last = -1;
    for (std::size_t row = 0; row < nodes.points.size(); ++row) {
        const CurvePoint& was = m_nodes.points[row];
        const CurvePoint& now = nodes.points[row];
        const int r = static_cast<int>(row);
        if (was.x != now.x || was.y != now.y) {
            first = first < 0 ? r : first;
            last = r;
        }
    }
    m_nodes = std::move(nodes);
    m_current = current;
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, kColumns - 1));
    if (before != current)
        for (const int row : {before, current})
            if (row >= 0)
                emit headerDataChanged(Qt::Vertical, row, row);
    return false;
}

int NodeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_nodes.points.size());
}

int NodeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant NodeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const CurvePoint& node = m_nodes.points[static_cast<std::size_t>(index.row())];
    const int value = AxisOf(index) == Axis::X ? node.x : node.y;
    switch (role) {
    case Qt::DisplayRole:
        return value;
    case Qt::EditRole:
        // Text, so that the edit box takes anything and the document's rule judges it.
        return QString::number(value);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant NodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section == 0 ? "X" : "Y") : QVariant();
    // Numbered from 1 as the status bar counts nodes; the current node is marked.
    const bool current = section == m_current;
    switch (role) {
    case Qt::DisplayRole:
        return current ? QString("\u25B8 %1").arg(section + 1) : QString::number(section + 1);
    case Qt::FontRole:
        if (current) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags NodeTableModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool NodeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::string refusal =
        MoveNodeCoordinate(m_document, index.row(), AxisOf(index), value.toString().toStdString());
    if (refusal.empty())
        return true;
    // Said once the edit box has closed: a box shown while it commits takes its focus, and
    // the focus leaving it would commit the same text once more.
    QTimer::singleShot(0, this, [this, refusal] { m_prompt.Warn(refusal); });
    return false;
}
