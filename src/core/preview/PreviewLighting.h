// The numbers the preview hands to OpenGL for its colours, its two directional lights and
// the solid's material, computed from colour references (0x00BBGGRR, red lowest).
#pragma once

#include <array>
#include <cstdint>

using GlVector4 = std::array<float, 4>;

// Each component divided by 255, alpha 1.
GlVector4 ColourToGl(std::uint32_t colour);

// The light position table: index 0 ... 7 is a place in the settings page's 3 x 3 grid
// without its centre (top left first, row by row); any other index (-1 when none is chosen)
// lights straight along the view axis. The front light has z = 5, the back light z = -5,
// and both are directional (w = 0).
GlVector4 FrontLightPosition(int index);
GlVector4 BackLightPosition(int index);

// The solid's material for both faces: the front face takes the object colour and the front
// light's colour as its highlight, the back face a darker, dull version of the object colour.
struct MaterialValues {
    static constexpr int kShininess = 50;
    GlVector4 ambient;
    GlVector4 frontDiffuse;
    GlVector4 frontSpecular;
    GlVector4 backDiffuse;
    GlVector4 backSpecular;
};
MaterialValues MaterialFor(std::uint32_t objectColour, std::uint32_t frontLightColour);

// The scene-wide ambient light.
inline constexpr GlVector4 kAmbientLight{0.1f, 0.1f, 0.1f, 1.0f};
