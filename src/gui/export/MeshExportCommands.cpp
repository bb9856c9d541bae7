/*
 * Writes meshes and drawings on the calling thread and measures the solid on a worker thread.
 * Refresh copies what the measurement needs into a job, marks that job as the awaited one in
 * m_measuring and posts it. The worker fills in the result and sends the job back through the
 * mailbox to TakeMeasurement, which shows it unless a later Refresh has taken its place. The
 * worker itself never touches m_measuring.
 */
#include "gui/export/MeshExportCommands.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/export/DrawingWriter.h"
#include "core/export/ExportFile.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshOptionsDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

// A measurement owns what it measures: the document may change while it runs.
struct MeasureJob {
    // Moved out by the worker, so it must not be read once the job has been posted.
    Curve curve;
    CurveSettings sampling;
    PovOptions pov;
    MeshExportSettings settings;
    SolidMeasurement result;
};

namespace {

// A measurement that takes 100 ms goes straight to its figures; one that takes two seconds greys
// the old ones after this delay.
constexpr int kMeasuringNoteDelayMs = 300;

// The format whose filter the dialog had chosen; the first when none.
const MeshFormat& FormatOfFilter(const QString& filter) {
    // Compares with the same Filter() text that the dialog was given, so a chosen filter matches
    // exactly.
    for (const MeshFormat& format : MeshFormats())
        if (filter == QString::fromStdString(format.Filter()))
            return format;
    return MeshFormats().front();
}

} // namespace

std::optional<QString> MeshExportDialogs::MeshFileName(QWidget* parent, const QString& suggested) {
    QStringList filters;
    for (const MeshFormat& format : MeshFormats())
        filters << QString::fromStdString(format.Filter());
    QString filter = filters.front();
    // Qt writes the chosen filter back through the last argument.
    QString name =
        QFileDialog::getSaveFileName(parent, "Export Mesh", suggested, filters.join(";;"), &filter);
    if (name.isEmpty())
        return std::nullopt;
    // A name without one of the formats' extensions takes the chosen filter's.
    if (!MeshFormatForPath(name.toStdString())) {
        // A string_view need not end in a null character, so its length is passed along.
        const std::string_view extension = FormatOfFilter(filter).extension;
        name += "." + QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    }
    return name;
}

std::optional<DrawingTarget> MeshExportDialogs::DrawingFileName(QWidget* parent,
                                                                const QString& suggested) {
    // A PDF filter per paper, the locale's own first; SVG holds the whole sheet at once.
    QStringList filters;
    // These point at the entries of DrawingPapers() and leave in the DrawingTarget, so the entries
    // must outlive this call.
    std::vector<const DrawingPaper*> papers;
    const bool letterFirst = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    // Only Letter can jump to the front; the rest keep their order. Were the papers A4, A3 and
    // Letter, a US locale would list Letter, A4, A3.
    for (const DrawingPaper& paper : DrawingPapers())
        papers.insert(letterFirst && paper.name == "Letter" ? papers.begin() : papers.end(),
                      &paper);
    for (const DrawingPaper* paper : papers)
        filters << "PDF Files, " + QString::fromUtf8(paper->name.data(), paper->name.size()) +
                       " Pages (*.pdf)";
    filters << "SVG Files, Full Size (*.svg)";
    QString filter = filters.front();
    QString name = QFileDialog::getSaveFileName(parent, "Export Profile Drawing", suggested,
                                                filters.join(";;"), &filter);
    if (name.isEmpty())
        return std::nullopt;
    // Filters and papers run in step, with SVG one past the last paper: with three papers, indexes
    // 0 to 2 are PDF and 3 is SVG. Adding another filter would break this match.
    const auto chosen = filters.indexOf(filter);
    const bool svg = chosen == filters.size() - 1;
    if (!IsDrawingPath(name.toStdString()))
        name += svg ? ".svg" : ".pdf";
    // An unknown filter has index -1 and becomes 0, the first paper. SVG takes that paper as well,
    // so the target's pointer is never left unset.
    const auto paper = static_cast<std::size_t>(std::max<qsizetype>(0, svg ? 0 : chosen));
    return DrawingTarget{name, papers[std::min(paper, papers.size() - 1)]};
}

bool MeshExportDialogs::EditOptions(QWidget* parent, MeshExportSettings& settings) {
    MeshOptionsDialog dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Assigned only after OK, so a cancel leaves the caller's settings as they were.
    settings = dialog.Settings();
    return true;
}

MeshExportCommands::MeshExportCommands(QMainWindow& window, CVorlanEditorDoc& document,
                                       Profile& profile, Prompt& prompt, PreviewLook look)
    : QObject(&window), m_window(window), m_document(document), m_profile(profile),
      m_prompt(prompt), m_look(std::move(look)), m_dialogs(std::make_unique<MeshExportDialogs>()),
      m_panel(new MeasurementsPanel(&window)),
      m_mailbox(std::make_shared<ThreadMailbox<MeshExportCommands>>(*this)) {
    window.addDockWidget(Qt::RightDockWidgetArea, m_panel);
    m_panel->hide();
    // Refresh does nothing while the panel is hidden, so a panel that is shown again has to ask
    // for its figures here.
    connect(m_panel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            Refresh();
    });
}

MeshExportCommands::~MeshExportCommands() {
    // Runs before the members are destroyed. A job still at work holds its own share of the
    // mailbox and may send to it after this.
    m_mailbox->Close();
}

MeshExportSettings MeshExportCommands::CurrentSettings() const {
    // The order decides which value wins: the document's density is the starting point, the
    // remembered options are loaded over it, and the preview's solid and colour are set last.
    MeshExportSettings settings = MeshExportSettings::WithDensity(
        m_document.solidSettings.steps, m_document.solidSettings.sections);
    settings.Load(m_profile);
    settings.solid = m_look.solid();
    settings.colour = m_look.colour();
    return settings;
}

// A document never saved or opened suggests no name.
QString MeshExportCommands::SuggestedName() const {
    return m_document.PathName().empty()
               ? QString()
               : QFileInfo(QString::fromStdString(m_document.Title())).completeBaseName();
}

bool MeshExportCommands::ExportMesh() {
    const auto name = m_dialogs->MeshFileName(&m_window, SuggestedName());
    if (!name || RefuseExportOverDocument(m_document.PathName(), name->toStdString(), m_prompt))
        return false;
    MeshExportSettings settings = CurrentSettings();
    if (!m_dialogs->EditOptions(&m_window, settings))
        return false;
    // Saved before the file is written, so accepted options are remembered even if writing fails.
    // The Refresh below loads them again, which is why it runs whatever the outcome.
    settings.Save(m_profile);
    // Measured after the file is written, so that the two never need their memory at once.
    const bool written = WriteMeshFile(Source(), name->toStdString(), settings, m_prompt);
    Refresh();
    return written;
}

bool MeshExportCommands::ExportDrawing() {
    const auto target = m_dialogs->DrawingFileName(&m_window, SuggestedName());
    if (!target ||
        RefuseExportOverDocument(m_document.PathName(), target->path.toStdString(), m_prompt))
        return false;
    // The paper is dereferenced for an SVG too, so a replacement for DrawingFileName must always
    // set it.
    return WriteDrawingFile(Source(), CurrentSettings(), *target->paper, m_document.Title(),
                            target->path.toStdString(), m_prompt);
}

MeshSource MeshExportCommands::Source() const {
    return {m_document.CurveValue(), m_document.curveSettings, m_document.povOptions};
}

void MeshExportCommands::OnDocumentChanged(const DocumentChange& change) {
    if (change.AffectsSolid())
        Refresh();
}

void MeshExportCommands::Refresh() {
    // Unlike !isVisible(), this is false for an open panel whose window is not on screen, so such
    // a panel is still measured.
    if (m_panel->isHidden())
        return;
    auto job = std::make_shared<MeasureJob>(MeasureJob{m_document.CurveValue(),
                                                       m_document.curveSettings,
                                                       m_document.povOptions,
                                                       CurrentSettings(),
                                                       {}});
    // Retires any earlier job: its result may still arrive, but TakeMeasurement will drop it.
    m_measuring = job;
    // A quick measurement arrives before the note would show, so the panel does not flicker.
    // The timer holds no curve: a storm of edits would keep one copy of it per edit.
    QTimer::singleShot(kMeasuringNoteDelayMs, this, [this, waited = std::weak_ptr(job)] {
        // The expired test must come first. Once a job is gone, lock() gives null, which would
        // equal an m_measuring already reset, and the panel would be greyed with no Show to
        // follow.
        if (!waited.expired() && m_measuring == waited.lock())
            m_panel->ShowMeasuring();
    });
    // Captures the job and the mailbox but not this, so the task holds no pointer to an object
    // that may be gone when it finishes.
    m_measureThread.Post([job, mailbox = m_mailbox] {
        job->result = MeasureSolid({std::move(job->curve), job->sampling, job->pov}, job->settings);
        mailbox->Send([job](MeshExportCommands& commands) { commands.TakeMeasurement(job); });
    });
}

void MeshExportCommands::TakeMeasurement(const std::shared_ptr<MeasureJob>& job) {
    // Compares the jobs themselves: if A is posted and then B, A's arrival finds B awaited and is
    // dropped, even when both hold equal settings.
    if (job != m_measuring)
        return;
    m_measuring.reset();
    // Uses the job's own settings, not the current ones, so the note describes what was measured.
    m_panel->Show(job->result, job->settings);
}
