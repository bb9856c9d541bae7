// The exports' one mapping from editor coordinates to scene units: its arithmetic, and the
// refusal of Normalize on a curve of no size, told in each route's words.
#include "core/export/Mapping.h"

#include "DocFixture.h"
#include "core/export/MeshExport.h"
#include "core/export/PovWriter.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The factor counts thousandths, so the default of 1000 leaves sizes as they are.
PovOptions OptionsWith(PovMapping mapping, int factor = 1000) {
    PovOptions options;
    options.mapping = mapping;
    options.proportionalFactor = factor;
    return options;
}

// Sets the two values the mapping tests depend on, without sampling a curve.
CurveMeasure MeasureOf(float extent, std::int64_t baseLine = 0) {
    CurveMeasure measure;
    measure.extent = extent;
    measure.baseLine = baseLine;
    return measure;
}

// A curve 400 units across whose lowest point lies at 900, with the factor 37.
Mapping MappingWith(PovMapping mapping) {
    // value() throws if the mapping is refused, which an extent of 400 does not cause.
    return Mapping::For(OptionsWith(mapping, 37), MeasureOf(400, 900)).value();
}

TEST(Mapping, NormalizeRefusesOnlyACurveOfNoSize) {
    struct Case {
        PovMapping mapping;
        float extent;
        bool maps;
    };
    // Every comparison with NaN is false, so a check for extent <= 0 would let it through; the
    // rule has to be that the extent is greater than 0. Proportional does not divide by the extent
    // and accepts even NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c :
         {Case{PovMapping::Normalize, 0.0f, false}, Case{PovMapping::Normalize, -1.0f, false},
          Case{PovMapping::Normalize, nan, false}, Case{PovMapping::Normalize, 0.001f, true},
          Case{PovMapping::Proportional, 0.0f, true}, Case{PovMapping::Proportional, nan, true}}) {
        EXPECT_EQ(Mapping::For(OptionsWith(c.mapping), MeasureOf(c.extent)).has_value(), c.maps)
            << static_cast<int>(c.mapping) << " " << c.extent;
    }
}

TEST(Mapping, ProportionalScalesByTheFactorInThousandthsAndKeepsYDownward) {
    const Mapping mapping = MappingWith(PovMapping::Proportional);
    // The comparisons are exact, so the factor must be the float nearest 0.037, and MeshScale must
    // widen that float instead of using the double 0.037. The base line is reported but not
    // subtracted: 200 maps to about 7.4.
    const float factor = 0.037f;
    EXPECT_EQ(mapping.PovX(100), 100 * factor);
    EXPECT_EQ(mapping.PovY(200), 200 * factor);
    EXPECT_EQ(mapping.MeshScale(2.5), 2.5 * static_cast<double>(factor));
    EXPECT_EQ(mapping.BaseLine(), 900);
}

TEST(Mapping, NormalizeSizesTheLargerSideToOneWithTheBaseLineAtZero) {
    // Y is measured upward from the base line: (900 - 500) / 400 = 1 and (900 - 900) / 400 = 0. X
    // is just divided: 100 / 400 = 0.25.
    const Mapping mapping = MappingWith(PovMapping::Normalize);
    EXPECT_EQ(mapping.PovX(100), 0.25f);
    EXPECT_EQ(mapping.PovY(500), 1.0f);
    EXPECT_EQ(mapping.PovY(900), 0.0f);
    EXPECT_EQ(mapping.MeshScale(10), 10.0 / 400);
}

// Four nodes on one spot: the sampled curve has no size.
TEST(Mapping, BothExportsRefuseNormalizingAPointInTheirOwnWords) {
    DocFixture f({{50, 50}, {50, 50}, {50, 50}, {50, 50}}, false);
    for (const PovMapping mapping : {PovMapping::Normalize, PovMapping::Proportional}) {
        f.doc->povOptions.mapping = mapping;
        const bool normalize = mapping == PovMapping::Normalize;
        // The prompt collects messages across both passes, so the first refusal must be cleared.
        f.prompt.shown.clear();
        const auto text = PovClipboardText(f.doc->CurveValue(), f.doc->curveSettings,
                                           f.doc->povOptions, Solid::Lathe, f.prompt);
        EXPECT_EQ(text.has_value(), !normalize);
        // The clipboard route shows its refusal itself, whereas the mesh route below hands the
        // words back to its caller.
        EXPECT_EQ(f.prompt.Texts() == std::vector<std::string>{kPovNoExtent}, normalize);

        const MeshSource source{f.doc->CurveValue(), f.doc->curveSettings, f.doc->povOptions};
        // The text must stay empty when the options are accepted, so each pass starts with a new
        // one.
        std::string refusal;
        EXPECT_EQ(MeshOptionsFor(source, MeshExportSettings{}, refusal).has_value(), !normalize);
        EXPECT_EQ(refusal, normalize ? kMeshNoExtent : "");
    }
}

} // namespace
