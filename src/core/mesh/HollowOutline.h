// Turns a lathe's outline into a vessel's: the solid between the profile and the axis, less a
// cavity that keeps a wall's distance from the profile, opens through the top cap and stands
// on a bottom of its own thickness. A vase or cup then prints in a slicer's normal mode.
#pragma once

#include "core/mesh/SolidOutline.h"

#include <string>

struct VesselWalls {
    double wall;   // the least distance from the cavity to the profile, in the outline's units
    double bottom; // the cavity's floor above the bottom's centre on the axis
};

// Hollows a counter-clockwise lathe outline in place; on a refusal (what the user must change)
// the outline is left as it was.
std::string HollowOutline(SolidOutline& outline, const VesselWalls& walls);
