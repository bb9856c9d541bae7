// The editor on the offscreen platform while an X display is set, as scripts and screenshot
// tools start it: that platform makes OpenGL contexts through the display, but composes no
// OpenGL widget into its windows. The pane says it has no OpenGL, the window draws, and the
// run ends cleanly.
#include "GuiSession.h"
#include "TemporaryHome.h"
#include "gui/preview/GLView.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(OffscreenStart, ThePaneHasNoOpenGlAndTheRunEndsCleanly) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the display the platform takes contexts from";
    GuiSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_NE(session.Frame(), nullptr);
    // Drawn and flushed to the window's store, where the OpenGL widget crashed.
    session.Frame()->repaint();
    EXPECT_FALSE(session.Frame()->grab().isNull());
    GuiSession::Settle();
    EXPECT_FALSE(session.Frame()->PreviewPane()->HasOpenGl());
    EXPECT_EQ(session.prompt.Texts(),
              std::vector<std::string>{"SetPixelFormat failed (no OpenGL compatible video mode)"});
    session.Close();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const TemporaryHome home;
    if (!home.Made())
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
