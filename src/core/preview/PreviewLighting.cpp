#include "core/preview/PreviewLighting.h"

#include "core/settings/ColourRef.h"

namespace {

GlVector4 Scaled(std::uint32_t color, float divisor) {
    return {ColourByte(color, Channel::Red) / divisor, ColourByte(color, Channel::Green) / divisor,
            ColourByte(color, Channel::Blue) / divisor, 1.0f};
}

struct PlaceXY {
    float x;
    float y;
};

PlaceXY LightPlace(int index) {
    static constexpr PlaceXY kPlaces[] = {{-10, 10}, {0, 10},    {10, 10}, {-10, 0},
                                          {10, 0},   {-10, -10}, {0, -10}, {10, -10}};
    if (index < 0 || index >= static_cast<int>(std::size(kPlaces)))
        return {0, 0};
    return kPlaces[index];
}

} // namespace

GlVector4 ColorToGl(std::uint32_t color) {
    return {ColourUnit(color, Channel::Red), ColourUnit(color, Channel::Green),
            ColourUnit(color, Channel::Blue), 1.0f};
}

GlVector4 FrontLightPosition(int index) {
    const PlaceXY place = LightPlace(index);
    return {place.x, place.y, 5.0f, 0.0f};
}

GlVector4 BackLightPosition(int index) {
    const PlaceXY place = LightPlace(index);
    return {place.x, place.y, -5.0f, 0.0f};
}

MaterialValues MaterialFor(std::uint32_t objectColor, std::uint32_t frontLightColor) {
    return {Scaled(objectColor, 510.0f), Scaled(objectColor, 255.0f),
            Scaled(frontLightColor, 270.0f), Scaled(objectColor, 765.0f),
            GlVector4{0.2f, 0.2f, 0.2f, 1.0f}};
}
