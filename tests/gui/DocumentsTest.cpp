// Documents as the user meets them: the save question before New, Open, a recent file, a
// drop and Exit; Save and Save As; the recent-file list; a history of undo per document.
#include "GuiSession.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the window's actions, drops and shortcuts against files in a temporary folder, with
// scripted answers in place of the message boxes and file dialogs. A test queues answers in
// session.prompt.answers and names in session.dialogs.names before it triggers an action, because
// the action asks while it runs. Afterwards it reads the prompts shown, the title, the node count
// and the bytes on disk. The recent-file list is kept between sessions, so the profile is cleared
// before each test starts its own.
class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(session.Start());
    }
    // One node is enough to raise the save question, and it makes the saved size easy to predict.
    void Modify() {
        session.Doc().AddNode({40, 50});
        ASSERT_TRUE(session.Doc().IsModified());
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Declared before session and so destroyed after it: the files outlast the window that may
    // have them open.
    QTemporaryDir dir;
    GuiSession session;
};

TEST_F(Documents, TheSaveQuestionComesBeforeNewAndItsAnswersAreObeyed) {
    Modify();
    session.prompt.answers = {PromptAnswer::Cancel};
    session.Frame()->Action(CommandId::FileNew)->trigger();
    ASSERT_EQ(session.prompt.shown.size(), 1u);
    EXPECT_EQ(session.prompt.shown[0].text, "Save changes to Untitled?");
    EXPECT_EQ(session.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(session.Doc().NodeCount(), 1) << "Cancel keeps the document";

    // Yes on an untitled document asks for a name; cancelling that keeps it too.
    session.prompt.answers = {PromptAnswer::Yes};
    session.dialogs.names = {""};
    session.Frame()->Action(CommandId::FileNew)->trigger();
    EXPECT_EQ(session.Doc().NodeCount(), 1);
    EXPECT_EQ(session.dialogs.suggestions.back(), "Untitled.vor");

    const QString saved = dir.filePath("first.vor");
    session.prompt.answers = {PromptAnswer::Yes};
    session.dialogs.names = {saved};
    session.Frame()->Action(CommandId::FileNew)->trigger();
    // A saved file takes 19 bytes plus 12 for each node, so the single node from Modify gives 31.
    EXPECT_EQ(Contents(saved).size(), 19 + 12) << "saved before the new document";
    EXPECT_EQ(session.Doc().NodeCount(), 0);
    EXPECT_EQ(session.Title(), "Untitled - VorlanEditor");

    Modify();
    session.prompt.answers = {PromptAnswer::No};
    session.Frame()->Action(CommandId::FileNew)->trigger();
    EXPECT_EQ(session.Doc().NodeCount(), 0);
    EXPECT_FALSE(session.Doc().IsModified());
}

TEST_F(Documents, SaveAsNamesTheDocumentAndSaveWritesItAgainInPlace) {
    Modify();
    const QString path = dir.filePath("bowl.vor");
    session.dialogs.names = {path};
    session.Frame()->Action(CommandId::FileSaveAs)->trigger();
    EXPECT_EQ(session.Title(), "bowl.vor - VorlanEditor");
    EXPECT_FALSE(session.Doc().IsModified());
    EXPECT_EQ(session.app->RecentFiles().Entries().front(), path.toStdString());
    session.Doc().AddNode({70, 80});
    session.Frame()->Action(CommandId::FileSave)->trigger();
    // Save As took the one queued name, so Save had to write to the path the document already had.
    EXPECT_TRUE(session.dialogs.names.empty());
    const QByteArray bytes = Contents(path);
    ASSERT_EQ(bytes.size(), 19 + 2 * 12);
    // The escape \x0a ends at the V, which is no hex digit. That one byte and the ten characters
    // after it make the 11 compared.
    EXPECT_EQ(bytes.left(11), QByteArray("\x0aVORLANV1.2"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bowl.vor"})
        << "no temporary file is left beside it";
}

TEST_F(Documents, ASaveThatFailsKeepsTheDocumentModifiedAndTheOperationWaiting) {
    Modify();
    session.prompt.answers = {PromptAnswer::Yes};
    // The folder does not exist, so the file cannot be created and the save fails after the user
    // has answered Yes.
    session.dialogs.names = {dir.filePath("no-such-folder/x.vor")};
    session.Frame()->close();
    EXPECT_TRUE(session.Frame()->isVisible()) << "the failed save keeps the window open";
    EXPECT_TRUE(session.Doc().IsModified());
    // The first prompt is the save question, the second the message about the failure.
    ASSERT_EQ(session.prompt.shown.size(), 2u);
    EXPECT_NE(session.prompt.shown[1].text.find("Cannot save"), std::string::npos);
}

TEST_F(Documents, ExitAsksFirstAndCancelKeepsTheWindow) {
    Modify();
    session.prompt.answers = {PromptAnswer::Cancel};
    session.Frame()->Action(CommandId::AppExit)->trigger();
    EXPECT_TRUE(session.Frame()->isVisible());
    // The cancelled exit left the document modified, so the same question comes a second time.
    session.prompt.answers = {PromptAnswer::No};
    session.Frame()->Action(CommandId::AppExit)->trigger();
    EXPECT_FALSE(session.Frame()->isVisible());
    EXPECT_EQ(session.prompt.Texts(),
              (std::vector<std::string>{"Save changes to Untitled?", "Save changes to Untitled?"}));
}

TEST_F(Documents, ASeventhFilePushesTheOldestOutOfTheRecentFiles) {
    QStringList paths;
    for (int i = 1; i <= 7; ++i)
        paths << WriteDocument(dir, QString("f%1.vor").arg(i), {{i, i}});
    // Opens f1 to f6 through the dialog. The newest entry goes to the front, which leaves f1 at
    // the back.
    for (const QString& path : paths.mid(0, 6)) {
        session.dialogs.names = {path};
        session.Frame()->Action(CommandId::FileOpen)->trigger();
    }
    ASSERT_EQ(session.app->RecentFiles().Entries().size(), 6u);
    EXPECT_EQ(session.app->RecentFiles().Entries().back(), paths[0].toStdString());
    // Opened without the dialog, f7 still enters at the front; f1 falls off the end and f2 becomes
    // the last of the six.
    EXPECT_TRUE(session.app->OpenDocumentFile(paths[6]));
    const auto& entries = session.app->RecentFiles().Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.front(), paths[6].toStdString());
    EXPECT_EQ(entries.back(), paths[1].toStdString()) << "the first file is gone";
    EXPECT_TRUE(session.prompt.shown.empty());

    // The list outlives the run, and a recent entry opens its file.
    session.Close();
    // The profile is not cleared here, so this session reads the list that the closed one left.
    GuiSession next;
    ASSERT_TRUE(next.Start());
    ASSERT_EQ(next.app->RecentFiles().Entries().size(), 6u);
    // Index 5 is the last of the six entries, f2. Opening it moves it to the front.
    emit next.Frame()->recentFileChosen(5);
    EXPECT_EQ(next.Title(), "f2.vor - VorlanEditor");
    EXPECT_EQ(next.app->RecentFiles().Entries().front(), paths[1].toStdString());
}

TEST_F(Documents, ARecentFileThatHasGoneIsDroppedFromTheList) {
    const QString path = WriteDocument(dir, "gone.vor", {{1, 2}});
    ASSERT_TRUE(session.app->OpenDocumentFile(path));
    QFile::remove(path);
    // Called on the document itself, so no save question adds to the prompts counted below.
    session.Doc().OnNewDocument();
    emit session.Frame()->recentFileChosen(0);
    EXPECT_EQ(session.prompt.shown.size(), 1u);
    EXPECT_TRUE(session.app->RecentFiles().Entries().empty());
}

TEST_F(Documents, DroppedFilesAreOpenedInTurnAfterTheSaveQuestion) {
    const QString a = WriteDocument(dir, "a.vor", {{1, 1}});
    const QString b = WriteDocument(dir, "b.vor", {{1, 1}, {2, 2}});
    const QString c = WriteDocument(dir, "c.vor", {{1, 1}, {2, 2}, {3, 3}});
    Modify();
    // One answer is enough for three files: after a.vor has replaced the modified document, the
    // later ones find nothing to save.
    session.prompt.answers = {PromptAnswer::No};
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
    // As the window system delivers them: the drag enters the window, then the drop.
    QWindow* window = session.Frame()->windowHandle();
    // The events go to the QWindow, not to a widget, so they pass through Qt's own drag handling.
    // Qt sends the drop to the widget that accepted the enter event, so the enter has to come
    // first.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the window takes local files";
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    EXPECT_EQ(session.prompt.Texts(), std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(session.Title(), "c.vor - VorlanEditor");
    // The files hold one, two and three nodes, so the count tells which was opened last.
    EXPECT_EQ(session.Doc().NodeCount(), 3);
}

// Each document starts a history of its own, however it came: Undo and Redo are disabled right
// after New, Open or a drop, so the previous document's curve can never be saved over the file.
TEST_F(Documents, NewOpenAndADropEachStartTheirOwnHistory) {
    const QString a = WriteDocument(dir, "a.vor", {{5, 5}});
    const QString b = WriteDocument(dir, "b.vor", {{6, 6}, {7, 7}});
    const QByteArray bBytes = Contents(b);
    // The order matters: the drop comes last and leaves b.vor open for the save after the loop.
    // With New last, that save would have an untitled document.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"New", [&] { session.Frame()->Action(CommandId::FileNew)->trigger(); }},
        {"Open",
         [&] {
             session.dialogs.names = {b};
             session.Frame()->Action(CommandId::FileOpen)->trigger();
         }},
        {"a drop", [&] { emit session.Frame()->filesDropped({b}); }},
    };
    for (const auto& [name, replace] : ways) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(session.app->OpenDocumentFile(a));
        session.Doc().AddNode({10, 10});
        session.Doc().AddNode({20, 20});
        // Two nodes added and one undone leave a step on both sides, so the checks after the
        // replacement show that Undo and Redo were both emptied.
        session.Frame()->Action(CommandId::EditUndo)->trigger();
        EXPECT_TRUE(session.Enabled(CommandId::EditUndo));
        EXPECT_TRUE(session.Enabled(CommandId::EditRedo));
        session.prompt.answers = {PromptAnswer::No};
        replace();
        EXPECT_FALSE(session.Enabled(CommandId::EditUndo));
        EXPECT_FALSE(session.Enabled(CommandId::EditRedo));
        const int count = session.Doc().NodeCount();
        // Triggering a disabled action does nothing; the count would change if a step of the
        // previous document were still within reach.
        session.Frame()->Action(CommandId::EditUndo)->trigger();
        EXPECT_EQ(session.Doc().NodeCount(), count);
        EXPECT_FALSE(session.Doc().IsModified());
    }
    // The document is b.vor, unchanged since it was dropped, so writing it again has to give the
    // same bytes.
    session.Frame()->Action(CommandId::FileSave)->trigger();
    EXPECT_EQ(Contents(b), bBytes);
}

// The reported flow through the window's own keys: Ctrl+S after Ctrl+Z wrote a's curve over b.
TEST_F(Documents, OpenAThenBThenCtrlZAndCtrlSLeaveBOnDiskAsItWas) {
    const QString a = WriteDocument(dir, "a.vor", {{5, 5}, {15, 25}});
    const QString b = WriteDocument(dir, "b.vor", {{6, 6}, {7, 7}, {8, 8}});
    const QByteArray bBytes = Contents(b);
    for (const QString& path : {a, b}) {
        session.dialogs.names = {path};
        session.Frame()->Action(CommandId::FileOpen)->trigger();
    }
    // The keys reach the window's shortcuts only once it is active.
    session.Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.Frame()));
    QWindow* window = session.Frame()->windowHandle();
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    // a.vor has two nodes and b.vor three, so a count of 2 would mean that the undo had brought
    // back a's curve.
    EXPECT_EQ(session.Doc().NodeCount(), 3);
    EXPECT_EQ(session.Title(), "b.vor - VorlanEditor");
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Contents(b), bBytes);
    EXPECT_TRUE(session.prompt.shown.empty());
    // b's own change is undone by the same key.
    session.Doc().AddNode({9, 9});
    // Also shows that the key reaches Undo at all; without this, the checks above would pass even
    // if the keystrokes were lost.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(session.Doc().NodeCount(), 3);
}

} // namespace
