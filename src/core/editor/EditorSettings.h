// The editor view's profile values: its colours, pen and grid size, the polygon switch and
// whether the 3D pane follows its drags. Read when the view is built and written back when it goes.
#pragma once

#include <cstdint>

class Profile;

struct EditorSettings {
    std::uint32_t backgroundColour;
    std::uint32_t penColour;
    std::uint32_t gridColour;
    int drawPolygon;
    int dragPreview;
    int penSize;
    int gridSize;

    // A value outside the range the settings page accepts (a hand-edited profile) is
    // brought into it: a grid size below 1 could be neither drawn nor snapped to.
    static EditorSettings Read(const Profile& profile);
    void Write(Profile& profile) const;

    int MarkerRadius() const { return penSize + 2; }
};
