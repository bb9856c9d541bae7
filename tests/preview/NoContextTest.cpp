// The preview pane on a display that gives no OpenGL: the user is told once, the pane stays
// empty, and everything around it keeps working.
#include "PreviewHarness.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(PreviewWithoutOpenGl, TellsTheUserAndKeepsWorking) {
    PreviewHarness pane;
    EXPECT_FALSE(pane.view->HasOpenGl());
    ASSERT_EQ(pane.prompt.shown.size(), 1u);
    EXPECT_EQ(pane.prompt.shown[0].text, "ChoosePixelFormat failed");
    EXPECT_EQ(pane.prompt.shown[0].icon, PromptIcon::None);
    EXPECT_EQ(pane.prompt.shown[0].buttons, PromptButtons::Ok);

    // The solids are built into nothing, but culling is still decided from the shape.
    pane.Lay({{0, 100}, {0, 200}, {200, 400}, {0, 600}, {0, 700}});
    EXPECT_EQ(pane.view->Lists().lathe, 0u);
    EXPECT_TRUE(pane.view->Culling());
    pane.doc->ToggleOpenClose();
    pane.view->Run(PreviewCommand::Prism);
    EXPECT_EQ(pane.view->SolidChoice(), PreviewSolid::Prism);
    EXPECT_EQ(pane.view->PolygonsText(), "Polygons: ~30");
    pane.view->Run(PreviewCommand::SmoothShading);
    pane.view->Run(PreviewCommand::GridPlane);
    pane.view->Run(PreviewCommand::FlipNormals);
    pane.view->ApplyColours();
    pane.Drag(Qt::LeftButton, {10, 10}, {46, 10});
    pane.Key(Qt::Key_Up);
    EXPECT_NEAR(pane.view->Camera().Turn(), 10.0f, 1e-5f);
    EXPECT_EQ(pane.view->Light().Elevation(), 1);
    EXPECT_TRUE(pane.view->GrabFramebuffer().isNull());
    // The window draws, and the pane in it is empty: one colour all over.
    const QImage shot = pane.view->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(CountPixels(shot, [&](QRgb p) { return p == shot.pixel(0, 0); }),
              shot.width() * shot.height());
    EXPECT_EQ(pane.prompt.shown.size(), 1u);

    MemoryProfile& profile = pane.profile;
    pane.window.reset();
    EXPECT_EQ(profile.Stored("Settings", "PreviewOBJECTcolor"), std::to_string(0xF3BF0C));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The X display then offers no OpenGL at all.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
