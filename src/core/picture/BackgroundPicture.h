// A picture to trace under a document's curve, and the profile's record of it. The document
// file does not hold it: the profile keeps one entry per document, keyed by the document's
// absolute path, so a picture stays with its document on this machine only.
#pragma once

#include "core/picture/PicturePlacement.h"

#include <optional>
#include <string>
#include <string_view>

class Profile;

inline constexpr int kFaintestOpacity = 5;
inline constexpr int kDefaultOpacity = 50;

struct BackgroundPicture {
    // The picture file, absolute.
    std::string path;
    // Percent, kFaintestOpacity to 100.
    int opacity = kDefaultOpacity;
    PicturePlacement placement;
    friend bool operator==(const BackgroundPicture&, const BackgroundPicture&) = default;
};

namespace background_picture {

inline constexpr std::string_view kSection = "BackgroundPictures";

// The profile key of a document's path: the absolute path with every byte but letters, digits,
// "." and "-" written as "_" and two hexadecimal digits, so that no path can reach the
// profile's own syntax (its groups, its escapes) and every path has a key of its own.
std::string KeyOfDocument(std::string_view documentPath);

// The entry's text: the opacity, the placement (left, top, units per pixel) and the picture's
// path, apart by single blanks; the numbers as short as they read back exactly.
std::string ToText(const BackgroundPicture& picture);
// Nothing for a text this program did not write.
std::optional<BackgroundPicture> FromText(std::string_view text);

// A document without a path (Untitled) has no entry.
std::optional<BackgroundPicture> Read(const Profile& profile, std::string_view documentPath);
void Write(Profile& profile, std::string_view documentPath, const BackgroundPicture& picture);
void Forget(Profile& profile, std::string_view documentPath);

} // namespace background_picture
