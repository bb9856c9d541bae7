// The window's mesh commands: File > Export > Mesh (file name, options, then the file) and
// the View > Measurements panel, which the File and View command rows run.
#pragma once

#include "core/doc/DocumentObserver.h"
#include "core/export/MeshExport.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class MeasurementsPanel;
class CVorlanEditorDoc;
class Profile;
class Prompt;
class QMainWindow;
class QWidget;

// The two dialogs of the export; the tests replace them with scripted answers.
class MeshExportDialogs {
public:
    virtual ~MeshExportDialogs() = default;
    virtual std::optional<QString> MeshFileName(QWidget* parent, const QString& suggested);
    // False when cancelled.
    virtual bool EditOptions(QWidget* parent, MeshExportSettings& settings);
};

// What the preview shows, which the commands measure and export.
struct PreviewLook {
    std::function<MeshSolid()> solid;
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
    MeasurementsPanel* Panel() const { return m_panel; }
    // After every change of the curve or of the preview's solid.
    void Refresh();
    // The panel follows the document once the window has added these commands to its
    // observers.
    void OnDocumentChanged(const DocumentChange& change) override;
    void SetDialogs(std::unique_ptr<MeshExportDialogs> dialogs) { m_dialogs = std::move(dialogs); }

    // The remembered options with the preview's solid and colour.
    MeshExportSettings CurrentSettings() const;

private:
    MeshSource Source() const;

    QMainWindow& m_window;
    CVorlanEditorDoc& m_document;
    Profile& m_profile;
    Prompt& m_prompt;
    PreviewLook m_look;
    std::unique_ptr<MeshExportDialogs> m_dialogs;
    MeasurementsPanel* m_panel;
};
