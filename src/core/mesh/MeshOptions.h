// What the watertight builder needs besides the curve: the solid, its density and how editor
// coordinates become scene units.
#pragma once

#include "core/model/Solid.h"

struct MeshOptions {
    Solid solid = Solid::Lathe;
    int steps = 5;     // samples per spline piece
    int sections = 24; // meridians of a lathe
    // Editor point (x, y) becomes (x * scale, (baseLine - y) * scale): the axis stays at 0 and
    // the window's downward y turns upward.
    double scale = 0.001;
    double baseLine = 0;
    double prismHeight = 1.0; // scene units, along y from 0
    // A lathe hollowed into a vessel when the wall is above 0; both in scene units.
    double wall = 0;
    double bottom = 0;
};
