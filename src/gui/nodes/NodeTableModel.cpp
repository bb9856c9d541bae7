#include "gui/nodes/NodeTableModel.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/nodes/TypedCoordinates.h"
#include "core/platform/Prompt.h"

#include <QFont>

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
    m_nodes = std::move(nodes);
    m_current = current;
    if (m_nodes.points.empty())
        return false;
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    for (const int row : {before, current})
        if (row >= 0 && before != current)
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
    case Qt::FontRole:
        if (index.row() == m_current) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant NodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == 0 ? QString("X") : QString("Y");
    // Numbered from 1 as the status bar counts nodes; the current node is marked.
    return section == m_current ? QString("\u25B8 %1").arg(section + 1)
                                : QString::number(section + 1);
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
    m_prompt.Warn(refusal);
    return false;
}
