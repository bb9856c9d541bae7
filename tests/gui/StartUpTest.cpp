// Start-up as a user meets it: without a file, with a document, with a file that cannot be
// opened or is not a document; the desktop files written for the user at every start.
#include "GuiSession.h"
#include "core/app/DesktopEntry.h"
#include "gui/preview/GLView.h"

#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The members are constructed before SetUp runs, and each test body calls Start itself, so the
// program starts only after the profile has been cleared. GoogleTest builds a new fixture for each
// test, so no session or folder carries over.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override { ClearProfile(); }
    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it: the documents stay on disk until the
    // session is gone.
    GuiSession session;
};

TEST_F(StartUp, WithoutArgumentsShowsAnEmptyCleanUntitledDocument) {
    ASSERT_TRUE(session.Start());
    CMainFrame* frame = session.Frame();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(session.Title(), "Untitled - VorlanEditor");
    EXPECT_EQ(session.Doc().NodeCount(), 0);
    EXPECT_FALSE(session.Doc().IsModified());
    EXPECT_FALSE(session.Enabled(CommandId::EditUndo));
    EXPECT_FALSE(session.Enabled(CommandId::EditRedo));
    // The parentheses keep the preprocessor from splitting the braced list at its commas into
    // extra macro arguments.
    EXPECT_EQ(frame->StatusTexts(), (QStringList{"Select a tool and start editing.", "Polygons: 0",
                                                 "Nodes: 0", "Steps: 10"}));
    EXPECT_EQ(frame->pos(), QPoint(10, 10));
    EXPECT_EQ(frame->size(), QSize(600, 400));
    // QWidget::focusWidget gives the child that last took the focus within this window, so the
    // check holds even when the window is not the active one on the display.
    EXPECT_EQ(frame->focusWidget(), static_cast<QWidget*>(frame->PreviewPane()))
        << "the preview starts as the active pane";
    EXPECT_TRUE(session.prompt.shown.empty());
}

TEST_F(StartUp, WithADocumentOpensItCleanAndFirstInTheRecentFiles) {
    const QString path = WriteDocument(dir, "cup.vor", {{10, 10}, {50, 60}, {90, 80}, {20, 200}});
    ASSERT_TRUE(session.Start({path}));
    EXPECT_EQ(session.Title(), "cup.vor - VorlanEditor");
    EXPECT_EQ(session.Doc().NodeCount(), 4);
    EXPECT_FALSE(session.Doc().IsModified());
    // Stops the test here when the list is empty, since front() on the next line needs an entry.
    ASSERT_FALSE(session.app->RecentFiles().Entries().empty());
    EXPECT_EQ(session.app->RecentFiles().Entries().front(), path.toStdString());
    // mid(1) skips the first text, the hint, and compares the three figures after it.
    EXPECT_EQ(session.Frame()->StatusTexts().mid(1),
              (QStringList{"Polygons: 115", "Nodes: 4", "Steps: 10"}));
    QStringList menu;
    for (QAction* action : session.Frame()->FileMenu()->actions())
        if (action->isVisible())
            menu << action->text();
    // Shortened by the same function and limit as the expected menu entry, so the check does not
    // depend on how long the temporary folder's path is.
    const QString shown = QString::fromStdString(AbbreviatePath(path.toStdString(), 30));
    EXPECT_TRUE(menu.contains("&1 " + shown)) << menu.join('|').toStdString();
    EXPECT_FALSE(menu.contains("Recent File"));
}

TEST_F(StartUp, AFileThatCannotBeOpenedEndsTheProgramWithAMessage) {
    const QString missing = dir.filePath("missing.vor");
    EXPECT_FALSE(session.Start({missing}));
    ASSERT_EQ(session.prompt.shown.size(), 1u);
    EXPECT_NE(session.prompt.shown[0].text.find("missing.vor"), std::string::npos);
    EXPECT_EQ(session.prompt.shown[0].icon, PromptIcon::Exclamation);
    EXPECT_FALSE(session.Frame()->isVisible()) << "no main window stays on screen";
    // Destroys the program before the settings are read, so that anything it stores while closing
    // would be seen by the check below.
    session.app.reset();
    QSettings settings("Kestrali", "VorlanEditor");
    EXPECT_FALSE(settings.contains("WindowPos/Rect")) << "a window never shown is not placed";
}

TEST_F(StartUp, AFileThatIsNotADocumentGivesAnEmptyDocumentBearingItsName) {
    const QString path = dir.filePath("notes.vor");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The escape ends at N, which is no hex digit: the file holds one line feed byte and then 18
    // characters of text.
    file.write("\x0aNOT A CURVE AT ALL");
    file.close();
    ASSERT_TRUE(session.Start({path}));
    EXPECT_EQ(session.prompt.Texts(),
              std::vector<std::string>{"   This is not a Vorlan Editor file!"});
    EXPECT_EQ(session.Title(), "notes.vor - VorlanEditor");
    EXPECT_EQ(session.Doc().NodeCount(), 0);
    EXPECT_FALSE(session.Doc().IsModified());
}

TEST_F(StartUp, RewritesTheDesktopFilesForTheUserForTheRunningProgram) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Must stay ahead of the removal and the overwriting below, which would otherwise hit real
    // files.
    ASSERT_TRUE(data.startsWith("/tmp/")) << "tests never touch the user's own folders";
    // With the old file gone, opening it after the start succeeds only if the start wrote it anew.
    QFile::remove(data + "/mime/packages/vorlan-editor.xml");
    {
        // The inner block closes this file at its end, which flushes the stale text to disk before
        // the program starts.
        QFile stale(data + "/applications/vorlan-editor.desktop");
        ASSERT_TRUE(QDir().mkpath(data + "/applications") && stale.open(QIODevice::WriteOnly));
        stale.write("[Desktop Entry]\nExec=vorlan-editor %f\n");
    }
    ASSERT_TRUE(session.Start());
    QFile entry(data + "/applications/vorlan-editor.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    const auto binary =
        ExecArgument(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    ASSERT_TRUE(binary);
    // The leading line feed and the closing one pin the whole line, so the stale Exec value cannot
    // match.
    EXPECT_TRUE(text.contains("\nExec=" + QByteArray::fromStdString(*binary) + " %f\n"))
        << "the test binary, which is no installed copy";
    EXPECT_TRUE(text.contains("MimeType=application/x-vorlan-document;"));
    QFile mime(data + "/mime/packages/vorlan-editor.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.vor\"/>"));
    EXPECT_TRUE(QFile::exists(data + "/icons/hicolor/scalable/apps/vorlan-editor.svg"));
}

} // namespace
