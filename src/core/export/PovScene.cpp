#include "core/export/PovScene.h"

#include "core/export/Identifiers.h"
#include "core/export/Mapping.h"
#include "core/export/PovWriter.h"
#include "core/platform/CFormat.h"
#include "core/settings/ColourRef.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Take(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

// Every value a uniform Catmull-Rom piece passes through from a1 to a2, as POV-Ray's cubic
// spline draws it: the ends and any turning point between them.
void TakePiece(double a0, double a1, double a2, double a3, Range& range) {
    const double c1 = (a2 - a0) / 2;
    const double c2 = (2 * a0 - 5 * a1 + 4 * a2 - a3) / 2;
    const double c3 = (3 * a1 - 3 * a2 + a3 - a0) / 2;
    const auto at = [&](double t) { return a1 + t * (c1 + t * (c2 + t * c3)); };
    const auto takeInside = [&](double t) {
        if (t > 0 && t < 1)
            range.Take(at(t));
    };
    range.Take(a1);
    range.Take(a2);
    // The derivative c1 + 2 c2 t + 3 c3 t^2.
    const double a = 3 * c3;
    const double b = 2 * c2;
    if (a == 0) {
        if (b != 0)
            takeInside(-c1 / b);
        return;
    }
    const double discriminant = b * b - 4 * a * c1;
    if (discriminant < 0)
        return;
    const double root = std::sqrt(discriminant);
    takeInside((-b + root) / (2 * a));
    takeInside((-b - root) / (2 * a));
}

struct Extent {
    Range u;
    Range v; // upward in the scene: the text's v, or its opposite where y runs down
};

Extent SplineExtent(const std::vector<PovPoint>& points, double upward) {
    Extent extent;
    for (std::size_t k = 0; k + 3 < points.size(); ++k) {
        const PovPoint* p = &points[k];
        TakePiece(p[0].u, p[1].u, p[2].u, p[3].u, extent.u);
        TakePiece(upward * p[0].v, upward * p[1].v, upward * p[2].v, upward * p[3].v, extent.v);
    }
    return extent;
}

// POV-Ray's sor runs from the second point's height to the last but one's; its radius is
// interpolated in its own way, which the control points bound closely enough to frame it.
Extent SorExtent(const std::vector<PovPoint>& points, double upward) {
    Extent extent;
    for (const PovPoint& point : points)
        extent.u.Take(point.u);
    extent.v.Take(upward * points[1].v);
    extent.v.Take(upward * points[points.size() - 2].v);
    return extent;
}

double Radius(const Range& u) {
    return std::max(std::abs(u.low), std::abs(u.high));
}

SceneStand StandSolidOfRevolution(const Extent& extent, bool yUp) {
    const double radius = Radius(extent.u);
    return {yUp ? SceneStand::Turn::None : SceneStand::Turn::MirrorY,
            -extent.v.low,
            {{-radius, 0, -radius}, {radius, extent.v.high - extent.v.low, radius}}};
}

// The outline turns up out of the x-z plane to face the camera, read as drawn: its v becomes
// the height and the sweep runs along z, towards the camera or away from it.
SceneStand StandPrism(const Extent& extent, bool yUp, const PovOptions& options) {
    const double height = options.sweepHeight;
    Range x = extent.u;
    Range y = extent.v;
    if (options.conicSweep) {
        // The outline grows from the apex at the origin to its full size at the top.
        x = {std::min(0.0, height * x.low), std::max(0.0, height * x.high)};
        y = {std::min(0.0, height * y.low), std::max(0.0, height * y.high)};
    }
    const double nearZ = yUp ? -height : 0;
    return {yUp ? SceneStand::Turn::QuarterBack : SceneStand::Turn::QuarterForward,
            -y.low,
            {{x.low, 0, nearZ}, {x.high, y.high - y.low, nearZ + height}}};
}

SceneVector Plus(SceneVector a, SceneVector b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

SceneVector Times(SceneVector a, double factor) {
    return {a.x * factor, a.y * factor, a.z * factor};
}

double Dot(SceneVector a, SceneVector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

SceneVector Cross(SceneVector a, SceneVector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(SceneVector a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

SceneVector Middle(const SceneBox& box) {
    return Times(Plus(box.low, box.high), 0.5);
}

// Half the box's diagonal, or 1 for a box of no size, which no camera distance would frame.
double BoundingRadius(const SceneBox& box) {
    const double radius = Length(Plus(box.high, Times(box.low, -1))) / 2;
    return radius > 0 ? radius : 1;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Six decimals, with no "-0.000000" for what rounds to nothing.
void AppendCoordinate(std::string& out, double value) {
    AppendFixed(out, std::abs(value) < 5e-7 ? 0.0 : value);
}

void AppendVector(std::string& out, SceneVector v) {
    out += '<';
    AppendCoordinate(out, v.x);
    out += ", ";
    AppendCoordinate(out, v.y);
    out += ", ";
    AppendCoordinate(out, v.z);
    out += '>';
}

// The colour as the window shows it: POV-Ray decodes srgb into its linear working values.
void AppendColour(std::string& out, std::uint32_t colour) {
    out += "srgb ";
    AppendVector(out, {ColourByte(colour, Channel::Red) / 255.0,
                       ColourByte(colour, Channel::Green) / 255.0,
                       ColourByte(colour, Channel::Blue) / 255.0});
}

std::uint32_t Halfway(std::uint32_t a, std::uint32_t b) {
    std::uint32_t mixed = 0;
    for (const Channel channel : {Channel::Red, Channel::Green, Channel::Blue}) {
        const auto shift = static_cast<std::uint32_t>(channel);
        mixed |= ((((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu)) / 2) << shift;
    }
    return mixed;
}

// A string literal of POV-Ray's language.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// POV-Ray builds the camera's axes square to each other from the sky and the point looked
// at, keeping the length of each and the handedness that right, up and direction had: the
// camera's own is right-handed when right x up points back, as in the window's frame.
void AppendCamera(std::string& out, const SceneCamera& camera) {
    // The vertical angle of view follows from the direction's length against a unit up.
    const double depth = 0.5 / std::tan(Radians(camera.fovy) / 2);
    const bool rightHanded = Dot(Cross(camera.right, camera.up), camera.back) > 0;
    out += "camera {\n\tperspective\n\tlocation ";
    AppendVector(out, camera.location);
    out += rightHanded ? "\n\tright -x" : "\n\tright x";
    out += " * image_width / image_height\n\tup y\n\tdirection ";
    AppendFixed(out, depth);
    out += " * z\n\tsky ";
    AppendVector(out, camera.up);
    out += "\n\tlook_at ";
    AppendVector(out, Plus(camera.location, Times(camera.back, -1)));
    out += "\n}\n";
}

// Parallel light from far beyond everything the camera sees, so that it shines on the whole
// scene from one direction as the window's directional lights do.
void AppendLight(std::string& out, const SceneLight& light, SceneVector target, double far) {
    const double length = Length(light.toward);
    if (!(length > 0))
        return;
    out += "light_source {\n\t";
    AppendVector(out, Plus(target, Times(light.toward, far / length)));
    out += "\n\t";
    AppendColour(out, light.colour);
    out += "\n\tparallel\n\tpoint_at ";
    AppendVector(out, target);
    out += "\n}\n";
}

void AppendFloor(std::string& out, const SceneLook& look, const SceneBox& box) {
    const double tile = std::max({box.high.x - box.low.x, box.high.y, box.high.z - box.low.z}) / 4;
    out += "plane {\n\ty, 0\n\tpigment { checker ";
    AppendColour(out, look.floor);
    out += ", ";
    AppendColour(out, Halfway(look.floor, look.background));
    out += " scale ";
    AppendFixed(out, tile > 0 ? tile : 1);
    // The object takes the lights as the window gives them, also one from below the floor.
    out += " }\n\tno_shadow\n}\n";
}

const char* TurnText(SceneStand::Turn turn) {
    switch (turn) {
    case SceneStand::Turn::None:
        return "";
    case SceneStand::Turn::MirrorY:
        return "\tscale <1, -1, 1>\n";
    case SceneStand::Turn::QuarterBack:
        return "\trotate <-90, 0, 0>\n";
    case SceneStand::Turn::QuarterForward:
        return "\trotate <90, 0, 0>\n";
    }
    return "";
}

// The window's material: the object's colour under the lights, a dim ambient part and the
// highlight of its shininess 50.
void AppendObject(std::string& out, const std::string& name, const SceneStand& stand,
                  std::uint32_t colour) {
    out += "object {\n\t";
    out += name;
    out += '\n';
    out += TurnText(stand.turn);
    out += "\ttranslate <0, ";
    AppendFixed(out, stand.lift);
    out += ", 0>\n\tpigment { ";
    AppendColour(out, colour);
    out += " }\n\tfinish { ambient 0.02 diffuse 1 specular 0.9 roughness 0.02 }\n}\n";
}

} // namespace

SceneStand StandOnFloor(CurveView curve, const PovOptions& options, const CurveMeasure& measure) {
    const std::optional<Mapping> mapping = Mapping::For(options, measure);
    assert(mapping && "the stand needs a measure that ValidatePovExport accepted");
    const std::vector<PovPoint> points = PovControlPoints(curve, *mapping);
    const bool yUp = mapping->TurnsYUp();
    const double upward = yUp ? 1 : -1;
    switch (options.primitive) {
    case PovPrimitive::Lathe:
        return StandSolidOfRevolution(SplineExtent(points, upward), yUp);
    case PovPrimitive::Sor:
        return StandSolidOfRevolution(SorExtent(points, upward), yUp);
    case PovPrimitive::Prism:
        return StandPrism(SplineExtent(points, upward), yUp, options);
    }
    return {};
}

SceneLook LookThrough(const SceneCamera& camera, const SceneStyle& style) {
    SceneLook look{camera, {}, style.background, style.object, style.floor};
    for (const SceneStyle::Light& light : style.lights) {
        const SceneVector v = light.fromCamera;
        look.lights.push_back(
            {Plus(Plus(Times(camera.right, v.x), Times(camera.up, v.y)), Times(camera.back, v.z)),
             light.colour});
    }
    return look;
}

SceneCamera FramingCamera(const SceneBox& box) {
    constexpr double kFovy = 40;
    constexpr double kElevation = 20;
    // The sphere round the box fits the picture's shorter side.
    const double distance = BoundingRadius(box) / std::sin(Radians(kFovy) / 2);
    const double e = Radians(kElevation);
    const SceneVector back{0, std::sin(e), -std::cos(e)};
    return {Plus(Middle(box), Times(back, distance)),
            {1, 0, 0},
            {0, std::cos(e), std::sin(e)},
            back,
            kFovy};
}

std::string PovSceneText(CurveView curve, const PovOptions& options, const CurveMeasure& measure,
                         const SceneLook& look, std::string_view include) {
    const SceneStand stand = StandOnFloor(curve, options, measure);
    std::string text = "// A scene for POV-Ray 3.7 written by VorlanEditor: the object of ";
    text += include;
    text += "\n// standing on a floor. Render it with povray and this file's name.\n";
    text += "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n#include ";
    AppendQuoted(text, include);
    text += "\n\nbackground { ";
    AppendColour(text, look.background);
    text += " }\n";
    AppendCamera(text, look.camera);
    const SceneVector target = Middle(stand.box);
    const double far =
        100 * (BoundingRadius(stand.box) + Length(Plus(look.camera.location, Times(target, -1))));
    for (const SceneLight& light : look.lights)
        AppendLight(text, light, target, far);
    // A camera below the floor would see nothing but the floor's underside.
    if (look.camera.location.y > 0)
        AppendFloor(text, look, stand.box);
    AppendObject(text, options.objectName, stand, look.object);
    return text;
}

std::optional<std::string> ScenePathFor(std::string_view exportPath) {
    const std::string_view name = FileName(exportPath);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && name.substr(dot) == ".pov")
        return std::nullopt;
    const std::size_t stem = exportPath.size() - name.size() + std::min(dot, name.size());
    return std::string(exportPath.substr(0, stem)) + ".pov";
}
