#include "core/frame/WindowPlacement.h"

#include "core/model/Rect.h"
#include "core/platform/Profile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr std::string_view kSection = "WindowPos";
constexpr std::string_view kRect = "Rect";
constexpr std::string_view kIconized = "iconized";
constexpr std::string_view kMaximized = "maximized";

// Like atoi: leading blanks, a sign, then digits up to the first other character; but a
// value beyond the integer range stops at its edge instead of being undefined.
std::int32_t NumberAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size())
        return 0;
    std::size_t i = offset;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    constexpr long long kLimit = std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit + 1);
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, kLimit));
}

} // namespace

std::string FormatPlacementRect(const Rect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", rect.left, rect.top, rect.right,
                  rect.bottom);
    return text;
}

Rect ParsePlacementRect(std::string_view text) {
    return {NumberAt(text, 0), NumberAt(text, 5), NumberAt(text, 10), NumberAt(text, 15)};
}

// A rectangle without width or height (a damaged profile) would make the window vanish;
// the default placement is used instead.
WindowPlacement WindowPlacement::Read(const Profile& profile) {
    WindowPlacement placement;
    const std::string rect = profile.GetString(kSection, kRect, "");
    if (!rect.empty()) {
        const Rect stored = ParsePlacementRect(rect);
        if (stored.right > stored.left && stored.bottom > stored.top)
            placement.normal = stored;
    }
    placement.iconized = profile.GetInt(kSection, kIconized, 0) != 0;
    placement.maximized = profile.GetInt(kSection, kMaximized, 0) != 0;
    return placement;
}

void WindowPlacement::Write(Profile& profile) const {
    profile.WriteString(kSection, kRect, FormatPlacementRect(normal));
    profile.WriteInt(kSection, kIconized, iconized ? 1 : 0);
    profile.WriteInt(kSection, kMaximized, maximized ? 1 : 0);
}

namespace {

using Wide = std::int64_t;
constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();

// The smallest rectangle that holds every screen; the whole coordinate plane without one.
Rect Desktop(const std::vector<Rect>& screens) {
    if (screens.empty())
        return {kLow, kLow, kHigh, kHigh};
    Rect desktop = screens.front();
    for (const Rect& screen : screens) {
        desktop.left = std::min(desktop.left, screen.left);
        desktop.top = std::min(desktop.top, screen.top);
        desktop.right = std::max(desktop.right, screen.right);
        desktop.bottom = std::max(desktop.bottom, screen.bottom);
    }
    return desktop;
}

// A length from `low` to `high`, at least 0 and at most `limit` and what an int holds.
Wide LengthWithin(std::int32_t low, std::int32_t high, Wide limit) {
    return std::clamp<Wide>(Wide{high} - low, 0, std::min<Wide>(limit, kHigh));
}

// The start that puts [start, start + length) as far into [low, high) as it fits, its start
// shown first.
Wide StartWithin(Wide start, Wide length, std::int32_t low, std::int32_t high) {
    return std::max<Wide>(low, std::min(start, Wide{high} - length));
}

} // namespace

// The size is cut to the desktop first, so that a rectangle no window system could show
// (a damaged or hostile profile's billions of pixels) never reaches one, and only then is
// its place judged: a cut rectangle that has left every screen is brought back.
Rect KeepOnScreen(const Rect& rect, const std::vector<Rect>& screens) {
    const Rect desktop = Desktop(screens);
    const Wide width = LengthWithin(rect.left, rect.right, Wide{desktop.right} - desktop.left);
    const Wide height = LengthWithin(rect.top, rect.bottom, Wide{desktop.bottom} - desktop.top);
    Wide left = rect.left;
    Wide top = rect.top;
    const auto overlaps = [&](const Rect& screen) {
        return left < screen.right && screen.left < left + width && top < screen.bottom &&
               screen.top < top + height;
    };
    if (!screens.empty() && std::none_of(screens.begin(), screens.end(), overlaps)) {
        const Rect& screen = screens.front();
        left = StartWithin(left, width, screen.left, screen.right);
        top = StartWithin(top, height, screen.top, screen.bottom);
    }
    // Near the edge of the coordinates the rectangle moves back so that its far side fits.
    left = std::clamp<Wide>(left, kLow, kHigh - width);
    top = std::clamp<Wide>(top, kLow, kHigh - height);
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
            static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
}
