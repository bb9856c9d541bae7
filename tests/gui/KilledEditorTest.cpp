// The real program killed with SIGKILL at random moments while a document is edited with the
// Add tool (clicks made with xdotool): what the next start would offer is always the document
// as of its last change or the one before, never a damaged file, and the user's own file stays
// as it was. And a start after two kills recovers both documents through its dialog.
#include "GuiSession.h"
#include "RealProgram.h"
#include "core/recovery/RecoveryFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace {

constexpr int kWaitMs = kRealProgramWaitMs;
constexpr int kKills = 24;
// Edits this far apart are each written before the next one comes.
constexpr int kEditSpacingMs = 1100;
constexpr unsigned kSeed = 20240610;

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<Point> NodesOf(const std::vector<unsigned char>& bytes) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    doc.LoadFromBytes(bytes);
    std::vector<Point> points;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next)
        points.push_back({node->x, node->y});
    return points;
}

class KilledEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir("docs"));
        environment = RealProgramEnvironment(root);
    }
    void TearDown() override {
        editor.kill();
        editor.waitForFinished(kWaitMs);
    }
    QString Start(const QStringList& arguments) {
        editor.setProcessEnvironment(environment);
        editor.setWorkingDirectory(root.path());
        editor.start(VORLAN_EDITOR, arguments);
        EXPECT_TRUE(editor.waitForStarted(kWaitMs));
        // Asked every 20 ms: xdotool's own --sync asks only twice a second.
        QString window;
        WaitUntil([&] {
            window =
                Xdotool({"search", "--onlyvisible", "--pid", QString::number(editor.processId())})
                    .section('\n', 0, 0);
            return !window.isEmpty();
        });
        return window;
    }
    void Kill() {
        editor.kill();
        ASSERT_TRUE(editor.waitForFinished(kWaitMs)) << "the killed editor is gone";
    }
    std::vector<RecoveryOffer> Offers() const {
        const RecoveryFolder folder((root.filePath("state/vorlan-editor")).toStdString());
        return folder.Offers(ProcessTable::OfThisSystem());
    }
    void ClearState() const { QDir(root.filePath("state/vorlan-editor")).removeRecursively(); }

    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess editor;
};

TEST_F(KilledEditor, OffersTheLastChangeOrTheOneBeforeAndNeverTouchesTheUsersFile) {
    const std::vector<Point> original = {{30, 40}, {60, 80}, {90, 50}};
    const QString cup = WriteDocument(root, "docs/cup.vor", {{30, 40}, {60, 80}, {90, 50}});
    const QByteArray cupOnDisk = Contents(cup);
    std::mt19937 random(kSeed);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Where a click lands in the curve's units is the window's affair: the first node the
    // editor adds tells the offset, which every later one must keep.
    std::optional<Point> offset;
    int offered = 0, last = 0, oneBefore = 0, torn = 0;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ClearState();
        const QString window = Start({"--new-window", cup});
        ASSERT_FALSE(window.isEmpty());
        const int edits = between(0, 2);
        std::vector<Point> clicks;
        for (int edit = 0; edit < edits; ++edit) {
            if (edit > 0)
                QThread::msleep(kEditSpacingMs);
            const Point click{between(40, 300), between(130, 300)};
            Xdotool({"mousemove", "--window", window, QString::number(click.x),
                     QString::number(click.y), "click", "1"});
            clicks.push_back(click);
        }
        // Half the kills come at once, while the last change may still be on its way.
        const int delay = between(0, 1) == 0 ? between(0, 30) : between(30, kEditSpacingMs);
        QThread::msleep(static_cast<unsigned long>(delay));
        Kill();

        EXPECT_EQ(Contents(cup), cupOnDisk) << "the user's file is untouched";
        const std::vector<RecoveryOffer> offers = Offers();
        ASSERT_LE(offers.size(), 1u);
        if (offers.empty()) {
            // Killed before the one change was written: the one before is the file on disk.
            EXPECT_LE(edits, 1) << "a change written a second before the kill is lost";
            oneBefore += edits;
            continue;
        }
        ++offered;
        if (offers[0].damaged) {
            ++torn;
            continue;
        }
        EXPECT_EQ(offers[0].contents.documentPath, cup.toStdString());
        const std::vector<Point> nodes = NodesOf(offers[0].contents.bytes);
        ASSERT_GT(nodes.size(), original.size());
        ASSERT_TRUE(std::equal(original.begin(), original.end(), nodes.begin()));
        const std::size_t added = nodes.size() - original.size();
        ASSERT_LE(added, clicks.size());
        if (!offset)
            offset = Point{clicks[0].x - nodes[3].x, clicks[0].y - nodes[3].y};
        for (std::size_t i = 0; i < added; ++i)
            EXPECT_EQ(nodes[3 + i], (Point{clicks[i].x - offset->x, clicks[i].y - offset->y}))
                << "edit " << i;
        if (added == clicks.size())
            ++last;
        else if (added + 1 == clicks.size())
            ++oneBefore;
        else
            ADD_FAILURE() << "offered " << added << " of " << clicks.size() << " edits";
    }
    EXPECT_EQ(torn, 0);
    EXPECT_GT(last, kKills / 3) << "most kills come after the last change was written";
    std::cout << "kills " << kKills << ", recoveries offered " << offered << " (the last change "
              << last << ", the one before " << oneBefore << "), torn files " << torn << ", "
              << clock.elapsed() << " ms, seed " << kSeed << "\n";
}

// Two editors killed, each with its document changed: the next start offers both in one
// dialog, Return takes its default, Recover for each, and the newer one comes back in this
// window, the other in a window of its own, each modified under its own name.
TEST_F(KilledEditor, TheNextStartRecoversEveryDocumentEachInAWindow) {
    const QString cup = WriteDocument(root, "docs/cup.vor", {{30, 40}, {60, 80}, {90, 50}});
    const QByteArray cupOnDisk = Contents(cup);
    // Both run at once, so that neither start finds the other's file to offer; the first
    // moves aside for the second's clicks.
    const QString first = Start({"--new-window", cup});
    Xdotool({"windowmove", "--sync", first, "800", "10"});
    Xdotool({"mousemove", "--window", first, "200", "200", "click", "1"});
    // The newer one's time differs from the older one's by whole seconds.
    QThread::msleep(1100);
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(VORLAN_EDITOR, {"--new-window"});
    ASSERT_TRUE(second.waitForStarted(kWaitMs));
    const QString window = Xdotool(
        {"search", "--sync", "--onlyvisible", "--pid", QString::number(second.processId())});
    Xdotool({"mousemove", "--window", window, "200", "200", "click", "1"});
    QThread::msleep(300);
    second.kill();
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    Kill();
    ASSERT_EQ(Offers().size(), 2u);
    editor.setProcessEnvironment(environment);
    editor.start(VORLAN_EDITOR, {"--new-window"});
    const QString dialog =
        Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Recover Unsaved Documents$"});
    ASSERT_FALSE(dialog.isEmpty());
    Xdotool({"windowfocus", "--sync", dialog, "key", "Return"});
    const QString here =
        Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Untitled\\* - VorlanEditor$"});
    const QString own =
        Xdotool({"search", "--sync", "--onlyvisible", "--name", "^cup.vor\\* - VorlanEditor$"});
    ASSERT_FALSE(here.isEmpty());
    ASSERT_FALSE(own.isEmpty()) << "the other document in a window of its own";
    EXPECT_EQ(Xdotool({"getwindowpid", here}).toLongLong(), editor.processId());
    const qint64 separate = Xdotool({"getwindowpid", own}).toLongLong();
    EXPECT_NE(separate, editor.processId());
    EXPECT_TRUE(WaitUntil([&] { return Offers().empty(); })) << "both taken by their editors";
    EXPECT_EQ(Contents(cup), cupOnDisk);
    if (separate > 0)
        ::kill(static_cast<pid_t>(separate), SIGKILL);
}

} // namespace
