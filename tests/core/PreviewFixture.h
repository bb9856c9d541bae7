// The preview's lists built from a document's curve and settings into a recording sink, and
// helpers that take the recorded call stream apart.
#pragma once

#include "DocFixture.h"
#include "core/model/Point.h"
#include "core/preview/PreviewLists.h"
#include "core/preview/RecordingSink.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

struct PreviewFixture : DocFixture {
    PreviewFixture(const std::vector<Point>& nodes, bool closed) : DocFixture(nodes, closed) {}

    bool BuildLathe(MemoryLimit limit = {}) {
        return BuildLatheList(doc->Curve(), doc->solidSettings.Lathe(), lists, sink, prompt, limit);
    }
    bool BuildPrism(MemoryLimit limit = {}) {
        return BuildPrismLists(doc->Curve(), doc->solidSettings.Prism(), lists, sink, prompt,
                               limit);
    }
    // Takes both solids' settings, so unlike the two builders above the call itself does not name
    // the solid.
    bool Rebuild(MemoryLimit limit = {}) {
        const SolidSettings& solid = doc->solidSettings;
        return RebuildPreviewLists(doc->Curve(), solid.Lathe(), solid.Prism(), lists, sink, prompt,
                                   limit);
    }

    // One sink and one set of handles serve every build of a fixture, so a test can build and then
    // rebuild on the same pair.
    RecordingSink sink;
    PreviewListHandles lists;
};

inline int CountCalls(const std::vector<GlCall>& calls, GlFunction function) {
    int count = 0;
    for (const GlCall& call : calls)
        count += call.function == function ? 1 : 0;
    return count;
}

// Looks at every slot of v whatever the function, so slots a call leaves unused must be finite
// too. An empty stream passes.
inline bool AllFinite(const std::vector<GlCall>& calls) {
    for (const GlCall& call : calls)
        for (const double value : call.v)
            if (!std::isfinite(value))
                return false;
    return true;
}

// Nothing is normalised: the result is the cosine of the angle only when both vectors have length
// 1.
inline double Dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The tolerance holds for each component alone, so with 0.1 the vectors may lie about 0.17 apart.
// A miss doesn't stop the loop, and each one names its component.
inline void ExpectNear(const std::array<double, 3>& actual, const std::array<double, 3>& expected,
                       double tolerance) {
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}
