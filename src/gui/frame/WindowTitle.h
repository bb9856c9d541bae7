// The main window's title, "<name> - VorlanEditor" as the document names itself, with the
// desktop's mark of a modified document: set when the window starts and again whenever the
// document's path or modified state changes.
#pragma once

#include "core/doc/DocumentObserver.h"

class CVorlanEditorDoc;
class QWidget;

class WindowTitle : public DocumentObserver {
public:
    WindowTitle(QWidget& window, const CVorlanEditorDoc& document);

    void OnDocumentChanged(const DocumentChange& change) override;

private:
    void Show();

    QWidget& m_window;
    const CVorlanEditorDoc& m_document;
};
