/*
 * Turns colour references and light choices into the four-float vectors OpenGL takes; both lights
 * read one table of places and differ only in the sign of z.
 */
#include "core/preview/PreviewLighting.h"

#include "core/settings/ColourRef.h"

namespace {

// A divisor above 255 darkens the colour: a byte of 255 gives 0.5 with 510 and a third with 765.
// Alpha stays 1 whatever the divisor.
GlVector4 Scaled(std::uint32_t colour, float divisor) {
    return {ColourByte(colour, Channel::Red) / divisor,
            ColourByte(colour, Channel::Green) / divisor,
            ColourByte(colour, Channel::Blue) / divisor, 1.0f};
}

struct PlaceXY {
    float x;
    float y;
};

PlaceXY LightPlace(int index) {
    static constexpr PlaceXY kPlaces[] = {{-10, 10}, {0, 10},    {10, 10}, {-10, 0},
                                          {10, 0},   {-10, -10}, {0, -10}, {10, -10}};
    // Any index outside the table, negative ones included, gives x = y = 0, which leaves only the
    // z component to set the light's direction.
    if (index < 0 || index >= static_cast<int>(std::size(kPlaces)))
        return {0, 0};
    return kPlaces[index];
}

} // namespace

GlVector4 ColourToGl(std::uint32_t colour) {
    return {ColourUnit(colour, Channel::Red), ColourUnit(colour, Channel::Green),
            ColourUnit(colour, Channel::Blue), 1.0f};
}

GlVector4 FrontLightPosition(int index) {
    const PlaceXY place = LightPlace(index);
    return {place.x, place.y, 5.0f, 0.0f};
}

GlVector4 BackLightPosition(int index) {
    const PlaceXY place = LightPlace(index);
    return {place.x, place.y, -5.0f, 0.0f};
}

MaterialValues MaterialFor(std::uint32_t objectColour, std::uint32_t frontLightColour) {
    return {Scaled(objectColour, 510.0f), Scaled(objectColour, 255.0f),
            Scaled(frontLightColour, 270.0f), Scaled(objectColour, 765.0f),
            GlVector4{0.2f, 0.2f, 0.2f, 1.0f}};
}
