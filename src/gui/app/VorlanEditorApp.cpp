#include "gui/app/VorlanEditorApp.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/Prompt.h"
#include "gui/app/DesktopIntegration.h"
#include "gui/app/FileDialogs.h"
#include "gui/frame/MainFrame.h"

#include <QApplication>
#include <QFileInfo>

CVorlanEditorApp::CVorlanEditorApp(Profile& profile, Prompt& prompt, FileDialogs& dialogs)
    : m_profile(profile), m_prompt(prompt), m_dialogs(dialogs) {}

CVorlanEditorApp::~CVorlanEditorApp() {
    m_frame.reset();
    m_document.reset();
    m_recentFiles.WriteList(m_profile);
}

bool CVorlanEditorApp::InitInstance(const QStringList& arguments) {
    m_recentFiles.ReadList(m_profile);
    InstallDesktopFilesForUser();
    QString file;
    for (const QString& argument : arguments)
        if (!argument.startsWith('-')) {
            file = argument;
            break;
        }
    m_document = std::make_unique<CVorlanEditorDoc>(m_profile, m_prompt);
    const FileHandlers handlers = {[this] { OnFileNew(); }, [this] { OnFileOpen(); },
                                   [this] { OnFileSave(); }, [this] { OnFileSaveAs(); }};
    m_frame = std::make_unique<CMainFrame>(m_profile, *m_document, m_prompt, handlers);
    ConnectFrame();
    m_frame->SetRecentFiles(m_recentFiles.Entries());
    if (file.isEmpty()) {
        m_document->OnNewDocument();
    } else {
        const std::string path = QFileInfo(file).absoluteFilePath().toStdString();
        if (!m_document->OnOpenDocument(path))
            return false;
        RememberRecentFile(path);
    }
    m_frame->OnInitialUpdate();
    m_frame->ActivateFrame();
    return true;
}

void CVorlanEditorApp::ConnectFrame() {
    CMainFrame& frame = *m_frame;
    QObject::connect(&frame, &CMainFrame::recentFileChosen, &frame, [this](int index) {
        const auto& entries = m_recentFiles.Entries();
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
            OpenDocumentFile(QString::fromStdString(entries[static_cast<std::size_t>(index)]));
    });
    // With several files each one is opened in turn, and the last one stays open.
    QObject::connect(&frame, &CMainFrame::filesDropped, &frame, [this](const QStringList& paths) {
        for (const QString& path : paths)
            OpenDocumentFile(path);
    });
    frame.SetCloseQuery([this] { return SaveModified(); });
}

void CVorlanEditorApp::RememberRecentFile(const std::string& path) {
    m_recentFiles.Add(path);
    m_recentFiles.WriteList(m_profile);
    m_frame->SetRecentFiles(m_recentFiles.Entries());
}

void CVorlanEditorApp::OnFileNew() {
    if (!SaveModified())
        return;
    m_document->OnNewDocument();
    m_frame->OnInitialUpdate();
}

void CVorlanEditorApp::OnFileOpen() {
    if (const auto path = m_dialogs.OpenDocumentName(m_frame.get()))
        OpenDocumentFile(*path);
}

// A file that no longer opens leaves the recent-file list; the document shown stays as it
// was.
bool CVorlanEditorApp::OpenDocumentFile(const QString& name) {
    if (!SaveModified())
        return false;
    const std::string path = QFileInfo(name).absoluteFilePath().toStdString();
    if (!m_document->OnOpenDocument(path)) {
        m_recentFiles.Remove(path);
        m_recentFiles.WriteList(m_profile);
        m_frame->SetRecentFiles(m_recentFiles.Entries());
        return false;
    }
    RememberRecentFile(path);
    m_frame->OnInitialUpdate();
    return true;
}

bool CVorlanEditorApp::OnFileSave() {
    return DoSave(m_document->PathName());
}

bool CVorlanEditorApp::OnFileSaveAs() {
    return DoSave("");
}

bool CVorlanEditorApp::DoSave(const std::string& knownPath) {
    std::string path = knownPath;
    if (path.empty()) {
        QString suggested = QString::fromStdString(m_document->Title());
        if (!suggested.endsWith(".vor"))
            suggested += ".vor";
        const QString directory =
            m_document->PathName().empty()
                ? QString()
                : QFileInfo(QString::fromStdString(m_document->PathName())).absolutePath() + '/';
        const auto chosen = m_dialogs.SaveDocumentName(m_frame.get(), directory + suggested);
        if (!chosen)
            return false;
        path = QFileInfo(*chosen).absoluteFilePath().toStdString();
    }
    if (!m_document->OnSaveDocument(path))
        return false;
    RememberRecentFile(path);
    return true;
}

bool CVorlanEditorApp::SaveModified() {
    if (!m_document->IsModified())
        return true;
    const std::string question = "Save changes to " + m_document->Title() + "?";
    switch (m_prompt.Show(question, PromptIcon::Exclamation, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        return OnFileSave();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void CVorlanEditorApp::OpenHandedOverDocument(const QString& path) {
    CMainFrame& frame = *m_frame;
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.raise();
    frame.activateWindow();
    // A window manager that refuses to hand over the focus may still mark the window.
    QApplication::alert(&frame);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}
