// The application: start-up in its fixed order (profile, recent files, the document and its
// frame, the desktop files, the command-line document, the window), and the document
// commands that go through the framework: New, Open, Save, Save As, the recent files, drops
// and Exit, each asking first whether to save a modified document.
#pragma once

#include "core/app/RecentFileList.h"

#include <QStringList>
#include <memory>

class CMainFrame;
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
    // the command line cannot be opened: the program ends.
    bool InitInstance(const QStringList& arguments);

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
    bool DoSave(const std::string& path);
    void ConnectFrame();
    void RememberRecentFile(const std::string& path);

    Profile& m_profile;
    Prompt& m_prompt;
    FileDialogs& m_dialogs;
    RecentFileList m_recentFiles;
    std::unique_ptr<CVorlanEditorDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};
