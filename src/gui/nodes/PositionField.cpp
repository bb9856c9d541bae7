/*
 * A line edit that doubles as a message label. Incoming messages are stored each time but shown
 * only while the box lacks the focus, so they do not overwrite typing. Enter hands the text to
 * MoveCurrentNodeTo: a refusal is shown and the text selected for another try, while a success
 * stores the node's coordinates as the message and sends the focus to the editor.
 */
#include "gui/nodes/PositionField.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Node.h"
#include "core/nodes/TypedCoordinates.h"
#include "core/platform/Prompt.h"

#include <QKeyEvent>

PositionField::PositionField(const QString& message, CVorlanEditorDoc& document, Prompt& prompt,
                             QWidget& editor, QWidget* parent)
    : QLineEdit(message, parent), m_document(document), m_prompt(prompt), m_editor(editor),
      m_message(message) {
    setObjectName("PositionField");
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setToolTip("Type a position, such as \"120, 340\", and press Enter to move the current node "
               "there");
    LookTyped(false);
    connect(this, &QLineEdit::returnPressed, this, &PositionField::MoveCurrentNode);
}

void PositionField::ShowMessage(const QString& text) {
    m_message = text;
    if (!hasFocus())
        setText(text);
}

// Unfocused it looks like the label it replaces; focused, like the edit box it is.
void PositionField::LookTyped(bool typing) {
    // Starting from the parent's palette undoes the Base colour an earlier call changed, so the
    // edit box look comes back.
    QPalette look = parentWidget() ? parentWidget()->palette() : palette();
    if (!typing)
        look.setColor(QPalette::Base, look.color(QPalette::Window));
    setPalette(look);
    setFrame(typing);
}

void PositionField::focusInEvent(QFocusEvent* event) {
    LookTyped(true);
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a popup keeps the cursor and selection where the user
    // left them.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

// A message box about the typed text takes the focus for a while: the text stays to be mended.
void PositionField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    LookTyped(false);
    setText(m_message);
}

void PositionField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        m_editor.setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PositionField::MoveCurrentNode() {
    const std::string refusal = MoveCurrentNodeTo(m_document, text().toStdString());
    if (!refusal.empty()) {
        m_prompt.Warn(refusal);
        selectAll();
        return;
    }
    const CNode* node = m_document.Current();
    // Stored before the focus moves, because focusOutEvent shows m_message again. A node at 120,
    // 340 gives "X:120 ; Y:340".
    m_message = QString("X:%1 ; Y:%2").arg(node->x).arg(node->y);
    setText(m_message);
    m_editor.setFocus(Qt::OtherFocusReason);
}
