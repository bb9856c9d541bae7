/*
 * Keeps a short list of distinct paths, newest first, moves it to and from the profile, and
 * shortens paths for display. Add builds on Remove to keep a path from appearing twice, and
 * ReadList applies the same rule to what the profile holds. Changes stay in memory until WriteList
 * is called.
 */
#include "core/app/RecentFileList.h"

#include "core/platform/Profile.h"

#include <algorithm>

namespace {

constexpr std::string_view kSection = "Recent File List";

std::string EntryKey(int index) {
    // Indexes count from 0 and keys from 1, so index 0 is "File1".
    return "File" + std::to_string(index + 1);
}

} // namespace

void RecentFileList::Add(const std::string& path) {
    Remove(path);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > kSize)
        m_entries.resize(kSize);
}

void RecentFileList::Remove(const std::string& path) {
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
}

void RecentFileList::ReadList(const Profile& profile) {
    m_entries.clear();
    for (int i = 0; i < kSize; ++i) {
        std::string path = profile.GetString(kSection, EntryKey(i), "");
        // Gaps close up and the first of two equal paths wins: with File2 empty, File3 becomes the
        // second entry.
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(std::move(path));
    }
}

// Unused entries are written empty, so a shorter list does not leave old names behind.
void RecentFileList::WriteList(Profile& profile) const {
    for (int i = 0; i < kSize; ++i) {
        const auto index = static_cast<std::size_t>(i);
        profile.WriteString(kSection, EntryKey(i),
                            index < m_entries.size() ? m_entries[index] : std::string());
    }
}

std::string AbbreviatePath(std::string_view path, std::size_t maxLength) {
    if (path.size() <= maxLength)
        return std::string(path);
    const std::size_t lastSlash = path.find_last_of('/');
    const std::string_view name =
        lastSlash == std::string_view::npos ? path : path.substr(lastSlash + 1);
    const std::string_view root = path.substr(0, path.starts_with('/') ? 1 : 0);
    constexpr std::string_view kEllipsis = "...";
    // The folders between the root and the name, dropped from the front until it fits.
    std::string_view rest = path.substr(root.size(), path.size() - root.size());
    // Each round drops one leading folder and tries the result. With a limit of 16,
    // "/home/work/docs/a.txt" first gives 20 characters without "home", then 15 as
    // "/.../docs/a.txt", which is returned.
    while (true) {
        const std::size_t slash = rest.find('/');
        // Stops when the slash found is the last one, since only the name follows it.
        if (slash == std::string_view::npos || rest.size() - slash == name.size() + 1)
            break;
        rest.remove_prefix(slash + 1);
        const std::size_t length = root.size() + kEllipsis.size() + 1 + rest.size();
        if (length <= maxLength)
            return std::string(root) + std::string(kEllipsis) + "/" + std::string(rest);
    }
    // Reached when even the last folder does not fit: a limit of 12 gives "/.../a.txt", a limit of
    // 9 just "a.txt".
    const std::size_t shortest = root.size() + kEllipsis.size() + 1 + name.size();
    if (shortest <= maxLength)
        return std::string(root) + std::string(kEllipsis) + "/" + std::string(name);
    return std::string(name);
}
