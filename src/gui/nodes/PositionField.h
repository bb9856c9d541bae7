// The status bar's first pane: it shows the editor's messages and the mouse position as
// before, and takes a typed position, "x, y", which Enter moves the current node to. While
// the user types there, the editor's messages wait.
#pragma once

#include <QLineEdit>

class CVorlanEditorDoc;
class Prompt;

class PositionField : public QLineEdit {
    Q_OBJECT
public:
    // A refused position's message goes through `prompt`; once a position is taken, or given
    // up with Escape, the focus goes back to `editor`.
    PositionField(const QString& message, CVorlanEditorDoc& document, Prompt& prompt,
                  QWidget& editor, QWidget* parent);

    // The editor's messages and mouse positions.
    void ShowMessage(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveCurrentNode();
    void LookTyped(bool typing);

    CVorlanEditorDoc& m_document;
    Prompt& m_prompt;
    QWidget& m_editor;
    QString m_message;
};
