// File > Render under Xvfb with POV-Ray: F9 renders the sample in the background at the
// pane's size and shows the picture, an edit offers a new render, Cancel ends POV-Ray at once
// and removes its folder, and a missing POV-Ray says how to install it.
#include "GuiSession.h"
#include "core/render/PaneRender.h"
#include "core/render/PovrayCommand.h"
#include "gui/preview/GLView.h"
#include "gui/render/RenderWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own session, already showing vase.vor, but no render window: Window() looks
// it up among the frame's children on every call and gives null until a render has made one.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(session.Start({QString(VORLAN_EXAMPLES) + "/vase.vor"}));
        // A small pane renders quickly.
        session.Frame()->resize(360, 200);
        GuiSession::Settle();
    }
    RenderWindow* Window() const { return session.Frame()->findChild<RenderWindow*>(); }
    // The key goes to the widget that has the focus, or to the frame when none has it. Settling
    // afterwards lets the command run before a test asks for Window().
    void PressF9() {
        session.Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(session.Frame()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : session.Frame(), Qt::Key_F9);
        GuiSession::Settle();
    }
    // Polls every 20 ms for at most 60 s, with events running so that the render can report its
    // end. False means that no picture was there when the wait ended. Window() is used unchecked,
    // so the render window must exist before this is called.
    bool WaitForPicture() {
        QElapsedTimer timer;
        timer.start();
        while (Window()->Rendering() && timer.elapsed() < 60000)
            QTest::qWait(20);
        return !Window()->Picture().isNull();
    }
    GuiSession session;
};

TEST_F(Render, F9RendersThePanesSolidAtThePanesSizeAndAnEditOffersANewRender) {
    PressF9();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Window()->Rendering()) << "the editor goes on while POV-Ray runs";
    ASSERT_TRUE(WaitForPicture()) << session.prompt.Texts().size();
    const QWidget* pane = session.Frame()->PreviewPane()->Canvas();
    if (pane == nullptr)
        pane = session.Frame()->PreviewPane();
    // The picture is measured in device pixels, the widget in logical ones: a canvas of 300 x 150
    // at a ratio of 2 needs a picture of 600 x 300.
    EXPECT_EQ(Window()->Picture().size(), pane->size() * pane->devicePixelRatio());
    EXPECT_EQ(Window()->findChild<QProgressBar*>("Progress")->value(), 100);
    EXPECT_TRUE(Window()->findChild<QPushButton*>("SaveImage")->isEnabled());
    EXPECT_TRUE(session.prompt.shown.empty());

    auto* again = Window()->findChild<QPushButton*>("RenderAgain");
    EXPECT_FALSE(again->isVisible());
    // The change is made on a separate curve value, so the document learns of it only through
    // ReplaceCurve, which is what brings the button up. The index needs a sample with at least
    // three points.
    Curve moved = session.Doc().CurveValue();
    moved.points[2].x += 40;
    session.Doc().ReplaceCurve(moved);
    GuiSession::Settle();
    EXPECT_TRUE(again->isVisible());
    again->click();
    // No events run between the click and this check, so the click itself has to start the render.
    EXPECT_TRUE(Window()->Rendering());
    EXPECT_TRUE(WaitForPicture());
    EXPECT_FALSE(again->isVisible());
}

TEST_F(Render, CancelEndsPovRayAtOnceAndRemovesItsFolder) {
    PressF9();
    ASSERT_TRUE(Window()->Rendering());
    // The path is kept now because the folder is to be gone after Cancel. Finding the scene in it
    // first shows that the later check is about a folder that did exist.
    const QString folder = Window()->Folder();
    EXPECT_TRUE(QDir(folder).exists(kRenderScene));
    Window()->findChild<QPushButton*>("Cancel")->click();
    // Nothing is pumped or waited for after the click: the render has ended and the folder has
    // gone by the time click() returns.
    EXPECT_FALSE(Window()->Rendering());
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(Window()->Picture().isNull());
    EXPECT_TRUE(session.prompt.shown.empty());
}

TEST_F(Render, AMissingPovRaySaysHowToInstallIt) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QDir::tempPath().toUtf8() + "/vorlan-no-such-folder");
    PressF9();
    QTest::qWait(100);
    // PATH is put back before the checks, so that a failing ASSERT, which leaves the test at once,
    // cannot pass the broken PATH on to later tests.
    qputenv("PATH", path);
    EXPECT_FALSE(Window()->Rendering());
    ASSERT_EQ(session.prompt.shown.size(), 1u);
    EXPECT_EQ(session.prompt.shown[0].text, kPovrayMissing);
    EXPECT_NE(session.prompt.shown[0].text.find("sudo apt-get install povray"), std::string::npos);
}

} // namespace

namespace {

// Pictures of the render window while POV-Ray runs and once it is done, written when the
// suite runs with VORLAN_SHOTS set to a folder under build/.
TEST(RenderShots, DuringAndAfterARender) {
    const QString folder = qEnvironmentVariable("VORLAN_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VORLAN_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    ClearProfile();
    GuiSession session;
    ASSERT_TRUE(session.Start({QString(VORLAN_EXAMPLES) + "/goblet.vor"}));
    session.Frame()->resize(900, 600);
    GuiSession::Settle();
    // Tilted to see the goblet from the side, as in the pane beside it.
    CGLView* pane = session.Frame()->PreviewPane();
    // The mouse events must go to the canvas when there is one. The cast gives both branches the
    // common type QWidget*, which the conditional operator needs.
    QWidget* surface = pane->Canvas() != nullptr ? static_cast<QWidget*>(pane->Canvas()) : pane;
    QTest::mousePress(surface, Qt::LeftButton, {}, {100, 100});
    // A move has no button of its own, hence NoButton, but it reports the left one as held, which
    // makes it a drag: 60 to the right and 280 down from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 380), surface->mapToGlobal(QPointF(160, 380)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {160, 380});
    GuiSession::Settle();
    pane->GrabFramebuffer().save(QString("%1/render-pane-x%2.png")
                                     .arg(folder)
                                     .arg(QString::number(qApp->devicePixelRatio())));
    session.Frame()->Action(CommandId::FileRender)->trigger();
    auto* window = session.Frame()->findChild<RenderWindow*>();
    ASSERT_NE(window, nullptr);
    const QString ratio = QString::number(qApp->devicePixelRatio());
    QElapsedTimer timer;
    timer.start();
    bool during = false;
    while (window->Rendering() && timer.elapsed() < 60000) {
        QTest::qWait(10);
        // Only the first moment past 20 percent is pictured. A render that is over before a poll
        // sees that value leaves no such picture, and the test still passes.
        if (!during && window->findChild<QProgressBar*>("Progress")->value() > 20) {
            window->grab().save(QString("%1/render-during-x%2.png").arg(folder).arg(ratio));
            during = true;
        }
    }
    GuiSession::Settle();
    window->grab().save(QString("%1/render-after-x%2.png").arg(folder).arg(ratio));
}

} // namespace
