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

void WindowTitle::Show() {
    m_window.setWindowTitle(QString::fromStdString(m_document.WindowTitle()));
}
