// Later starts of the real program while one runs, as a file manager makes them: each hands
// its document to the running editor and ends, unless it asks for a window of its own or the
// running editor cannot take it. The windows are watched and driven from outside with
// xdotool, as no window manager runs here.
#include "EditorProcesses.h"
#include "GuiSession.h"
#include "gui/app/SingleInstance.h"

#include <csignal>

namespace {

// Far more than a hand-over takes, far less than the wait for a hung editor adds to it.
constexpr int kHandOverMs = 1500;
const QString kUntitled = "Untitled - VorlanEditor";

class SecondStart : public EditorProcesses {
protected:
    static QString Title(const QString& window) { return Xdotool({"getwindowname", window}); }
    // The window on top where the editors' windows overlap (every fresh profile places them
    // alike).
    static QString OnTop() {
        return Xdotool({"mousemove", "300", "200", "getmouselocation", "--shell"})
            .section("WINDOW=", 1)
            .trimmed();
    }
    // True when the start ended at once and well, having handed its document over.
    static bool EndedAtOnce(QProcess& editor) {
        return editor.waitForFinished(kHandOverMs) && editor.exitStatus() == QProcess::NormalExit &&
               editor.exitCode() == 0;
    }
    QByteArray Profile() const {
        QFile file(ProfilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Document(const QString& name) const {
        return WriteDocument(root, "docs/" + name, {{10, 10}, {50, 60}, {90, 80}});
    }
};

TEST_F(SecondStart, HandsItsDocumentToTheRunningEditorAndEnds) {
    QProcess& first = Start({});
    const QString window = WindowOf(first);
    ASSERT_FALSE(window.isEmpty());
    // Named relative to the second start's own folder, which the running editor does not share.
    const QString folder = root.filePath("docs/two words\nand a break");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString cup = Document("two words\nand a break/cup.vor");
    QProcess& second = Start({"cup.vor"}, folder);
    EXPECT_TRUE(EndedAtOnce(second)) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Title(window) == "cup.vor - VorlanEditor"; }))
        << Title(window).toStdString();
    EXPECT_EQ(Xdotool({"search", "--onlyvisible", "--name", "VorlanEditor$"}), window)
        << "one window";
    Exit(window, first);
    const QSettings profile(ProfilePath(), QSettings::IniFormat);
    EXPECT_EQ(profile.value("Recent File List/File1").toString(), cup);
}

TEST_F(SecondStart, ANewWindowIsItsOwnAndAStartWithoutADocumentRaisesTheRunningOne) {
    QProcess& first = Start({});
    const QString window = WindowOf(first);
    QProcess& separate = Start({"--new-window"});
    const QString own = WindowOf(separate);
    ASSERT_FALSE(own.isEmpty()) << "no window of its own for --new-window";
    EXPECT_NE(own, window);
    Xdotool({"windowraise", own});
    ASSERT_EQ(OnTop(), own);
    const QByteArray profileBefore = Profile();

    EXPECT_TRUE(EndedAtOnce(Start({})));
    // The focus it asks for is the window manager's to give (the in-process tests see it
    // given); raised it is in any case.
    EXPECT_TRUE(WaitUntil([&] { return OnTop() == window; })) << OnTop().toStdString();
    EXPECT_EQ(Profile(), profileBefore) << "the start that ended wrote the profile";

    // Later starts go to the first editor, never to the one started on its own.
    EXPECT_TRUE(EndedAtOnce(Start({Document("vase.vor")})));
    EXPECT_TRUE(WaitUntil([&] { return Title(window) == "vase.vor - VorlanEditor"; }));
    EXPECT_EQ(Title(own), kUntitled);
    EXPECT_EQ(separate.state(), QProcess::Running);
}

TEST_F(SecondStart, TheSocketOfAKilledEditorDoesNotStopTheNextStart) {
    QProcess& killed = Start({});
    ASSERT_FALSE(WindowOf(killed).isEmpty());
    killed.kill();
    killed.waitForFinished(kWaitMs);
    // Sockets are "system" files; the lock beside the socket is a plain one.
    const QStringList left = QDir(root.filePath("run")).entryList(QDir::System);
    ASSERT_EQ(left.size(), 1) << "the dead editor's socket stays behind";

    QProcess& next = Start({Document("cup.vor")});
    const QString window = WindowOf(next);
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(Title(window), "cup.vor - VorlanEditor");
    EXPECT_TRUE(EndedAtOnce(Start({}))) << "the next start listens in its place";
}

TEST_F(SecondStart, AHungEditorDelaysTheNextStartOnlyBriefly) {
    QProcess& hung = Start({});
    const QString window = WindowOf(hung);
    ::kill(static_cast<pid_t>(hung.processId()), SIGSTOP);
    QProcess& next = Start({Document("cup.vor")});
    const QString own = WindowOf(next);
    ::kill(static_cast<pid_t>(hung.processId()), SIGCONT);
    ASSERT_FALSE(own.isEmpty()) << "no window of its own after the wait";
    EXPECT_NE(own, window);
    EXPECT_EQ(Title(own), "cup.vor - VorlanEditor");
    // Answering this start, the woken editor has passed the request it found waiting.
    EXPECT_TRUE(EndedAtOnce(Start({})));
    EXPECT_EQ(Title(window), kUntitled) << "the request the start gave up on was carried out";
}

} // namespace
