// The preview's colours, lights, material, grid list, toolbar states and polygon pane.
#include "DocFixture.h"
#include "core/preview/PreviewCommands.h"
#include "core/preview/PreviewGrid.h"
#include "core/preview/PreviewLighting.h"
#include "core/preview/PreviewSettings.h"
#include "core/preview/RecordingSink.h"

#include <gtest/gtest.h>

namespace {

// Checks the values the preview hands to OpenGL and to the profile, without a window. Packed
// colours and position indices go in and GL vectors come out, settings make a round trip through
// an in-memory profile, and the grid list is read back from a recording sink. The toolbar test
// looks at the state computed for a command from the switches and from whether the curve is
// closed.
TEST(PreviewLighting, ColoursGoToOpenGlAsFractionsOf255) {
    EXPECT_EQ(ColourToGl(0x000000), (GlVector4{0, 0, 0, 1}));
    // Red is the lowest byte: 0xF3BF0C splits into red 0x0C = 12, green 0xBF = 191 and blue 0xF3 =
    // 243. Alpha is 1 whatever the colour.
    const GlVector4 object = ColourToGl(0xF3BF0C);
    // The factor is 1/255 rounded to nine decimals, so the products are compared as floats with a
    // small tolerance.
    EXPECT_FLOAT_EQ(object[0], 12 * 0.003921569f);
    EXPECT_FLOAT_EQ(object[1], 191 * 0.003921569f);
    EXPECT_FLOAT_EQ(object[2], 243 * 0.003921569f);
    EXPECT_EQ(object[3], 1.0f);
    // The top byte is not a colour component.
    EXPECT_EQ(ColourToGl(0xFF000000u), (GlVector4{0, 0, 0, 1}));
    // 255 * 0.003921569 is slightly more than 1 before rounding, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(ColourToGl(0xFFFFFF)[0], 1.0f, 1e-6f);
}

TEST(PreviewLighting, LightPositionTable) {
    struct Case {
        int index;
        float x;
        float y;
    };
    // Indices 0 to 7 walk a three by three square row by row from the top left and leave out its
    // centre, so 3 is middle left and 4 is already middle right. An index outside that range gives
    // x = y = 0, which is the missing centre.
    for (const Case c : {Case{0, -10, 10}, Case{1, 0, 10}, Case{2, 10, 10}, Case{3, -10, 0},
                         Case{4, 10, 0}, Case{5, -10, -10}, Case{6, 0, -10}, Case{7, 10, -10},
                         Case{-1, 0, 0}, Case{8, 0, 0}, Case{1000, 0, 0}}) {
        // The two lights share the table and differ only in the sign of z. The fourth component 0
        // makes each one a directional light in OpenGL, so only the direction matters and not the
        // distance.
        EXPECT_EQ(FrontLightPosition(c.index), (GlVector4{c.x, c.y, 5, 0})) << c.index;
        EXPECT_EQ(BackLightPosition(c.index), (GlVector4{c.x, c.y, -5, 0})) << c.index;
    }
}

TEST(PreviewLighting, MaterialFromTheObjectAndFrontLightColours) {
    // The object colour splits into red 255, green 102, blue 51, and the front light into 30, 20,
    // 10. Ambient is half the object colour (divisor 510), front diffuse the whole (255) and back
    // diffuse a third (765). The front highlight takes its colour from the light, while the back
    // one is a fixed grey.
    const MaterialValues m = MaterialFor(0x3366FF, 0x0A141E);
    EXPECT_EQ(m.ambient, (GlVector4{255 / 510.0f, 102 / 510.0f, 51 / 510.0f, 1}));
    EXPECT_EQ(m.frontDiffuse, (GlVector4{255 / 255.0f, 102 / 255.0f, 51 / 255.0f, 1}));
    EXPECT_EQ(m.frontSpecular, (GlVector4{30 / 270.0f, 20 / 270.0f, 10 / 270.0f, 1}));
    EXPECT_EQ(m.backDiffuse, (GlVector4{255 / 765.0f, 102 / 765.0f, 51 / 765.0f, 1}));
    EXPECT_EQ(m.backSpecular, (GlVector4{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(MaterialValues::kShininess, 50);
}

TEST(PreviewSettings, ColoursComeFromTheProfileAndGoBackInKeyOrder) {
    MemoryProfile profile;
    PreviewSettings fresh;
    // The profile is still empty, so these are the defaults.
    fresh.LoadColours(profile);
    EXPECT_EQ(fresh.background, 0u);
    EXPECT_EQ(fresh.grid, 0x777777u);
    EXPECT_EQ(fresh.object, 0xF3BF0Cu);
    EXPECT_EQ(fresh.frontLight, 0xFFFFFFu);
    EXPECT_EQ(fresh.backLight, 0x888888u);
    EXPECT_EQ(fresh.frontLightPosition, 2);
    EXPECT_EQ(fresh.backLightPosition, 5);

    fresh.object = 0x123456;
    fresh.SaveColours(profile);
    // Colours are stored as decimal text, not hexadecimal.
    EXPECT_EQ(profile.Stored("Settings", "PreviewBGcolor"), "0");
    EXPECT_EQ(profile.Stored("Settings", "PreviewGRIDcolor"), std::to_string(0x777777));
    EXPECT_EQ(profile.Stored("Settings", "PreviewOBJECTcolor"), std::to_string(0x123456));
    EXPECT_EQ(profile.Stored("Settings", "PreviewFRONTLIGHTcolor"), std::to_string(0xFFFFFF));
    EXPECT_EQ(profile.Stored("Settings", "PreviewBACKLIGHTcolor"), std::to_string(0x888888));

    // A hand-edited value outside the colour range is brought into it.
    profile.WriteInt("Settings", "PreviewBGcolor", -5);
    // The largest int comes back as 0xFFFFFF and -5 as 0. The object colour was not touched by
    // hand and must still be the one saved above.
    profile.WriteInt("Settings", "PreviewGRIDcolor", 0x7FFFFFFF);
    PreviewSettings read;
    read.LoadColours(profile);
    EXPECT_EQ(read.background, 0u);
    EXPECT_EQ(read.grid, 0xFFFFFFu);
    EXPECT_EQ(read.object, 0x123456u);
}

TEST(PreviewSettings, TheCameraChoicesComeFromTheProfileWithinTheirRange) {
    MemoryProfile profile;
    PreviewSettings fresh;
    fresh.LoadCameraChoices(profile);
    EXPECT_EQ(fresh.startView, StartView::EndOn);
    EXPECT_FALSE(fresh.turntableDrag);
    fresh.startView = StartView::Side;
    fresh.turntableDrag = true;
    fresh.SaveCameraChoices(profile);
    EXPECT_EQ(profile.Stored("Settings", "PreviewStartView"), "1");
    EXPECT_EQ(profile.Stored("Settings", "PreviewTurntable"), "1");

    // 7 is brought to the nearest choice, Side, which is stored as 1; falling back to the default
    // would give EndOn. In the same way -3 ends as false, although a plain conversion of a nonzero
    // number to bool would give true.
    profile.WriteInt("Settings", "PreviewStartView", 7);
    profile.WriteInt("Settings", "PreviewTurntable", -3);
    PreviewSettings read;
    read.LoadCameraChoices(profile);
    EXPECT_EQ(read.startView, StartView::Side);
    EXPECT_FALSE(read.turntableDrag);
}

TEST(PreviewGrid, ThirteenLinesEachWayInThePlaneZZero) {
    RecordingSink sink;
    // 0 stands for no list yet, which makes the first build allocate a handle.
    GLuint grid = 0;
    BuildGridList(sink, grid);
    EXPECT_EQ(grid, 1u);
    const auto& calls = sink.Calls();
    // Three opening calls, then 13 steps of two lines with two vertices each, then glEnd and
    // glEndList: 3 + 52 + 2 = 57.
    ASSERT_EQ(calls.size(), 3u + 13 * 4 + 2);
    EXPECT_EQ(FormatGlCall(calls[0]), "glGenLists 1");
    EXPECT_EQ(FormatGlCall(calls[1]), "glNewList 1 GL_COMPILE");
    EXPECT_EQ(calls[2].function, GlFunction::Begin);
    EXPECT_EQ(calls[2].second, static_cast<GLenum>(GL_LINES));
    // Each step draws a line along y and then one along x, so calls 3 to 6 are the first step with
    // both lines at -1.2. The odd digits are 1.2f printed to nine places.
    EXPECT_EQ(FormatGlCall(calls[3]), "glVertex3f -1.20000005 -1.20000005 0");
    EXPECT_EQ(FormatGlCall(calls[4]), "glVertex3f -1.20000005 1.20000005 0");
    EXPECT_EQ(FormatGlCall(calls[5]), "glVertex3f -1.20000005 -1.20000005 0");
    EXPECT_EQ(FormatGlCall(calls[6]), "glVertex3f 1.20000005 -1.20000005 0");
    // The last line sits at the single-precision sum just short of 1.2.
    EXPECT_NEAR(calls[3 + 12 * 4].v[0], 1.2, 1e-6);
    // Call 51 opens the thirteenth step. Its coordinate is a running sum, so it may fall short of
    // 1.2f but must not pass it, or the line would stick out of the grid.
    EXPECT_LE(calls[3 + 12 * 4].v[0], static_cast<double>(1.2f));
    for (std::size_t i = 3; i < 3 + 13 * 4; ++i)
        EXPECT_EQ(calls[i].v[2], 0.0) << i;
    EXPECT_EQ(FormatGlCall(calls[calls.size() - 2]), "glEnd");
    EXPECT_EQ(FormatGlCall(calls.back()), "glEndList");

    // A second build reuses the handle.
    sink.Clear();
    // The handle is now 1, so the stream starts with glNewList and no glGenLists comes before it.
    BuildGridList(sink, grid);
    EXPECT_EQ(grid, 1u);
    EXPECT_EQ(FormatGlCall(sink.Calls()[0]), "glNewList 1 GL_COMPILE");
}

TEST(PreviewCommands, EnabledAndTickedStates) {
    struct Case {
        PreviewCommand command;
        PreviewSwitches switches;
        bool closed;
        // The first value is enabled, the second ticked.
        CommandState state;
    };
    const PreviewSwitches lathe{Solid::Lathe, false, false};
    const PreviewSwitches prismGridSmooth{Solid::Prism, true, true};
    // The rows vary one thing at a time. Only the prism button depends on a closed curve, and only
    // for being enabled; its tick follows the chosen solid alone.
    for (const Case& c : {
             Case{PreviewCommand::FlipNormals, prismGridSmooth, true, {true, false}},
             Case{PreviewCommand::GridPlane, lathe, false, {true, false}},
             Case{PreviewCommand::GridPlane, prismGridSmooth, false, {true, true}},
             Case{PreviewCommand::SmoothShading, lathe, false, {true, false}},
             Case{PreviewCommand::SmoothShading, prismGridSmooth, false, {true, true}},
             Case{PreviewCommand::Lathe, lathe, false, {true, true}},
             Case{PreviewCommand::Lathe, prismGridSmooth, true, {true, false}},
             Case{PreviewCommand::Prism, lathe, false, {false, false}},
             Case{PreviewCommand::Prism, lathe, true, {true, false}},
             Case{PreviewCommand::Prism, prismGridSmooth, true, {true, true}},
             // Opened again after the prism was chosen: disabled, still ticked.
             Case{PreviewCommand::Prism, prismGridSmooth, false, {false, true}},
         }) {
        EXPECT_EQ(PreviewCommandState(c.command, c.switches, c.closed), c.state)
            << static_cast<int>(c.command) << " closed " << c.closed;
    }
}

} // namespace
