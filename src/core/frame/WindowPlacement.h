// Where the main window was: its normal (restored) rectangle and whether it was minimized or
// maximized, kept in the profile section "WindowPos" between runs.
#pragma once

#include "core/model/Node.h"
#include "core/model/Rect.h"

#include <string>
#include <string_view>
#include <vector>

class Profile;

struct WindowPlacement {
    Rect normal{10, 10, 610, 410};
    bool iconized = false;
    // Maximized, or minimized from the maximized state (restoring maximizes it again).
    bool maximized = false;

    static WindowPlacement Read(const Profile& profile);
    void Write(Profile& profile) const;
};

// "%04d %04d %04d %04d" of left, top, right and bottom.
std::string FormatPlacementRect(const Rect& rect);
// Four numbers read at the offsets 0, 5, 10 and 15, whatever the width they were printed
// with; a number that is missing reads as 0.
Rect ParsePlacementRect(std::string_view text);

// The rectangle cut to the size of the desktop (the smallest rectangle holding the screens'
// work areas), then kept where it is when any part of it lies on one of them; else moved,
// keeping its size, as far into the first of them as it fits. A rectangle stored on a
// monitor that has since gone would otherwise open the window where nobody can see it. Any
// values give a rectangle whose width and height an int holds, neither below zero.
Rect KeepOnScreen(const Rect& rect, const std::vector<Rect>& screens);
