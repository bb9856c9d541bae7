/*
 * Runs POV-Ray as a child process and shows the picture it leaves behind. Render writes the scene
 * into a fresh temporary folder, starts the process and returns; from then on signals drive the
 * window, with ReadProgress feeding the bar and Finish or FailToStart closing the run. m_process
 * and m_folder belong together: Render sets both and EndProcess clears both, so a set m_process
 * means a render is under way. m_picture outlives the run and stays available for saving.
 */
#include "gui/render/RenderWindow.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/export/ExportFile.h"
#include "core/platform/Prompt.h"
#include "core/render/PaneRender.h"
#include "core/render/PovrayCommand.h"
#include "core/render/PreviewStyle.h"
#include "gui/preview/GLView.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QOpenGLWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QStringList ToQt(const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& value : values)
        list << QString::fromStdString(value);
    return list;
}

bool WriteInto(const QTemporaryDir& folder, const char* name, const std::string& text,
               Prompt& prompt) {
    return WriteExportFile(folder.filePath(name).toStdString(), text, prompt);
}

} // namespace

RenderWindow::RenderWindow(CVorlanEditorDoc& doc, CGLView& preview, Prompt& prompt, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_preview(preview), m_prompt(prompt),
      m_view(new QLabel(this)), m_status(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton("Cancel", this)), m_again(new QPushButton("Render Again", this)),
      m_save(new QPushButton("Save Image...", this)) {
    setWindowTitle("Render");
    setObjectName("RenderWindow");
    m_view->setObjectName("Picture");
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setMinimumSize(64, 48);
    m_status->setObjectName("Status");
    m_status->setWordWrap(true);
    m_bar->setObjectName("Progress");
    m_bar->setRange(0, 100);
    m_cancel->setObjectName("Cancel");
    m_again->setObjectName("RenderAgain");
    m_save->setObjectName("SaveImage");
    m_save->setEnabled(false);
    m_again->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_bar, 1);
    buttons->addWidget(m_again);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &RenderWindow::Cancel);
    connect(m_again, &QPushButton::clicked, this, &RenderWindow::Render);
    connect(m_save, &QPushButton::clicked, this, &RenderWindow::SaveImage);
    // Registered last, once the widgets that OnDocumentChanged touches exist.
    m_doc.AddObserver(*this);
}

// The body may still use m_cancel through EndProcess, because the child widgets are deleted later,
// in the QWidget destructor.
RenderWindow::~RenderWindow() {
    m_doc.RemoveObserver(*this);
    EndProcess();
}

// Measures the GL canvas if there is one, else the pane itself. A pane of 400 x 300 at a ratio of
// 1.5 gives 600 x 450 pixels; a collapsed pane still gives at least 1 x 1.
QSize RenderWindow::PaneSize() const {
    const QWidget* pane = m_preview.Canvas() != nullptr
                              ? static_cast<const QWidget*>(m_preview.Canvas())
                              : static_cast<const QWidget*>(&m_preview);
    const qreal ratio = pane->devicePixelRatioF();
    return (QSizeF(pane->size()) * ratio).toSize().expandedTo({1, 1});
}

QString RenderWindow::Folder() const {
    return m_folder ? m_folder->path() : QString();
}

void RenderWindow::Render() {
    EndProcess();
    m_again->hide();
    // Noted before the files are built, so that OnDocumentChanged can tell a later edit from the
    // state being rendered.
    m_revision = m_doc.Revision();
    const auto lights = m_preview.LightVectors();
    const PaneView view{m_preview.SolidChoice(), m_preview.Camera(),
                        PreviewStyle(m_preview.Settings(), lights[0], lights[1])};
    const auto files = PaneRenderFiles(m_doc.CurveValue(), m_doc.curveSettings, m_doc.povOptions,
                                       m_doc.solidSettings, view, m_prompt);
    if (!files) {
        SetStatus("Nothing to render: the curve was refused.");
        return;
    }
    // Held locally until both files are written: an early return deletes the folder again and
    // leaves m_folder empty.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        m_prompt.Warn("   Cannot make a folder for the render:\n" +
                      folder->errorString().toStdString());
        return;
    }
    if (!WriteInto(*folder, kRenderInclude, files->include, m_prompt) ||
        !WriteInto(*folder, kRenderScene, files->scene, m_prompt))
        return;
    m_folder = std::move(folder);
    m_progress = PovrayProgress();
    m_bar->setValue(0);
    m_cancel->setEnabled(true);
    // Kept for ShowPicture, so that the picture is shown at the scale it was ordered for. With 600
    // x 450 pixels at 1.5, the label reserves 400 x 300.
    m_pixelRatio = m_preview.devicePixelRatioF();
    const QSize size = PaneSize();
    // The picture's room from the start, so that the window keeps its size when it arrives.
    m_view->setMinimumSize((QSizeF(size) / m_pixelRatio).toSize());
    m_view->setText("The picture shows here once POV-Ray has finished it.");
    adjustSize();
    SetStatus(QString("Rendering %1 x %2 pixels...").arg(size.width()).arg(size.height()));

    m_process = new QProcess(this);
    m_process->setWorkingDirectory(m_folder->path());
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Nothing here reads standard output, so it is discarded rather than left to pile up in the
    // process's buffer; progress and errors come over standard error.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardError, this, &RenderWindow::ReadProgress);
    connect(m_process, &QProcess::finished, this, &RenderWindow::Finish);
    connect(m_process, &QProcess::errorOccurred, this, &RenderWindow::FailToStart);
    // The signals are connected before this and nothing follows it, because a failed start may be
    // reported from within start(), and FailToStart then clears m_process.
    m_process->start(kPovrayProgram, ToQt(PovrayArguments(size.width(), size.height())));
}

void RenderWindow::ReadProgress() {
    if (m_process == nullptr)
        return;
    m_progress.Feed(m_process->readAllStandardError().toStdString());
    m_bar->setValue(m_progress.Percent());
    if (m_progress.CurrentPhase() == PovrayProgress::Phase::Parsing)
        SetStatus("POV-Ray is reading the scene...");
    else if (m_progress.CurrentPhase() == PovrayProgress::Phase::Rendering)
        SetStatus(QString("Rendering: %1%").arg(m_progress.Percent()));
}

void RenderWindow::Finish(int exitCode, QProcess::ExitStatus status) {
    // Takes in what is still waiting on standard error, so that the last messages are part of
    // Errors() below.
    ReadProgress();
    // An exit code counts only after a normal exit; a crashed process has no meaningful one.
    const bool done = status == QProcess::NormalExit && exitCode == 0;
    if (done)
        m_picture = QImage(m_folder->filePath(kRenderPicture));
    // The picture has to be loaded before EndProcess, which deletes the folder it lies in. After a
    // failed run m_picture is not assigned and keeps the previous picture.
    const std::string errors = m_progress.Errors();
    EndProcess();
    // Exit code 0 alone is not enough: a missing or unreadable picture file loads as a null image
    // and is reported as a failure.
    if (done && !m_picture.isNull()) {
        ShowPicture();
        return;
    }
    SetStatus("POV-Ray could not render the scene.");
    m_prompt.Warn("   POV-Ray could not render the scene:\n" +
                  (errors.empty() ? "it ended without a picture." : errors));
}

void RenderWindow::FailToStart(QProcess::ProcessError error) {
    // After a crash QProcess also emits finished, so Finish reports that case. A failed start
    // emits no finished and has to be cleaned up here.
    if (error != QProcess::FailedToStart)
        return;
    EndProcess();
    SetStatus("POV-Ray is not installed.");
    m_prompt.Warn(kPovrayMissing);
}

void RenderWindow::Cancel() {
    if (!Rendering())
        return;
    EndProcess();
    m_bar->setValue(0);
    SetStatus("Cancelled.");
}

// Killed rather than asked to stop, so that a cancel takes effect at once; the folder goes
// with it.
void RenderWindow::EndProcess() {
    if (m_process != nullptr) {
        // The signals are cut before the kill; otherwise waitForFinished would call Finish from in
        // here, and a cancelled render would be reported as a failed one.
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished();
        }
        // Deleted later because Finish and FailToStart come here from a signal of this very
        // process.
        m_process->deleteLater();
        m_process = nullptr;
    }
    // Destroying the QTemporaryDir removes the folder from the disk, so this waits until the
    // process working in it has been dealt with.
    m_folder.reset();
    m_cancel->setEnabled(false);
}

void RenderWindow::ShowPicture() {
    // The ratio is set on a copy, so m_picture keeps its plain pixel size for the status text and
    // for saving.
    QImage shown = m_picture;
    shown.setDevicePixelRatio(m_pixelRatio);
    m_view->setPixmap(QPixmap::fromImage(shown));
    m_bar->setValue(100);
    m_save->setEnabled(true);
    SetStatus(QString("Rendered %1 x %2 pixels.").arg(m_picture.width()).arg(m_picture.height()));
    adjustSize();
}

void RenderWindow::SaveImage() {
    if (m_picture.isNull())
        return;
    QFileDialog dialog(this, "Save Image");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({"PNG Images (*.png)", "All Files (*)"});
    dialog.setDefaultSuffix("png");
    dialog.selectFile("render.png");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The PNG is encoded in memory first, so that the file itself is written by the same export
    // routines as the scene files, with m_prompt at hand.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_picture.save(&buffer, "PNG");
    WriteExportBytes(dialog.selectedFiles().front().toStdString(),
                     std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())),
                     m_prompt);
}

void RenderWindow::OnDocumentChanged(const DocumentChange& change) {
    // A change carrying the rendered revision is no news, and a hidden window makes no offer. A
    // running render is left to finish; Render Again only appears beside it.
    if (change.revision == m_revision || !isVisible())
        return;
    m_again->show();
    SetStatus(Rendering() ? "The document has changed during the render."
                          : "The document has changed since the render.");
}

void RenderWindow::SetStatus(const QString& text) {
    m_status->setText(text);
}
