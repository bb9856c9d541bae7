// The angle of a whole turn as the solids of revolution step round it.
#pragma once

// This constant, not a closer 2π: the last meridian of a lathe or a VRML spine stops just
// short of the first, and the shipped solids keep exactly these angles.
inline constexpr double kFullTurn = 6.283185307;
