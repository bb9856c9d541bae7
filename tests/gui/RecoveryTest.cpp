// Crash recovery in the window: the recovery file follows the modified document from a timer
// (never inside a change, at most once a second, nothing during a drag) and goes with a save, a
// discard and a clean exit; a start offers what editors that are gone left, and the choices
// bring documents back modified under their own paths, or throw them away.
#include "GuiSession.h"
#include "ModalDriver.h"
#include "core/platform/AtomicFile.h"
#include "core/recovery/RecoveryFile.h"
#include "core/recovery/RecoveryFolder.h"
#include "gui/app/RecoveryDialog.h"
#include "gui/app/RecoveryKeeper.h"
#include "gui/editor/VorlanEditorView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The path is read from the environment on each call and must match the folder the program itself
// uses. XDG_STATE_HOME has to be set to a place meant for tests, since ClearState deletes this
// folder with all it holds.
QString StateFolder() {
    return qEnvironmentVariable("XDG_STATE_HOME") + "/vorlan-editor";
}

void ClearState() {
    QDir(StateFolder()).removeRecursively();
}

// Gives nullopt both for a file that cannot be read and for one that does not decode, so a caller
// that needs to tell the two apart has to check for existence as well. The error text is dropped.
std::optional<RecoveryFile> Read(const std::string& file) {
    std::string error;
    const auto contents = ReadWholeFile(file, error);
    RecoveryFile read;
    if (!contents || RecoveryFile::Decode(*contents, read) != RecoveryTrouble::None)
        return std::nullopt;
    return read;
}

// Runs the event loop until `done`, for at most three seconds.
template <class Done> bool SettleUntil(Done done) {
    // Each qWait runs the event loop for about 2 ms, which lets the keeper's timer fire; a plain
    // sleep would hold it back. The condition is asked once more at the end, so one that comes
    // true during the last wait still counts.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 3000)
        QTest::qWait(2);
    return done();
}

class Recovery : public ::testing::Test {
protected:
    // The state folder is emptied before the start, because a file left there would be offered in
    // a dialog that nobody answers here. The keeper and its file name can be fetched only once the
    // program has started.
    void SetUp() override {
        ClearProfile();
        ClearState();
        ASSERT_TRUE(session.Start());
        keeper = session.app->Recovery();
        ASSERT_NE(keeper, nullptr);
        file = keeper->File();
    }
    // A test may end with a modified document and its recovery file still on disk, as the drag
    // test does; the next start must not find it.
    void TearDown() override { ClearState(); }
    bool Kept() const { return QFile::exists(QString::fromStdString(file)); }
    // Waits for the write of the change just made.
    std::optional<RecoveryFile> Written() {
        // No write pending means that the last one is done. If the wait runs out, the expectation
        // fails and the caller gets whatever the file holds at that moment.
        EXPECT_TRUE(SettleUntil([this] { return !keeper->Pending(); }));
        return Read(file);
    }

    // Declared before the session, so the folder is removed only after the session is destroyed.
    QTemporaryDir dir;
    GuiSession session;
    CRecoveryKeeper* keeper = nullptr;
    std::string file;
};

TEST_F(Recovery, TheFileFollowsTheModifiedDocumentFromATimerAtMostOnceASecond) {
    CVorlanEditorDoc& doc = session.Doc();
    EXPECT_TRUE(QString::fromStdString(file).startsWith(StateFolder() + "/"));
    EXPECT_FALSE(Kept()) << "an unmodified document keeps no file";
    // The stamp counts whole seconds, so the change can fall into the same second as this reading
    // or the later one; both bounds therefore include equality.
    const std::int64_t before = QDateTime::currentSecsSinceEpoch();
    doc.AddNode({10, 20});
    EXPECT_FALSE(Kept()) << "nothing is written inside the change";
    EXPECT_TRUE(keeper->Pending());
    const auto first = Written();
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->documentPath, "");
    EXPECT_EQ(first->bytes, doc.CurrentBytes());
    EXPECT_GE(first->changedAt, before);
    EXPECT_LE(first->changedAt, QDateTime::currentSecsSinceEpoch());
    EXPECT_TRUE(doc.IsModified()) << "the write is no save";
    EXPECT_EQ(session.Title(), "Untitled* - VorlanEditor");

    doc.AddNode({30, 40});
    doc.AddNode({50, 60});
    // 300 ms is well inside the second that must pass between writes, yet long enough for a timer
    // that ignored the limit to fire.
    QTest::qWait(300);
    EXPECT_EQ(Read(file), first) << "the next write waits for the second to pass";
    const auto second = Written();
    // The clock started only after the first write had been noticed and read back, so slightly
    // less than a full second may show on it; 950 leaves 50 ms for that.
    EXPECT_GE(sinceFirst.elapsed(), 950);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->bytes, doc.CurrentBytes()) << "both changes in one write";

    // Save, a discard at New and a clean exit each take the file away.
    const QString saved = dir.filePath("saved.vor");
    session.dialogs.names = {saved};
    session.Frame()->Action(CommandId::FileSaveAs)->trigger();
    EXPECT_FALSE(Kept());
    // A new change after the save brings the file back, now with the saved path in place of the
    // empty one.
    doc.AddNode({70, 80});
    const auto afterSave = Written();
    ASSERT_TRUE(afterSave);
    EXPECT_EQ(afterSave->documentPath, saved.toStdString());
    session.prompt.answers = {PromptAnswer::No};
    session.Frame()->Action(CommandId::FileNew)->trigger();
    EXPECT_FALSE(Kept());
    doc.AddNode({90, 100});
    ASSERT_TRUE(Written());
    session.prompt.answers = {PromptAnswer::No};
    session.Close();
    EXPECT_FALSE(Kept());
}

TEST_F(Recovery, ADragWritesNothingBeforeItsRelease) {
    const QString cup = WriteDocument(dir, "cup.vor", {{100, 100}, {200, 100}, {300, 100}});
    ASSERT_TRUE(session.app->OpenDocumentFile(cup));
    session.Frame()->resize(1100, 800);
    session.Frame()->Action(CommandId::ToolTranslate)->trigger();
    GuiSession::Settle();
    QWidget* surface = session.Frame()->Editor()->viewport();
    QTest::mousePress(surface, Qt::LeftButton, {}, {200, 100});
    for (int x = 205; x <= 300; x += 5) {
        // A move names no button as its cause and the left one as held down, which is what the
        // view receives during a drag. The loop sends 20 of them, from x = 205 to 300.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 150), surface->mapToGlobal(QPointF(x, 150)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(surface, &move);
        // Running the event loop between the moves gives a timer the chance to act in the middle
        // of the drag. The check below is on Pending, so even a scheduled write fails the test,
        // not just a finished one.
        QTest::qWait(5);
        ASSERT_FALSE(keeper->Pending()) << x;
    }
    EXPECT_FALSE(Kept());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {300, 150});
    EXPECT_TRUE(keeper->Pending());
    const auto written = Written();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->documentPath, cup.toStdString());
    EXPECT_EQ(written->bytes, session.Doc().CurrentBytes());
}

// Files as editors that are gone leave them: this process's pid with start times it never had,
// as after the pid came back.
class RecoveryStart : public ::testing::Test {
protected:
    // The session is not started here: each test first leaves its files and then starts it. The
    // callback takes the place of opening another window and only notes the file it was given.
    void SetUp() override {
        ClearProfile();
        ClearState();
        ASSERT_TRUE(QDir().mkpath(StateFolder()));
        session.app->SetRecoverElsewhere(
            [this](const std::string& recoveryFile) { elsewhere.push_back(recoveryFile); });
    }
    void TearDown() override { ClearState(); }

    // The bytes come from a real document written to scratch.vor, which each call overwrites.
    // `path` is only recorded in the recovery file, so it may be empty or name a file that does
    // not exist.
    std::string Leave(const std::string& path, std::int64_t changedAt,
                      std::initializer_list<Point> points) {
        const QString scratch = WriteDocument(dir, "scratch.vor", points);
        std::string error;
        const std::string bytes = *ReadWholeFile(scratch.toStdString(), error);
        const RecoveryFile file{path, changedAt, {bytes.begin(), bytes.end()}};
        return LeaveText(file.Encode());
    }
    std::string LeaveText(const std::string& text) {
        ProcessStamp gone = *ProcessStamp::OfThisProcess();
        // The pid belongs to a running process, so the start time alone marks the editor as gone.
        // The counter adds 1 for the first file, 2 for the second and so on, which also keeps the
        // names distinct within a test.
        gone.startTime += ++left;
        const std::string name = (StateFolder() + "/").toStdString() + RecoveryFileName(gone, 1);
        EXPECT_EQ(WriteFileAtomically(name, text), std::nullopt);
        return name;
    }
    static bool Exists(const std::string& file) {
        return QFile::exists(QString::fromStdString(file));
    }
    // A file that cannot be opened gives the same empty result as an empty one.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::vector<Point> Points() const {
        std::vector<Point> points;
        for (const CNode* n = session.Doc().First(); n != nullptr; n = n->next)
            points.push_back({n->x, n->y});
        return points;
    }

    QTemporaryDir dir;
    GuiSession session;
    std::vector<std::string> elsewhere;
    int left = 0;
};

TEST_F(RecoveryStart, OneDialogOffersEveryDocumentAndTheChoicesAreCarriedOut) {
    const QString cup = WriteDocument(dir, "cup.vor", {{1, 1}});
    const QByteArray cupOnDisk = Contents(cup);
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const std::string cupRecovery = Leave(cup.toStdString(), now, {{10, 10}, {20, 30}});
    const std::string untitled = Leave("", now - 60, {{5, 5}});
    const std::string vase = Leave(dir.filePath("vase.vor").toStdString(), now - 120, {{7, 7}});
    // Cutting the encoded text to its first 40 characters makes a file that is found but cannot be
    // decoded.
    const std::string torn =
        LeaveText(RecoveryFile{"/x.vor", now, {1, 2, 3}}.Encode().substr(0, 40));
    // Set up before the start, because the dialog opens and must be answered while Start is still
    // running.
    WhenModal<CRecoveryDialog>([&](CRecoveryDialog* dialog) {
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains("cup.vor"));
        EXPECT_TRUE(texts.contains(dir.path())) << "the folder beside the name";
        EXPECT_TRUE(texts.contains("Untitled"));
        EXPECT_TRUE(texts.contains("vase.vor"));
        EXPECT_EQ(texts.filter("Damaged").size(), 1) << texts.join('|').toStdString();
        // Newest first: cup, Untitled, vase; the damaged file has no choice.
        EXPECT_EQ(dialog->findChildren<QRadioButton*>().size(), 6);
        // The choices are numbered from 0 in the order shown: cup is 0, Untitled 1 and vase 2, so
        // this discards the untitled document.
        dialog->findChild<QRadioButton*>("Discard1")->click();
        dialog->accept();
    });
    ASSERT_TRUE(session.Start());
    CVorlanEditorDoc& doc = session.Doc();
    // The file on disk holds the single node 1,1; these two can only have come from the recovery
    // file.
    EXPECT_EQ(Points(), (std::vector<Point>{{10, 10}, {20, 30}}));
    EXPECT_EQ(doc.PathName(), cup.toStdString());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(session.Title(), "cup.vor* - VorlanEditor");
    EXPECT_FALSE(session.Enabled(CommandId::EditUndo)) << "a history of its own";
    EXPECT_EQ(elsewhere, std::vector<std::string>{vase}) << "the second one in a window of its own";
    EXPECT_TRUE(Exists(vase)) << "left for that window to take";
    EXPECT_FALSE(Exists(untitled)) << "discarded";
    EXPECT_FALSE(Exists(torn));
    EXPECT_FALSE(Exists(cupRecovery));
    EXPECT_EQ(Read(session.app->Recovery()->File())->bytes, doc.CurrentBytes())
        << "taken over as this editor's own until its next write";
    EXPECT_EQ(Contents(cup), cupOnDisk) << "nothing is written over the user's file";
    session.Frame()->Action(CommandId::FileSave)->trigger();
    EXPECT_TRUE(session.dialogs.suggestions.empty()) << "Save writes where it belongs";
    // The sum is 43 bytes for the two recovered nodes, where the file on disk had one node before.
    EXPECT_EQ(Contents(cup).size(), 19 + 2 * 12);
    EXPECT_FALSE(Exists(session.app->Recovery()->File()));
}

TEST_F(RecoveryStart, DecideLaterKeepsEveryFileAndAnUntitledDocumentStaysUntitled) {
    const std::string untitled = Leave("", 100, {{5, 5}, {6, 6}});
    WhenModal<CRecoveryDialog>([](CRecoveryDialog* dialog) { dialog->reject(); });
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.Doc().NodeCount(), 0);
    EXPECT_TRUE(Exists(untitled));
    session.Close();

    // A second session in the same process stands for the next start. It finds the file because
    // the rejected dialog left it in place.
    GuiSession next;
    WhenModal<CRecoveryDialog>([](CRecoveryDialog* dialog) { dialog->accept(); });
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(next.Title(), "Untitled* - VorlanEditor");
    EXPECT_EQ(next.Doc().NodeCount(), 2);
    next.dialogs.names = {""};
    next.Frame()->Action(CommandId::FileSave)->trigger();
    EXPECT_EQ(next.dialogs.suggestions, std::vector<QString>{"Untitled.vor"})
        << "Save asks for a name";
}

// A window started to recover one document takes that file and asks nothing.
TEST_F(RecoveryStart, TheRecoverOptionTakesItsFileWithoutADialog) {
    const std::string vase = Leave(dir.filePath("vase.vor").toStdString(), 100, {{7, 7}});
    // This file has the later time, 200 against 100, so taking simply the newest one would fail
    // the test.
    const std::string other = Leave("", 200, {{8, 8}});
    // No answer to a dialog is prepared, so the start must get through without showing one. Option
    // and path are joined into a single argument.
    ASSERT_TRUE(session.Start({QString(CVorlanEditorApp::kRecoverOption) + vase.c_str()}));
    EXPECT_EQ(session.Title(), "vase.vor* - VorlanEditor");
    EXPECT_EQ(Points(), (std::vector<Point>{{7, 7}}));
    EXPECT_FALSE(Exists(vase));
    EXPECT_TRUE(Exists(other)) << "left for the next start to offer";
    EXPECT_TRUE(session.prompt.shown.empty());
}

TEST(RecoveryDialogText, TheTimeOfTheLastChangeSaysTodayOrYesterdayWithoutSeconds) {
    const QLocale before;
    // The expected texts depend on the locale, so it is fixed here and put back at the end for the
    // tests that follow in this process.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime now(QDate(2024, 6, 10), QTime(15, 30));
    // Both this and `now` are in local time, so the results do not depend on the machine's time
    // zone.
    const auto at = [](QDate date, QTime time) { return QDateTime(date, time).toSecsSinceEpoch(); };
    EXPECT_EQ(CRecoveryDialog::ChangedText(at(QDate(2024, 6, 10), QTime(14, 3, 59)), now),
              "Today, 2:03 PM");
    // Only 15 hours and 31 minutes before `now`, yet yesterday: the calendar day decides, not a
    // span of 24 hours. In the case above, 14:03:59 shows as 2:03, the seconds cut off and not
    // rounded up.
    EXPECT_EQ(CRecoveryDialog::ChangedText(at(QDate(2024, 6, 9), QTime(23, 59)), now),
              "Yesterday, 11:59 PM");
    EXPECT_EQ(CRecoveryDialog::ChangedText(at(QDate(2024, 5, 1), QTime(8, 0)), now),
              "5/1/24, 8:00 AM");
    QLocale::setDefault(before);
}

} // namespace
