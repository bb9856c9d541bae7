// The application: start-up in its fixed order (profile, recent files, the document and its
// frame, the desktop files, the command-line document, the window, the documents to recover),
// and the document commands that go through the framework: New, Open, Save, Save As, the
// recent files, drops and Exit, each asking first whether to save a modified document.
#pragma once

#include "core/app/RecentFileList.h"
#include "core/recovery/RecoveryFolder.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CMainFrame;
class CRecoveryKeeper;
class CVorlanEditorDoc;
class FileDialogs;
class Profile;
class Prompt;

class CVorlanEditorApp {
public:
    CVorlanEditorApp(Profile& profile, Prompt& prompt, FileDialogs& dialogs);
    // The frame goes first (window placement, the editor's values), then the document (its
    // settings), then the recent-file list is written.
    ~CVorlanEditorApp();

    // The program's arguments without the program name. False when the document named on
    // the command line cannot be opened: the program ends. "--recover=FILE" recovers that
    // file's document instead of offering what editors that are gone left behind.
    bool InitInstance(const QStringList& arguments);
    static constexpr const char* kRecoverOption = "--recover=";

    // How a document to recover beyond the first comes back: in an editor of its own, started
    // with --new-window and --recover; the tests watch instead.
    using RecoverElsewhere = std::function<void(const std::string& recoveryFile)>;
    void SetRecoverElsewhere(RecoverElsewhere recoverElsewhere) {
        m_recoverElsewhere = std::move(recoverElsewhere);
    }
    // Null when the recovery folder cannot be had; then nothing is kept or offered.
    CRecoveryKeeper* Recovery() const { return m_keeper.get(); }

    CMainFrame* Frame() const { return m_frame.get(); }
    CVorlanEditorDoc& Document() const { return *m_document; }
    const RecentFileList& RecentFiles() const { return m_recentFiles; }

    void OnFileNew();
    void OnFileOpen();
    bool OpenDocumentFile(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    // "Save changes to …?": true when the caller may go on (saved or not wanted).
    bool SaveModified();

    // A document handed over by a later start of the program (empty: none): the window comes
    // to the front, then the document opens as File Open opens it.
    void OpenHandedOverDocument(const QString& path);

private:
    void KeepRecoveryFile();
    void OfferRecoveries();
    void Recover(const std::string& recoveryFile);
    bool DoSave(const std::string& path);
    void ConnectFrame();
    void RememberRecentFile(const std::string& path);

    Profile& m_profile;
    Prompt& m_prompt;
    FileDialogs& m_dialogs;
    RecentFileList m_recentFiles;
    std::unique_ptr<CVorlanEditorDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::optional<RecoveryFolder> m_recoveryFolder;
    std::unique_ptr<CRecoveryKeeper> m_keeper;
    RecoverElsewhere m_recoverElsewhere;
};
