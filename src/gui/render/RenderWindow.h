// File > Render: the 3D pane's solid rendered by POV-Ray in the background, in a window of its
// own beside the editor. The scene goes into a temporary folder, POV-Ray runs there at the
// pane's size with its progress on the bar, and the picture shows once POV-Ray has written
// it (POV-Ray writes the PNG file whole at the end, so there is nothing to show before). An
// edit of the document meanwhile offers a new render.
#pragma once

#include "core/doc/DocumentObserver.h"
#include "core/render/PovrayProgress.h"

#include <QImage>
#include <QProcess>
#include <QWidget>
#include <cstdint>
#include <memory>

class CGLView;
class CVorlanEditorDoc;
class Prompt;
class QLabel;
class QProgressBar;
class QPushButton;
class QTemporaryDir;

class RenderWindow : public QWidget, public DocumentObserver {
    Q_OBJECT

public:
    RenderWindow(CVorlanEditorDoc& doc, CGLView& preview, Prompt& prompt, QWidget* parent);
    ~RenderWindow() override;

    // Renders what the pane shows now, ending a render under way first.
    void Render();
    // Ends the render at once: POV-Ray is killed and its folder removed.
    void Cancel();
    bool Rendering() const { return m_process != nullptr; }
    // The last picture POV-Ray finished; null before the first one.
    const QImage& Picture() const { return m_picture; }
    // The folder of the render under way; empty when none is.
    QString Folder() const;

    void OnDocumentChanged(const DocumentChange& change) override;

private:
    void ReadProgress();
    void Finish(int exitCode, QProcess::ExitStatus status);
    void FailToStart(QProcess::ProcessError error);
    void EndProcess();
    void ShowPicture();
    void SaveImage();
    void SetStatus(const QString& text);
    // The pane's picture size in pixels, its device pixel ratio included.
    QSize PaneSize() const;

    CVorlanEditorDoc& m_doc;
    CGLView& m_preview;
    Prompt& m_prompt;
    QLabel* m_view;
    QLabel* m_status;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QPushButton* m_again;
    QPushButton* m_save;
    QProcess* m_process = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
    PovrayProgress m_progress;
    std::uint64_t m_revision = 0;
    qreal m_pixelRatio = 1;
    QImage m_picture;
};
