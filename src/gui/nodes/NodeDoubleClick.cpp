/*
 * Filters the editor viewport's events and answers a left double click on a node with the
 * coordinates dialog, then moves the node if the dialog is accepted. Other events take the normal
 * route to the editor.
 */
#include "gui/nodes/NodeDoubleClick.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Node.h"
#include "core/nodes/TypedCoordinates.h"
#include "core/tools/HitTests.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/nodes/NodeCoordinatesDialog.h"

#include <QMouseEvent>

NodeDoubleClick::NodeDoubleClick(CVorlanEditorView& editor, CVorlanEditorDoc& document,
                                 Prompt& prompt)
    : QObject(&editor), m_editor(editor), m_document(document), m_prompt(prompt) {
    // A scroll area receives its mouse events on the viewport, so a filter on the editor itself
    // would miss them.
    editor.viewport()->installEventFilter(this);
}

// The node is looked for where it is drawn, unsnapped, with the editor's tolerance.
bool NodeDoubleClick::eventFilter(QObject* watched, QEvent* event) {
    // A double click during a tool's capture is left to that tool.
    if (event->type() != QEvent::MouseButtonDblClick || m_editor.Tools().Captured())
        return QObject::eventFilter(watched, event);
    const auto* click = static_cast<QMouseEvent*>(event);
    const QPoint at = click->position().toPoint();
    const EditorViewport& viewport = m_editor.Viewport();
    if (click->button() != Qt::LeftButton ||
        !HitTestNode(m_document, viewport.ToCurve({at.x(), at.y()}), viewport.Tolerance()))
        return QObject::eventFilter(watched, event);
    // The node is read as the document's current one, not from the hit test's result, so the hit
    // node must be current by now.
    const int index = m_document.CurrentIndex();
    const CNode* node = m_document.Current();
    // The dialog counts from 1: index 0 of 5 nodes shows "Node 1 of 5".
    NodeCoordinatesDialog dialog({node->x, node->y}, index + 1, m_document.NodeCount(), m_prompt,
                                 &m_editor);
    if (dialog.exec() == QDialog::Accepted)
        MoveNodeTo(m_document, index, dialog.Position());
    // Consumed even after a cancel, so that the tools do not also take the click as a press.
    return true;
}
