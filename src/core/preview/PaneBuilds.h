// What the preview pane builds besides the whole solids of a committed edit: the solid of a
// curve being dragged, and the cap of an outline that crosses itself, which the tessellator may
// take minutes to fill. Each job owns its inputs and its results, so that it can run on a
// thread of its own while the document goes on changing.
#pragma once

#include "core/mesh/CapTriangulator.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"
#include "core/model/Curve.h"
#include "core/model/Solid.h"

// Whether the curve makes a lathe: an open curve of four nodes or more, or a closed one of three.
bool HasLathe(CurveView curve);
// Whether back faces may be culled: the solids of the curve are closed surfaces.
bool CullsBackFaces(CurveView curve);

// Whether the prism's outline, as its cap is filled, crosses or touches itself.
bool CapOutlineCrossesItself(CurveView curve, const PrismParameters& parameters);

// The prism as the pane builds it at once: whole when its outline is simple, the walls alone
// (and `capLeftOut` set) when it crosses itself.
BuildResult BuildPrismLeavingCrossedCap(CurveView curve, const PrismParameters& parameters,
                                        Mesh& mesh, bool& capLeftOut, MemoryLimit limit = {});

// The one solid shown, of the curve as a drag would leave it.
struct SolidBuild {
    Curve curve;
    Solid solid = Solid::Lathe;
    LatheParameters lathe{};
    PrismParameters prism{};
    Mesh mesh;
    BuildResult result = BuildResult::NoSolid;
    bool capLeftOut = false;

    void Run();
};

// The cap of the prism of `curve`.
struct CapFill {
    Curve curve;
    PrismParameters prism{};
    CapTriangulation cap;
    bool filled = false;

    void Run();
};
