/*
 * Keeps a document's background picture as an entry of text in the profile. Write and Read derive
 * the same key from the document's path and pass the entry through ToText and FromText, which must
 * agree on the order of the fields. Reading yields nothing when a number fails to parse, or when
 * the opacity or scale lies outside its limits, so such an entry counts as no picture.
 */
#include "core/picture/BackgroundPicture.h"

#include "core/platform/NumberText.h"
#include "core/platform/Profile.h"

#include <charconv>
#include <filesystem>

namespace background_picture {

namespace {

bool KeptInKeys(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

std::string AbsolutePath(std::string_view path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalising works on the text alone, without following symbolic links: /a/./b and /a/b share
    // one key. A path that cannot be made absolute is used as given.
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

void AppendNumber(std::string& text, double value) {
    char digits[32];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The next word of `text` up to a blank, which it takes off.
std::string_view TakeWord(std::string_view& text) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    return word;
}

} // namespace

std::string KeyOfDocument(std::string_view documentPath) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (const char c : AbsolutePath(documentPath)) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInKeys(byte)) {
            key += c;
        } else {
            // The underscore is itself escaped, as _5F, which keeps two paths from sharing a key:
            // "/a_b" gives "_2Fa_5Fb".
            key += '_';
            key += kHex[byte >> 4];
            key += kHex[byte & 0xF];
        }
    }
    return key;
}

std::string ToText(const BackgroundPicture& picture) {
    std::string text = std::to_string(picture.opacity);
    for (const double value :
         {picture.placement.left, picture.placement.top, picture.placement.unitsPerPixel}) {
        text += ' ';
        AppendNumber(text, value);
    }
    text += ' ';
    // The path goes last because it may hold blanks: FromText takes four words and keeps the rest
    // whole, so "50 0 0 1.5 /a b.png" yields "/a b.png".
    text += picture.path;
    return text;
}

std::optional<BackgroundPicture> FromText(std::string_view text) {
    // Each TakeWord shortens the text, so these four lines must stay in the order ToText writes.
    const auto opacity = ParseInteger(TakeWord(text));
    const auto left = ParseNumber(TakeWord(text));
    const auto top = ParseNumber(TakeWord(text));
    const auto scale = ParseNumber(TakeWord(text));
    if (!opacity || *opacity < kFaintestOpacity || *opacity > 100 || !left || !top || !scale ||
        *scale < kFewestUnitsPerPixel || *scale > kMostUnitsPerPixel || text.empty())
        return std::nullopt;
    return BackgroundPicture{std::string(text), *opacity, {*left, *top, *scale}};
}

std::optional<BackgroundPicture> Read(const Profile& profile, std::string_view documentPath) {
    if (documentPath.empty())
        return std::nullopt;
    return FromText(profile.GetString(kSection, KeyOfDocument(documentPath), ""));
}

void Write(Profile& profile, std::string_view documentPath, const BackgroundPicture& picture) {
    if (!documentPath.empty())
        profile.WriteString(kSection, KeyOfDocument(documentPath), ToText(picture));
}

void Forget(Profile& profile, std::string_view documentPath) {
    if (!documentPath.empty())
        profile.Remove(kSection, KeyOfDocument(documentPath));
}

} // namespace background_picture
