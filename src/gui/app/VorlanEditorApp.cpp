/*
 * Runs one editor from start to exit: it builds the document, the frame and the recovery keeper,
 * then serves the document commands that reach it from menus, recent files, drops and later
 * starts. New and opened documents pass through SaveModified first, and its refusal stops the
 * command before the document is touched. Start-up and recovery skip that question. Each
 * successful open or save goes on to RememberRecentFile, which keeps the list, the profile and the
 * frame's menu in step. The keeper and the frame are both built on the document, so they are made
 * after it and destroyed before it.
 */
#include "gui/app/VorlanEditorApp.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/Prompt.h"
#include "gui/app/DesktopIntegration.h"
#include "gui/app/FileDialogs.h"
#include "gui/app/RecoveryDialog.h"
#include "gui/app/RecoveryKeeper.h"
#include "gui/frame/MainFrame.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(lcRecovery, "vorlan.recovery", QtWarningMsg)

void StartRecoveringEditor(const std::string& recoveryFile) {
    // --new-window makes main skip Claim, so the started editor does not hand itself over to this
    // one. Option and file are a single argument, such as "--recover=/r/a", which is the form
    // InitInstance looks for.
    const QStringList arguments = {"--new-window", CVorlanEditorApp::kRecoverOption +
                                                       QFile::decodeName(recoveryFile.c_str())};
    // A detached process goes on running when this editor exits.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        qCWarning(lcRecovery) << "cannot start an editor to recover" << recoveryFile.c_str();
}

} // namespace

// The three references must outlive this object: the destructor still writes the recent files to
// the profile. Document, frame and keeper stay null until InitInstance.
CVorlanEditorApp::CVorlanEditorApp(Profile& profile, Prompt& prompt, FileDialogs& dialogs)
    : m_profile(profile), m_prompt(prompt), m_dialogs(dialogs),
      m_recoverElsewhere(StartRecoveringEditor) {}

// An exit that gets this far is a clean one: the keeper takes its file along.
CVorlanEditorApp::~CVorlanEditorApp() {
    // The keeper and the frame each refer to the document, so it must be the last of the three to
    // go.
    m_keeper.reset();
    m_frame.reset();
    m_document.reset();
    m_recentFiles.WriteList(m_profile);
}

// On false the frame exists but was never activated, and no recovery has been offered or taken.
bool CVorlanEditorApp::InitInstance(const QStringList& arguments) {
    m_recentFiles.ReadList(m_profile);
    InstallDesktopFilesForUser();
    QString file;
    QString recoveryFile;
    // The first argument without a dash is the document, and the last --recover wins. With
    // "--new-window --recover=/r/a x.vor y.vor", recoveryFile is "/r/a" and file is "x.vor"; the
    // other two are passed over.
    for (const QString& argument : arguments)
        if (argument.startsWith(kRecoverOption))
            recoveryFile = argument.mid(QString(kRecoverOption).size());
        else if (file.isEmpty() && !argument.startsWith('-'))
            file = argument;
    m_document = std::make_unique<CVorlanEditorDoc>(m_profile, m_prompt);
    const FileHandlers handlers = {[this] { OnFileNew(); }, [this] { OnFileOpen(); },
                                   [this] { OnFileSave(); }, [this] { OnFileSaveAs(); }};
    m_frame = std::make_unique<CMainFrame>(m_profile, *m_document, m_prompt, handlers);
    ConnectFrame();
    m_frame->SetRecentFiles(m_recentFiles.Entries());
    // Must come before Recover and OfferRecoveries, which do nothing without a keeper.
    KeepRecoveryFile();
    if (file.isEmpty()) {
        m_document->OnNewDocument();
    } else {
        // A relative name is resolved against the current folder, so that the recent-file entry
        // still holds when a later start runs from another one.
        const std::string path = QFileInfo(file).absoluteFilePath().toStdString();
        if (!m_document->OnOpenDocument(path))
            return false;
        RememberRecentFile(path);
    }
    m_frame->OnInitialUpdate();
    m_frame->ActivateFrame();
    // An editor started for one recovery file asks about no others. Either way the recovered
    // document replaces the one just loaded.
    if (!recoveryFile.isEmpty())
        Recover(QFile::encodeName(recoveryFile).toStdString());
    else
        OfferRecoveries();
    return true;
}

// Each document of each editor has a file of its own, even where one process runs several
// applications (the tests do).
void CVorlanEditorApp::KeepRecoveryFile() {
    // Shared by all applications in the process. The stamp is the same for each of them, so the
    // count is what tells their file names apart: 1 for the first, 2 for the next.
    static int documents = 0;
    m_recoveryFolder = RecoveryFolder::OfThisUser();
    const auto self = ProcessStamp::OfThisProcess();
    if (!m_recoveryFolder || !self) {
        qCWarning(lcRecovery) << "no recovery folder: unsaved changes are not kept";
        // Keeps the folder set exactly when the keeper is, so that a test of m_keeper answers for
        // both.
        m_recoveryFolder.reset();
        return;
    }
    m_keeper = std::make_unique<CRecoveryKeeper>(
        *m_document, m_recoveryFolder->FileNamed(RecoveryFileName(*self, ++documents)));
}

// Closing the dialog without OK decides nothing: every file waits for the next start.
void CVorlanEditorApp::OfferRecoveries() {
    // A keeper implies a folder, which is dereferenced below without a test of its own.
    if (!m_keeper)
        return;
    const std::vector<RecoveryOffer> offers =
        m_recoveryFolder->Offers(ProcessTable::OfThisSystem());
    if (offers.empty())
        return;
    CRecoveryDialog dialog(offers, m_frame.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const RecoveryPlan plan = PlanRecovery(offers, dialog.Choices());
    for (const std::string& file : plan.remove)
        std::remove(file.c_str());
    // One window holds one document, so at most one file is recovered here and each of the others
    // gets an editor of its own.
    if (plan.here)
        Recover(plan.here->file);
    for (const std::string& file : plan.elsewhere)
        m_recoverElsewhere(file);
}

// The document comes back under its own path and modified, so that only Save writes it there.
void CVorlanEditorApp::Recover(const std::string& recoveryFile) {
    if (!m_keeper)
        return;
    // The offer may be out of date by now: another editor can have taken the same file while the
    // dialog was open. An empty result is therefore an expected outcome, and the document shown
    // stays.
    const auto taken =
        RecoveryFolder::TakeOver(recoveryFile, m_keeper->File(), ProcessTable::OfThisSystem());
    if (!taken) {
        m_prompt.Warn("The document could not be recovered: another window has recovered it, "
                      "or its recovery file is gone or damaged.");
        return;
    }
    m_document->OnRecoverDocument(taken->bytes, taken->documentPath);
    m_frame->OnInitialUpdate();
}

void CVorlanEditorApp::ConnectFrame() {
    CMainFrame& frame = *m_frame;
    QObject::connect(&frame, &CMainFrame::recentFileChosen, &frame, [this](int index) {
        // The chosen entry is converted to a separate QString before the call, because
        // OpenDocumentFile goes on to change this same list.
        const auto& entries = m_recentFiles.Entries();
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
            OpenDocumentFile(QString::fromStdString(entries[static_cast<std::size_t>(index)]));
    });
    // With several files each one is opened in turn, and the last one stays open.
    QObject::connect(&frame, &CMainFrame::filesDropped, &frame, [this](const QStringList& paths) {
        // The result is ignored: a file that fails to open, or a Cancel at the save question,
        // skips that file and the next one is tried.
        for (const QString& path : paths)
            OpenDocumentFile(path);
    });
    frame.SetCloseQuery([this] { return SaveModified(); });
}

// Written at once rather than only at exit, so the entry survives an editor that never reaches its
// destructor.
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

// The save question comes after a file is chosen, inside OpenDocumentFile, so cancelling the
// dialog asks nothing.
void CVorlanEditorApp::OnFileOpen() {
    if (const auto path = m_dialogs.OpenDocumentName(m_frame.get()))
        OpenDocumentFile(*path);
}

// A file that no longer opens leaves the recent-file list; the document shown stays as it
// was.
bool CVorlanEditorApp::OpenDocumentFile(const QString& name) {
    // A Cancel here says nothing about the file, so its recent-file entry is left alone.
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

// A document without a path yet has an empty PathName, which makes DoSave ask for one.
bool CVorlanEditorApp::OnFileSave() {
    return DoSave(m_document->PathName());
}

// The empty path brings up the dialog even when the document already has a name.
bool CVorlanEditorApp::OnFileSaveAs() {
    return DoSave("");
}

// An empty knownPath means ask. A document titled "curve" stored as /home/u/old.vor is suggested
// as /home/u/curve.vor; one never saved gets the bare name. A cancelled dialog and a failed write
// both return false, so SaveModified stops its caller in either case.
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
    // Reached only after a successful write, so a failed save adds no entry.
    RememberRecentFile(path);
    return true;
}

bool CVorlanEditorApp::SaveModified() {
    if (!m_document->IsModified())
        return true;
    const std::string question = "Save changes to " + m_document->Title() + "?";
    // Yes counts as consent only if the save succeeds; otherwise going on would lose the changes.
    // Any answer but Yes or No stops the caller.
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
    // Clears just the minimized bit, so a maximized window comes back maximized.
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.raise();
    frame.activateWindow();
    // A window manager that refuses to hand over the focus may still mark the window.
    QApplication::alert(&frame);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}
