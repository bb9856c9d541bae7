#include "core/frame/WindowPlacement.h"

#include "core/model/Rect.h"
#include "core/platform/Profile.h"

#include <algorithm>
#include <cctype>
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

Rect KeepOnScreen(const Rect& rect, const std::vector<Rect>& screens) {
    const auto overlaps = [&rect](const Rect& screen) {
        return rect.left < screen.right && screen.left < rect.right && rect.top < screen.bottom &&
               screen.top < rect.bottom;
    };
    if (screens.empty() || std::any_of(screens.begin(), screens.end(), overlaps))
        return rect;
    const Rect& screen = screens.front();
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    const auto into = [](long long start, long long length, std::int32_t low, std::int32_t high) {
        return static_cast<std::int32_t>(std::max<long long>(low, std::min(start, high - length)));
    };
    const std::int32_t left = into(rect.left, width, screen.left, screen.right);
    const std::int32_t top = into(rect.top, height, screen.top, screen.bottom);
    return {left, top, static_cast<std::int32_t>(left + width),
            static_cast<std::int32_t>(top + height)};
}
