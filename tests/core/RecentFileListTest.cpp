// The recent-file list: order, its bound of six, the profile entries and the menu's
// abbreviation of long paths.
#include "core/app/RecentFileList.h"

#include "core/platform/MemoryProfile.h"

#include <gtest/gtest.h>

namespace {

// Seven additions against a bound of six push out /d/f1.vor, so the list runs from f7 at the front
// down to f2 at the back.
TEST(RecentFileList, NewestFirstWithoutDuplicatesAndAtMostSix) {
    RecentFileList list;
    for (int i = 1; i <= 7; ++i)
        list.Add("/d/f" + std::to_string(i) + ".vor");
    ASSERT_EQ(list.Entries().size(), 6u);
    EXPECT_EQ(list.Entries().front(), "/d/f7.vor");
    EXPECT_EQ(list.Entries().back(), "/d/f2.vor") << "the oldest entry went";
    // /d/f4.vor is already in the list, so adding it again moves it to the front and the size
    // stays at six.
    list.Add("/d/f4.vor");
    EXPECT_EQ(list.Entries()[0], "/d/f4.vor");
    EXPECT_EQ(list.Entries().size(), 6u);
    list.Remove("/d/f6.vor");
    EXPECT_EQ(list.Entries().size(), 5u);
}

TEST(RecentFileList, LivesInFile1ToFile6) {
    MemoryProfile profile;
    RecentFileList list;
    list.Add("/a.vor");
    list.Add("/b.vor");
    list.WriteList(profile);
    EXPECT_EQ(profile.Stored("Recent File List", "File1"), "/b.vor");
    EXPECT_EQ(profile.Stored("Recent File List", "File2"), "/a.vor");
    EXPECT_EQ(profile.Stored("Recent File List", "File6"), "");
    // File3 is empty when File4 is filled, so ReadList has to step over the gap and close up:
    // /c.vor comes back third, not fourth.
    profile.WriteString("Recent File List", "File4", "/c.vor");
    RecentFileList back;
    back.ReadList(profile);
    EXPECT_EQ(back.Entries(), (std::vector<std::string>{"/b.vor", "/a.vor", "/c.vor"}));
}

struct AbbreviationCase {
    const char* path;
    const char* shown;
};

TEST(RecentFileList, LongPathsAreAbbreviatedToThirtyCharactersKeepingTheName) {
    // The second path has 31 characters, one too many, and loses its first folder to come out at
    // exactly 30. A file name is never cut: an-extremely-long-document-name.vor has 35 characters
    // and is still shown whole, without its folder or the dots.
    const AbbreviationCase cases[] = {
        {"/home/ann/vase.vor", "/home/ann/vase.vor"},
        {"/home/user/work/curves/vase.vor", "/.../user/work/curves/vase.vor"},
        {"/home/user/a-very-long-folder-name/vase.vor", "/.../vase.vor"},
        {"/srv/an-extremely-long-document-name.vor", "an-extremely-long-document-name.vor"},
        {"relative/folder/deeper/still/goblet.vor", ".../deeper/still/goblet.vor"},
        {"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const AbbreviationCase& c : cases) {
        const std::string shown = AbbreviatePath(c.path, RecentFileList::kDisplayLength);
        EXPECT_EQ(shown, c.shown) << c.path;
    }
}

} // namespace
