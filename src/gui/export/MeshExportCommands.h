// The window's mesh commands: File > Export > Mesh (file name, options, then the file) and
// the View > Measurements panel, which the File and View command rows run.
#pragma once

#include "core/doc/DocumentObserver.h"
#include "core/export/MeshExport.h"
#include "core/export/ProfileDrawing.h"
#include "core/preview/LatestJobThread.h"
#include "gui/platform/ThreadMailbox.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class MeasurementsPanel;
struct MeasureJob;
class CVorlanEditorDoc;
class Profile;
class Prompt;
class QMainWindow;
class QWidget;

// Where a profile drawing goes and, for a PDF, the paper it is tiled over.
struct DrawingTarget {
    QString path;
    const DrawingPaper* paper;
};

// The dialogs of the exports; the tests replace them with scripted answers.
class MeshExportDialogs {
public:
    virtual ~MeshExportDialogs() = default;
    virtual std::optional<QString> MeshFileName(QWidget* parent, const QString& suggested);
    virtual std::optional<DrawingTarget> DrawingFileName(QWidget* parent, const QString& suggested);
    // False when cancelled.
    virtual bool EditOptions(QWidget* parent, MeshExportSettings& settings);
};

// What the preview shows, which the commands measure and export.
struct PreviewLook {
    std::function<Solid()> solid;
    std::function<std::uint32_t()> colour;
};

class MeshExportCommands : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    MeshExportCommands(QMainWindow& window, CVorlanEditorDoc& document, Profile& profile,
                       Prompt& prompt, PreviewLook look);
    ~MeshExportCommands() override;

    // File > Export > Mesh; true when a file was written.
    bool ExportMesh();
    // File > Export > Profile Drawing, at the size the mesh export gives the solid.
    bool ExportDrawing();
    MeasurementsPanel* Panel() const { return m_panel; }
    // After every change of the curve or of the preview's solid. A large solid takes seconds
    // to measure, so the measurement is made in the background and the panel shows the newest.
    void Refresh();
    // Whether a measurement is still to arrive.
    bool Measuring() const { return m_measuring != nullptr; }
    // The panel follows the document once the window has added these commands to its
    // observers.
    void OnDocumentChanged(const DocumentChange& change) override;
    void SetDialogs(std::unique_ptr<MeshExportDialogs> dialogs) { m_dialogs = std::move(dialogs); }

    // The remembered options with the preview's solid and colour.
    MeshExportSettings CurrentSettings() const;

private:
    MeshSource Source() const;
    void TakeMeasurement(const std::shared_ptr<MeasureJob>& job);
    QString SuggestedName() const;

    QMainWindow& m_window;
    CVorlanEditorDoc& m_document;
    Profile& m_profile;
    Prompt& m_prompt;
    PreviewLook m_look;
    std::unique_ptr<MeshExportDialogs> m_dialogs;
    MeasurementsPanel* m_panel;
    std::shared_ptr<ThreadMailbox<MeshExportCommands>> m_mailbox;
    LatestJobThread m_measureThread;
    std::shared_ptr<MeasureJob> m_measuring;
};
