// The most recently used documents, newest first, kept in the profile section
// "Recent File List" as File1 … File6 and shown abbreviated in the File menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Profile;

class RecentFileList {
public:
    static constexpr int kSize = 6;
    static constexpr int kDisplayLength = 30;

    // Puts a path first; it leaves its old place, and the oldest entry drops off the end.
    void Add(const std::string& path);
    // Drops a path that no longer opens.
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return m_entries; }

    void ReadList(const Profile& profile);
    void WriteList(Profile& profile) const;

private:
    std::vector<std::string> m_entries;
};

// A path shortened for a menu to at most `maxLength` characters: the leading folders after
// the root give way to "...", and the file name is always kept whole, even when it alone is
// longer.
std::string AbbreviatePath(std::string_view path, std::size_t maxLength);
