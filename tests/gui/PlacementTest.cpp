// The stored window placement under a real window manager, whose title bar and borders put
// the frame and the window at different places and whose geometry changes come later than
// the requests. Runs ending maximized, minimized or moved must leave the normal rectangle
// exactly where the window was.
#include "GuiSession.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <array>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

constexpr int kWait = 5000;

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* connection = Connection();
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// What a pager or the title bar's buttons do: a request to the window manager, behind the
// program's back, which learns of it only from the window manager's answer.
void AskWindowManager(const QWidget& window, const char* message,
                      std::array<std::uint32_t, 5> data) {
    xcb_connection_t* connection = Connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = Atom(message);
    std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

constexpr std::uint32_t kFromPager = 2;

void UserMaximizes(const QWidget& window) {
    constexpr std::uint32_t kAdd = 1;
    AskWindowManager(window, "_NET_WM_STATE",
                     {kAdd, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                      Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kFromPager, 0});
}

void UserMinimizes(const QWidget& window) {
    constexpr std::uint32_t kIconicState = 3;
    AskWindowManager(window, "WM_CHANGE_STATE", {kIconicState, 0, 0, 0, 0});
}

// As a drag of the title bar ends: the frame's top left corner goes to `to`.
void UserMoves(const QWidget& window, QPoint to) {
    constexpr std::uint32_t kNorthWest = 1;
    constexpr std::uint32_t kXAndY = 3 << 8;
    const qreal scale = window.devicePixelRatio();
    AskWindowManager(window, "_NET_MOVERESIZE_WINDOW",
                     {kNorthWest | kXAndY | kFromPager << 12,
                      static_cast<std::uint32_t>(qRound(to.x() * scale)),
                      static_cast<std::uint32_t>(qRound(to.y() * scale)), 0, 0});
}

bool Decorated(const QWidget& window) {
    return window.frameGeometry().top() < window.geometry().top();
}

class Placement : public ::testing::Test {
protected:
    // One window manager for the whole suite, its log in a folder of its own. A window
    // mapped before it runs stays bare, so each probe is a new window.
    static void SetUpTestSuite() {
        s_manager = new Manager;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CACHE_HOME", s_manager->cache.path());
        s_manager->process.setProcessEnvironment(environment);
        s_manager->process.start(VORLAN_OPENBOX, {"--sm-disable"});
        s_managed = s_manager->process.waitForStarted() && WaitForManager();
    }
    static bool WaitForManager() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWait) {
            QWidget probe;
            probe.resize(100, 100);
            probe.show();
            if (QTest::qWaitFor([&] { return Decorated(probe); }, 200))
                return true;
        }
        return false;
    }
    static void TearDownTestSuite() {
        s_manager->process.terminate();
        s_manager->process.waitForFinished();
        delete s_manager;
    }
    void SetUp() override {
        ASSERT_TRUE(s_managed) << "openbox does not manage the windows";
        ClearProfile();
    }

    static void StoreRect(const QString& rect) {
        QSettings settings("Kestrali", "VorlanEditor");
        settings.setValue("WindowPos/Rect", rect);
    }
    static std::string Stored(const QString& key) {
        QSettings settings("Kestrali", "VorlanEditor");
        return settings.value("WindowPos/" + key).toString().toStdString();
    }
    // A run that starts the program and waits until the window manager has framed its
    // window, and has maximized it when the profile says so.
    static std::unique_ptr<GuiSession> Start() {
        auto session = std::make_unique<GuiSession>();
        EXPECT_TRUE(session->Start());
        const CMainFrame& frame = *session->Frame();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Decorated(frame) && (!frame.isMaximized() || FillsTheScreen(frame)); },
            kWait));
        return session;
    }
    // Maximized by openbox, the window keeps its title bar and loses its borders: it meets
    // the work area's sides and bottom, within a pixel at twice the scale. The window's own
    // rectangle, not the frame's: Qt learns the frame's new margins only at the window's next
    // move, which may have come before the window manager changed them.
    static bool FillsTheScreen(const QWidget& frame) {
        const QRect window = frame.geometry();
        const QRect area = frame.screen()->availableGeometry();
        return std::abs(window.left() - area.left()) <= 1 &&
               std::abs(window.right() - area.right()) <= 1 &&
               std::abs(window.bottom() - area.bottom()) <= 1;
    }
    static void WaitUntilMaximized(const QWidget& frame) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return frame.isMaximized() && FillsTheScreen(frame); }, kWait))
            << "maximized " << frame.isMaximized() << ", the window at "
            << testing::PrintToString(frame.geometry());
    }
    // The frame's position and the window's size, as the profile stores them, once the
    // window manager has put the window there.
    static void ExpectPlace(const QWidget& frame, const QRect& place) {
        const auto actual = [&] { return QRect(frame.pos(), frame.size()); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return actual() == place; }, kWait))
            << "the window is at " << testing::PrintToString(actual()) << ", not at "
            << testing::PrintToString(place);
    }

    struct Manager {
        QTemporaryDir cache;
        QProcess process;
    };
    static inline Manager* s_manager = nullptr;
    static inline bool s_managed = false;
};

const QString kRect = "0120 0080 0620 0480";
const QRect kPlace(120, 80, 500, 400);

TEST_F(Placement, RunsEndingMaximizedKeepTheNormalRectangle) {
    StoreRect(kRect);
    {
        auto run = Start();
        ExpectPlace(*run->Frame(), kPlace);
        UserMaximizes(*run->Frame());
        WaitUntilMaximized(*run->Frame());
        run->Close();
    }
    EXPECT_EQ(Stored("Rect"), kRect.toStdString()) << "a run maximized by the user";
    EXPECT_EQ(Stored("maximized"), "1");
    for (int i = 2; i <= 5; ++i) {
        auto run = Start();
        EXPECT_TRUE(run->Frame()->isMaximized());
        run->Close();
        EXPECT_EQ(Stored("Rect"), kRect.toStdString()) << "after run " << i << ", maximized";
    }
    auto run = Start();
    run->Frame()->showNormal();
    ExpectPlace(*run->Frame(), kPlace);
}

TEST_F(Placement, RunsEndingMinimizedKeepTheNormalRectangle) {
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized, then minimized" : "minimized");
        ClearProfile();
        StoreRect(kRect);
        {
            auto run = Start();
            ExpectPlace(*run->Frame(), kPlace);
            if (maximized) {
                UserMaximizes(*run->Frame());
                WaitUntilMaximized(*run->Frame());
            }
            UserMinimizes(*run->Frame());
            EXPECT_TRUE(QTest::qWaitFor([&] { return run->Frame()->isMinimized(); }, kWait));
            run->Close();
        }
        EXPECT_EQ(Stored("Rect"), kRect.toStdString());
        EXPECT_EQ(Stored("iconized"), "1");
        EXPECT_EQ(Stored("maximized"), maximized ? "1" : "0");
        Start()->Close();
        EXPECT_EQ(Stored("Rect"), kRect.toStdString()) << "after a run started minimized";
    }
}

TEST_F(Placement, ARunMovedByTheUserKeepsTheNewPosition) {
    StoreRect(kRect);
    {
        auto run = Start();
        ExpectPlace(*run->Frame(), kPlace);
        UserMoves(*run->Frame(), {300, 200});
        ExpectPlace(*run->Frame(), {300, 200, 500, 400});
        run->Close();
    }
    EXPECT_EQ(Stored("Rect"), "0300 0200 0800 0600");
    auto run = Start();
    ExpectPlace(*run->Frame(), {300, 200, 500, 400});
}

} // namespace
