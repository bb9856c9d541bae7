// The Nodes panel's table: one row per node in chain order, its x and y in two columns that
// take typed values through the document's typed moves. It keeps a copy of the curve, read
// again after each change, so that a table of thousands of rows costs one copy per change
// and nothing per cell.
#pragma once

#include "core/model/Curve.h"

#include <QAbstractTableModel>

class CVorlanEditorDoc;
class Prompt;

class NodeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A refused value's message goes through `prompt`.
    NodeTableModel(CVorlanEditorDoc& document, Prompt& prompt, QObject* parent);

    // Reads the document's nodes and current node again; true when rows came or went, which
    // resets the table.
    bool Refresh();
    const Curve& Nodes() const { return m_nodes; }
    // -1 without a current node.
    int CurrentRow() const { return m_current; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    CVorlanEditorDoc& m_document;
    Prompt& m_prompt;
    Curve m_nodes;
    int m_current = -1;
};
