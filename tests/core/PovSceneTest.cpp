// The ready scene beside a POV-Ray export: each primitive stands with its lowest point, as
// POV-Ray draws the text's control points, on the floor, the camera takes the whole object
// in, and the scene is written beside the export or refused where it would replace it.
#include "core/export/PovScene.h"

#include "CurveOf.h"
#include "ScriptedPrompt.h"
#include "core/curve/CurveSettings.h"
#include "core/export/Mapping.h"
#include "core/export/PovExport.h"
#include "core/export/PovWriter.h"
#include "core/platform/CFormat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Dips well below its lowest node between the second and the third, to y = 867.7.
const Curve kDipping = CurveOf({{100, 300}, {200, 800}, {260, 820}, {300, 400}, {250, 100}});
// The window's y grows downward, so falling y means a rising curve, the order a sor accepts. Its
// drawn part runs from the second node, y = 800, to the fourth, y = 200; the two end nodes only
// steer it.
const Curve kRising = CurveOf({{50, 900}, {100, 800}, {150, 500}, {80, 200}, {60, 100}});
// The spline bulges past these corners: mapped proportionally, u runs from -0.05 to 0.45 and v
// from 0.0375 to 0.6625. A floor or radius taken from the nodes would miss that.
const Curve kSquare = CurveOf({{0, 100}, {400, 100}, {400, 600}, {0, 600}}, true);
const Curve& kStar = StarOutline();

PovOptions Options(PovPrimitive primitive, PovMapping mapping) {
    PovOptions options;
    options.primitive = primitive;
    options.mapping = mapping;
    options.objectName = "thing";
    return options;
}

struct Bounds {
    // The limits start reversed, so the first sample replaces all four.
    double lowU = 1e300, highU = -1e300, lowV = 1e300, highV = -1e300;
};

// The Catmull-Rom pieces of the text's points, sampled densely: what POV-Ray draws, found
// without the turning points' algebra.
Bounds SampledBounds(CurveView curve, const PovOptions& options) {
    const CurveMeasure measure = MeasureCurve(curve, CurveSettings{});
    // The mapping is used unchecked, so a caller must pass a curve these options can map; for
    // Normalize that means one with some extent.
    const std::vector<PovPoint> p = PovControlPoints(curve, *Mapping::For(options, measure));
    Bounds b;
    // Four neighbouring points make one piece, drawn from the second to the third. Adding 3 to k,
    // rather than subtracting it from the size, keeps the unsigned arithmetic from wrapping when
    // there are fewer than four points.
    for (std::size_t k = 0; k + 3 < p.size(); ++k)
        for (int i = 0; i <= 20000; ++i) {
            // Both ends count: t = 0 gives a1 and t = 1 gives a2. A turning point is at most
            // 0.000025 from a sample, which for curves of about unit size costs far less than the
            // 1e-7 the tests allow.
            const double t = i / 20000.0;
            const auto at = [&](double a0, double a1, double a2, double a3) {
                // For the dip, the heights 300, 800, 820 and 400 give 800 + 130 - 65 + 2.5 = 867.5
                // at t = 0.5, lower in the window than either node the piece joins.
                return 0.5 * (2 * a1 + (a2 - a0) * t + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t * t +
                              (3 * a1 - a0 - 3 * a2 + a3) * t * t * t);
            };
            const double u = at(p[k].u, p[k + 1].u, p[k + 2].u, p[k + 3].u);
            const double v = at(p[k].v, p[k + 1].v, p[k + 2].v, p[k + 3].v);
            b = {std::min(b.lowU, u), std::max(b.highU, u), std::min(b.lowV, v),
                 std::max(b.highV, v)};
        }
    return b;
}

// Measures with the same default settings as SampledBounds. Normalize scales by that measurement,
// so with different settings the stand and the sampled bounds would be in different units.
SceneStand Stand(CurveView curve, const PovOptions& options) {
    return StandOnFloor(curve, options, MeasureCurve(curve, CurveSettings{}));
}

TEST(PovScene, EachPrimitiveStandsOnItsLowestPointAsPovRayDrawsIt) {
    using enum PovPrimitive;
    using Turn = SceneStand::Turn;
    struct Case {
        const char* what;
        // A reference is enough, because the curves at namespace scope outlive the table.
        const Curve& curve;
        PovPrimitive primitive;
        PovMapping mapping;
        Turn turn;
    };
    const Case cases[] = {
        {"lathe, y down", kDipping, Lathe, PovMapping::Proportional, Turn::MirrorY},
        {"lathe, y up", kDipping, Lathe, PovMapping::Normalize, Turn::None},
        {"closed lathe", kSquare, Lathe, PovMapping::Proportional, Turn::MirrorY},
        {"prism, y down", kStar, Prism, PovMapping::Proportional, Turn::QuarterForward},
        {"prism, y up", kStar, Prism, PovMapping::Normalize, Turn::QuarterBack},
    };
    for (const Case& c : cases) {
        const PovOptions options = Options(c.primitive, c.mapping);
        const SceneStand stand = Stand(c.curve, options);
        const Bounds drawn = SampledBounds(c.curve, options);
        const bool up = c.mapping == PovMapping::Normalize;
        // The lowest point in the scene, once lifted, is at 0, and the highest at the box's top.
        const double lowest = up ? drawn.lowV : -drawn.highV;
        // Where v points down, the turn flips its sign, so the lowest point comes from the
        // greatest v. The closed lathe's v of 0.0375 to 0.6625 gives a lift of 0.6625 and a box
        // 0.625 high.
        const double highest = up ? drawn.highV : -drawn.lowV;
        EXPECT_EQ(stand.turn, c.turn) << c.what;
        EXPECT_NEAR(lowest + stand.lift, 0, 1e-7) << c.what;
        EXPECT_EQ(stand.box.low.y, 0) << c.what;
        EXPECT_NEAR(stand.box.high.y, highest - lowest, 1e-7) << c.what;
        if (c.primitive == Lathe) {
            // A lathe sweeps its outline round the axis, so the side that reaches farther from it,
            // left or right, sets the radius along both x and z.
            const double radius = std::max(std::abs(drawn.lowU), std::abs(drawn.highU));
            EXPECT_NEAR(stand.box.high.x, radius, 1e-7) << c.what;
            EXPECT_NEAR(stand.box.low.z, -radius, 1e-7) << c.what;
        } else {
            EXPECT_NEAR(stand.box.low.x, drawn.lowU, 1e-7) << c.what;
            EXPECT_NEAR(stand.box.high.x, drawn.highU, 1e-7) << c.what;
            // The quarter turn stands the outline upright, which lays the sweep along z instead of
            // y.
            EXPECT_EQ(stand.box.high.z - stand.box.low.z, options.sweepHeight) << c.what;
        }
    }
    // Lifted by the dip's depth, not by the lowest node's 0.82.
    EXPECT_NEAR(Stand(kDipping, Options(Lathe, PovMapping::Proportional)).lift, 0.8677, 1e-4);
}

TEST(PovScene, TheSorStandsOnItsSecondPointAndTheConicPrismOnItsApexOrOutline) {
    const SceneStand sor = Stand(kRising, Options(PovPrimitive::Sor, PovMapping::Normalize));
    const CurveMeasure measure = MeasureCurve(kRising, CurveSettings{});
    const Mapping mapping =
        *Mapping::For(Options(PovPrimitive::Sor, PovMapping::Normalize), measure);
    EXPECT_EQ(sor.turn, SceneStand::Turn::None);
    // The base line is measured from samples past the second node, so PovY(800) lies below 0 and
    // the lift is positive.
    EXPECT_NEAR(sor.lift, -mapping.PovY(800), 1e-6);
    EXPECT_NEAR(sor.box.high.y, mapping.PovY(200) - mapping.PovY(800), 1e-6);

    // Normalized, the outline's v starts at about 0, so the cone from the apex at the origin
    // reaches no lower than the outline at full size, which the sweep height scales.
    PovOptions conic = Options(PovPrimitive::Prism, PovMapping::Normalize);
    conic.conicSweep = true;
    conic.sweepHeight = 2;
    const SceneStand cone = Stand(kStar, conic);
    const Bounds drawn = SampledBounds(kStar, conic);
    EXPECT_NEAR(cone.lift, -std::min(0.0, 2 * drawn.lowV), 1e-7);
    EXPECT_NEAR(cone.box.high.x, 2 * drawn.highU, 1e-7);
    // The apex at x = 0 belongs to the box and the star lies to its right, so the left edge is the
    // apex itself.
    EXPECT_EQ(cone.box.low.x, 0);
    EXPECT_EQ(cone.box.low.z, -2);
}

// The angle between the camera's forward axis and the way to a point.
double DegreesOffAxis(const SceneCamera& camera, SceneVector point) {
    const SceneVector to{point.x - camera.location.x, point.y - camera.location.y,
                         point.z - camera.location.z};
    const double length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // The back axis points from the scene towards the viewer, hence the minus sign. It must have
    // unit length, as only the way to the point is normalised below, and the point must not
    // coincide with the camera, which would divide zero by zero.
    const double along = -(to.x * camera.back.x + to.y * camera.back.y + to.z * camera.back.z);
    return std::acos(along / length) * 180 / std::numbers::pi;
}

TEST(PovScene, TheFramingCameraSeesEveryCornerOfTheBoxFromAboveIt) {
    // The boxes differ in shape on purpose: a compact one, a long flat one away from the origin,
    // and a default one. Staying within half of fovy in every direction is a cone test, so it
    // doesn't depend on which way a corner lies off the axis.
    for (const SceneBox box : {SceneBox{{-0.4, 0, -0.4}, {0.4, 0.9, 0.4}},
                               SceneBox{{0.1, 0, -3}, {5, 0.2, 0}}, SceneBox{}}) {
        const SceneCamera camera = FramingCamera(box);
        EXPECT_GT(camera.location.y, box.high.y);
        for (const double x : {box.low.x, box.high.x})
            for (const double y : {box.low.y, box.high.y})
                for (const double z : {box.low.z, box.high.z})
                    EXPECT_LT(DegreesOffAxis(camera, {x, y, z}), camera.fovy / 2);
    }
}

TEST(PovScene, TheTextIncludesTheExportAndTurnsLiftsAndColoursItsObject) {
    const PovOptions options = Options(PovPrimitive::Lathe, PovMapping::Proportional);
    const CurveMeasure measure = MeasureCurve(kDipping, CurveSettings{});
    const SceneStand stand = StandOnFloor(kDipping, options, measure);
    // Colours keep red in the lowest byte: 0x0CBFF3 is red F3, green BF, blue 0C, so 243/255,
    // 191/255 and 12/255 give the 0.952941, 0.749020 and 0.047059 expected in the pigment.
    SceneStyle style{
        {{{10, 10, 5}, 0xFFFFFF}, {{-10, -10, -5}, 0x888888}}, 0x000000, 0x0CBFF3, 0x777777};
    const SceneLook look = LookThrough(FramingCamera(stand.box), style);
    const std::string text = PovSceneText(kDipping, options, measure, look, "my \"vase\".inc");
    // The mirror has to come before the translation, because the lift is measured on the turned
    // object: a v of 0.8677 becomes -0.8677 and is then raised to 0. Quotes in the include name
    // must arrive escaped, or they would end the string early.
    const std::string pieces[] = {"#version 3.7;\n",
                                  "#include \"my \\\"vase\\\".inc\"\n",
                                  "object {\n\tthing\n",
                                  "\tscale <1, -1, 1>\n\ttranslate <0, " + FormatFixed(stand.lift) +
                                      ", 0>\n",
                                  "pigment { srgb <0.952941, 0.749020, 0.047059> }",
                                  "plane {",
                                  "background { srgb <0.000000, 0.000000, 0.000000> }",
                                  "right x * image_width / image_height"};
    for (const std::string& piece : pieces)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    const auto lights = [](const std::string& t) {
        std::size_t count = 0;
        for (std::size_t at = t.find("light_source"); at != std::string::npos;
             at = t.find("light_source", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(lights(text), 2u);

    // From below the floor the camera would see only the floor; the window's right-handed
    // frame turns POV-Ray's right round.
    SceneLook below = look;
    below.camera = {{0, -2, -2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 40};
    const std::string under = PovSceneText(kDipping, options, measure, below, "v.inc");
    EXPECT_EQ(under.find("plane {"), std::string::npos);
    EXPECT_NE(under.find("right -x * image_width"), std::string::npos);
}

TEST(PovScene, TheScenePathIsTheExportsWithPov) {
    // Only the last extension of the file name is replaced; a dot in a folder name does not count.
    // A name that is all extension, such as ".inc", is replaced too, which std::filesystem's
    // replace_extension would not do. No path comes back where the scene would be the export
    // itself.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"a/vase.inc", "a/vase.pov"}, {"vase", "vase.pov"},       {"a.b/c", "a.b/c.pov"},
        {"x.inc.bak", "x.inc.pov"},   {"/tmp/.inc", "/tmp/.pov"}, {"a/vase.pov", std::nullopt},
        {"vase.POV", "vase.pov"},
    };
    for (const auto& [path, scene] : cases)
        EXPECT_EQ(ScenePathFor(path), scene) << path;
}

std::string Read(const fs::path& path) {
    // Binary mode keeps the line ends as written. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PovScene, TheExportWritesTheSceneBesideItOnlyWhenAskedAndNeverOverItself) {
    const fs::path dir = fs::temp_directory_path() / ("vorlan-scene-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ScriptedPrompt prompt;
    PovOptions options = Options(PovPrimitive::Lathe, PovMapping::Normalize);
    const SceneStyle style;
    const CurveSettings sampling;

    ASSERT_TRUE(WritePovFile(kDipping, sampling, options, style, (dir / "a.inc").string(), prompt));
    EXPECT_FALSE(fs::exists(dir / "a.pov"));
    options.scene = true;
    ASSERT_TRUE(WritePovFile(kDipping, sampling, options, style, (dir / "b.inc").string(), prompt));
    const std::string scene = Read(dir / "b.pov");
    // The include names the file without its folder, so the pair can be moved together. The text
    // on disk ends its lines with CRLF, unlike what PovSceneText returns.
    EXPECT_NE(scene.find("#include \"b.inc\"\r\n"), std::string::npos);
    // Asking for a scene must leave the export's own bytes unchanged.
    EXPECT_EQ(Read(dir / "b.inc"), Read(dir / "a.inc"));
    EXPECT_TRUE(prompt.shown.empty());

    // Here the scene's path equals the export's, so the refusal has to come before either is
    // written.
    EXPECT_FALSE(
        WritePovFile(kDipping, sampling, options, style, (dir / "c.pov").string(), prompt));
    EXPECT_FALSE(fs::exists(dir / "c.pov"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, kSceneOverExport);
    fs::remove_all(dir);
}

} // namespace
