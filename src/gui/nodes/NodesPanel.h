// View > Nodes: the curve's nodes in a table docked beside the editor, their coordinates
// typed in place. The table's selection is the document's: a click, Shift or Ctrl there
// selects nodes (two or more make a group, as the rubber band's do) and makes the clicked one
// current, and every change of the document, undo included, shows here.
#pragma once

#include "core/doc/DocumentObserver.h"

#include <QDockWidget>

class CVorlanEditorDoc;
class NodeTableModel;
class Prompt;
class QLabel;
class QTableView;

class NodesPanel : public QDockWidget, public DocumentObserver {
    Q_OBJECT
public:
    NodesPanel(CVorlanEditorDoc& document, Prompt& prompt, QWidget* parent);

    void OnDocumentChanged(const DocumentChange& change) override;

    QTableView* Table() const { return m_table; }
    NodeTableModel* Model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    void ShowSelection();
    void TakeSelectionSoon();
    void TakeSelection();

    CVorlanEditorDoc& m_document;
    NodeTableModel* m_model;
    QTableView* m_table;
    QLabel* m_summary;
    // While the table shows the document's selection, its signals are not the user's.
    bool m_showing = false;
    bool m_takePending = false;
    // A hidden panel reads the document when it is shown again.
    bool m_stale = true;
    int m_shownCurrent = -1;
};
