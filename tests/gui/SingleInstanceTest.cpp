// The running editor's side of a hand-over, in one process: what a peer on the socket can
// make it do, when a request is delivered, and how the application takes a handed-over
// document.
#include "gui/app/SingleInstance.h"

#include "GuiSession.h"
#include "core/app/InstanceMessage.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <gtest/gtest.h>

namespace {

// Pumps events until `done` holds or the time is up.
template <class Done> bool PumpUntil(Done done, int milliseconds = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so that a condition met by the last round of events counts
    // even when the time has just run out.
    return done();
}

// Peer and editor share one thread here, so the editor's side gets on only while events are
// pumped; a plain blocking wait for its answer would stall both.
class SingleInstanceServing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(first.Claim(""), SingleInstance::Role::First);
    }

    // Sends the bytes as a peer and returns what came back before the editor hung up.
    QByteArray Say(const std::string& bytes) {
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(socket));
        EXPECT_TRUE(peer.waitForConnected(1000));
        peer.write(bytes.data(), static_cast<qint64>(bytes.size()));
        QByteArray answer;
        // The condition also gathers the answer: each round adds what has arrived, until the
        // editor closes the connection. The read after the loop picks up bytes that came in
        // together with the close.
        EXPECT_TRUE(PumpUntil([&] {
            answer += peer.readAll();
            return peer.state() == QLocalSocket::UnconnectedState;
        })) << "the editor hangs up after one message";
        return answer + peer.readAll();
    }

    // The order matters: the socket's path is built from the folder, and the instance from the
    // path. Members are destroyed in reverse, so the instance is gone before its folder is
    // removed.
    QTemporaryDir folder;
    const std::string socket = folder.filePath("vorlan-editor-x11-:9").toStdString();
    SingleInstance first{socket};
    std::vector<QString> delivered;
};

TEST_F(SingleInstanceServing, APeerCanOnlyAskForAnAbsoluteFileOrTheWindow) {
    const QByteArray ack(1, InstanceMessage::kAcknowledgement);
    // Requests that come before the window exists wait for it.
    EXPECT_EQ(Say(InstanceMessage::Encode("/two words/and\na break.vor")), ack);
    // The waiting request is handed over within this call, as no events run before the check. Its
    // space and line break arrive unchanged.
    first.DeliverTo([this](const QString& path) { delivered.push_back(path); });
    EXPECT_EQ(delivered, std::vector<QString>{"/two words/and\na break.vor"});
    delivered.clear();
    // The first lacks the VOR1 mark. The next two are well formed, with lengths 7 and 0x0c = 12
    // that fit their text, but name no absolute path. The last has bytes after a complete message.
    // The explicit 8 is needed because the length holds zero bytes, which would otherwise end the
    // string.
    const std::string refused[] = {
        "open /etc/passwd",
        std::string("VOR1\x07\0\0\0", 8) + "cup.vor",
        std::string("VOR1\x0c\0\0\0", 8) + "--new-window",
        InstanceMessage::Encode("/a.vor") + "VOR1",
    };
    for (const std::string& bytes : refused)
        EXPECT_EQ(Say(bytes), QByteArray()) << bytes;
    EXPECT_TRUE(delivered.empty()) << delivered.front().toStdString();
    // An empty path is a valid request, acknowledged like a file and delivered as an empty string.
    EXPECT_EQ(Say(InstanceMessage::Encode("")), ack);
    EXPECT_EQ(delivered, std::vector<QString>{""}) << "only the window is asked for";
}

TEST_F(SingleInstanceServing, ARequestWaitsForAnOpenDialog) {
    first.DeliverTo([this](const QString& path) { delivered.push_back(path); });
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(PumpUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    // The acknowledgement does not wait for the dialog, only the delivery does, so the other start
    // need not stay until the user has closed it.
    EXPECT_FALSE(Say(InstanceMessage::Encode("/cup.vor")).isEmpty());
    EXPECT_FALSE(PumpUntil([this] { return !delivered.empty(); }, 500))
        << "delivered under a dialog that may be working on the document";
    dialog.close();
    EXPECT_TRUE(PumpUntil([this] { return !delivered.empty(); }));
    EXPECT_EQ(delivered, std::vector<QString>{"/cup.vor"});
}

class HandedOver : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(session.Start());
        // A node makes the document modified, so that replacing it has to raise the question
        // whether to save.
        session.Doc().AddNode({10, 20});
        ASSERT_TRUE(session.Doc().IsModified());
    }
    QTemporaryDir dir;
    GuiSession session;
};

TEST_F(HandedOver, ADocumentAsksToSaveTheModifiedOneAsFileOpenDoes) {
    const QString cup = WriteDocument(dir, "cup.vor", {{1, 1}, {2, 2}});
    session.prompt.answers = {PromptAnswer::Cancel};
    session.app->OpenHandedOverDocument(cup);
    EXPECT_EQ(session.prompt.Texts(), std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(session.Title(), "Untitled* - VorlanEditor") << "cancelled: the document stays";
    session.prompt.answers = {PromptAnswer::No};
    session.app->OpenHandedOverDocument(cup);
    EXPECT_EQ(session.Title(), "cup.vor - VorlanEditor");
    // The file heads the recent list only now that it was really opened.
    EXPECT_EQ(session.app->RecentFiles().Entries().front(), cup.toStdString());
}

TEST_F(HandedOver, NoDocumentOnlyBringsTheWindowForward) {
    // A second window takes the activation first; otherwise the frame could already be active, and
    // the check below would prove nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return other.isActiveWindow(); }));
    session.Frame()->showMinimized();
    GuiSession::Settle();
    session.app->OpenHandedOverDocument("");
    EXPECT_TRUE(PumpUntil([this] { return session.Frame()->isActiveWindow(); }));
    EXPECT_FALSE(session.Frame()->isMinimized());
    EXPECT_TRUE(session.prompt.shown.empty()) << "nothing asked: the document stays";
    EXPECT_TRUE(session.Doc().IsModified());
}

} // namespace
