#include "gui/frame/WindowTitle.h"

#include "core/doc/VorlanEditorDoc.h"

#include <QString>
#include <QWidget>

WindowTitle::WindowTitle(QWidget& window, const CVorlanEditorDoc& document)
    : m_window(window), m_document(document) {
    Show();
}

void WindowTitle::OnDocumentChanged(const DocumentChange& change) {
    if (change.Has(DocumentPart::File))
        Show();
}

// "[*]" is where the window shows the desktop's mark of a modified document; Qt draws it as "*"
// while the window is marked modified and leaves it out otherwise.
void WindowTitle::Show() {
    m_window.setWindowTitle(QString::fromStdString(m_document.Title()) + "[*] - VorlanEditor");
    m_window.setWindowModified(m_document.IsModified());
}
