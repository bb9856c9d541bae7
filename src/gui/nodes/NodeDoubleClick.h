// A double click on a node in the editor opens the node's coordinates dialog; what it takes
// moves the node as one undo step. A double click beside every node goes on to the tools as
// the press it also is.
#pragma once

#include <QObject>

class CVorlanEditorDoc;
class CVorlanEditorView;
class Prompt;

class NodeDoubleClick : public QObject {
    Q_OBJECT
public:
    NodeDoubleClick(CVorlanEditorView& editor, CVorlanEditorDoc& document, Prompt& prompt);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVorlanEditorView& m_editor;
    CVorlanEditorDoc& m_document;
    Prompt& m_prompt;
};
