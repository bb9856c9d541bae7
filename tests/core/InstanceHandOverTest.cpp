// The rules a later start of the editor follows to hand its document to the running one: what
// its command line asks for, the framing of the one message, and where the socket may live.
#include "core/app/EditorStart.h"
#include "core/app/InstanceAddress.h"
#include "core/app/InstanceMessage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Progress = InstanceMessage::Progress;

// An empty document stands for a start that names none.
struct StartCase {
    std::vector<const char*> arguments;
    const char* workingDirectory;
    const char* document;
    bool newWindow;
};

TEST(EditorStart, NamesTheFirstNonOptionMadeAbsoluteAgainstTheStartersFolder) {
    // The path is joined, not normalized, so "../b" stays in it, and bytes that are no valid UTF-8
    // pass unchanged. Options are skipped wherever they stand, known or not. An empty argument
    // still counts as the first non-option: {"", "cup.vor"} names no document instead of moving on
    // to the second. Without a working directory the name stays relative.
    const StartCase cases[] = {
        {{}, "/home/ann", "", false},
        {{"cup.vor"}, "/home/ann", "/home/ann/cup.vor", false},
        {{"cup.vor"}, "/", "/cup.vor", false},
        {{"../b/cup.vor"}, "/home/ann/a", "/home/ann/a/../b/cup.vor", false},
        {{"/srv/two words.vor", "second.vor"}, "/home/ann", "/srv/two words.vor", false},
        {{"line\nbreak.vor"}, "/tmp", "/tmp/line\nbreak.vor", false},
        {{"caf\xe9.vor"}, "/d\xff", "/d\xff/caf\xe9.vor", false},
        {{"--new-window"}, "/home/ann", "", true},
        {{"-x", "--new-window", "cup.vor"}, "/w", "/w/cup.vor", true},
        {{"cup.vor", "--new-window"}, "/w", "/w/cup.vor", true},
        {{"", "cup.vor"}, "/w", "", false},
        {{"cup.vor"}, "", "cup.vor", false},
    };
    for (const StartCase& c : cases) {
        const EditorStart start = ParseEditorStart(c.arguments, c.workingDirectory);
        EXPECT_EQ(start.document, c.document) << c.arguments.size() << " arguments";
        EXPECT_EQ(start.newWindow, c.newWindow) << c.document;
    }
}

// Whole, and one byte at a time as a slow socket may deliver it.
Progress FeedInPieces(InstanceMessage& reader, const std::string& bytes, bool byteByByte) {
    if (!byteByByte)
        return reader.Feed(bytes);
    // Feeding nothing gives the progress of an untouched reader, which is the result if there are
    // no bytes at all. After that the last byte's progress is what counts.
    Progress progress = reader.Feed("");
    for (const char c : bytes)
        progress = reader.Feed(std::string_view(&c, 1));
    return progress;
}

TEST(InstanceMessage, CarriesAnyFileNameByteForByte) {
    // The empty name is a valid message, for a start without a document. The last name is the
    // slash plus kMaxFileName - 1 letters, which is exactly the longest one allowed.
    const std::string names[] = {
        "",
        "/home/ann/cup.vor",
        "/two words/and\na line break.vor",
        std::string("/caf\xe9/\xff\xfe.vor"),
        "/--new-window",
        "/" + std::string(InstanceMessage::kMaxFileName - 1, 'a'),
    };
    for (const std::string& name : names)
        for (const bool byteByByte : {false, true}) {
            // A reader takes one message in its life, so both ways of feeding need a new one.
            InstanceMessage reader;
            EXPECT_EQ(FeedInPieces(reader, InstanceMessage::Encode(name), byteByByte),
                      Progress::Complete)
                << name.size() << " bytes";
            EXPECT_EQ(reader.FileName(), name);
        }
}

// Builds a header by hand, so that a test can announce a length that does not fit the name or the
// limit. The length follows the tag as four bytes, lowest first: 12 becomes 0C 00 00 00.
std::string Header(std::string_view tag, std::uint32_t length) {
    std::string bytes(tag);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xFFu));
    return bytes;
}

struct BadMessageCase {
    const char* what;
    std::string bytes;
    Progress progress;
};

TEST(InstanceMessage, RefusesAnythingButOneAbsoluteName) {
    const std::string cup = InstanceMessage::Encode("/cup.vor");
    // Invalid must come as soon as the bytes rule a message out: "X" fails without waiting for a
    // whole tag, and the overlong name fails before any of it arrives. Incomplete is for bytes
    // that could still become a good message. The cut at 6 falls inside the length, since tag and
    // length take 8 bytes. The NUL case gives its length of 8 explicitly, because a plain C string
    // would end at the NUL; the "x" makes up the announced 9.
    const BadMessageCase cases[] = {
        {"a foreign tag", Header("VOR2", 0), Progress::Invalid},
        {"a foreign first byte", "X", Progress::Invalid},
        {"a name longer than any path, refused from its header alone",
         Header("VOR1", InstanceMessage::kMaxFileName + 1), Progress::Invalid},
        {"a relative name", Header("VOR1", 7) + "cup.vor", Progress::Invalid},
        {"an option", Header("VOR1", 12) + "--new-window", Progress::Invalid},
        {"a NUL inside the name", Header("VOR1", 9) + std::string("/a\0b.vor", 8) + "x",
         Progress::Invalid},
        {"a second message after the first", cup + cup, Progress::Invalid},
        {"a header cut short", cup.substr(0, 6), Progress::Incomplete},
        {"a name cut short", cup.substr(0, cup.size() - 1), Progress::Incomplete},
    };
    for (const BadMessageCase& c : cases) {
        InstanceMessage reader;
        EXPECT_EQ(reader.Feed(c.bytes), c.progress) << c.what;
        // The name stays hidden unless the message is complete and nothing follows it. With cup +
        // cup even the good first name is withdrawn.
        EXPECT_EQ(reader.FileName(), "") << c.what;
    }
    // Complete is not final: a later byte turns the reader Invalid, and from there nothing brings
    // it back.
    InstanceMessage reader;
    ASSERT_EQ(reader.Feed(cup), Progress::Complete);
    EXPECT_EQ(reader.Feed("x"), Progress::Invalid) << "a byte after a whole message";
    EXPECT_EQ(reader.Feed(""), Progress::Invalid) << "an invalid message stays invalid";
}

struct DisplayCase {
    const char* display;
    const char* wayland;
    std::string key;
};

TEST(InstanceAddress, OneKeyPerDisplaySafeAsAFileName) {
    // The screen number after the dot is dropped if it is numeric, so ":0.0" and ":0.1" share a
    // key but ":0.x" keeps its ending. A Wayland name wins over an X11 one. Slashes, spaces and
    // line breaks are percent-encoded, so "../..:0" stays a single file name and cannot lead out
    // of its folder.
    const DisplayCase cases[] = {
        {":0", "", "x11-:0"},
        {":0.0", "", "x11-:0"},
        {":0.1", "", "x11-:0"},
        {"localhost:10.0", "", "x11-localhost:10"},
        {"host.example:1", "", "x11-host.example:1"},
        {":0.x", "", "x11-:0.x"},
        {":0", "wayland-0", "wayland-wayland-0"},
        {"", "/run/user/1000/wayland-1", "wayland-%2Frun%2Fuser%2F1000%2Fwayland-1"},
        {"../..:0", "", "x11-..%2F..:0"},
        {"a b\n:0", "", "x11-a%20b%0A:0"},
        {"", "", "x11-"},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(InstanceDisplayKey(c.display, c.wayland), c.key) << c.display << c.wayland;
    // These 75 characters are too long to be spelled out, so the key holds "~" and 16 characters
    // computed from the name. That must depend on the whole name, or the variant ending in "2"
    // would meet the same socket.
    const std::string longName = "/run/user/1000/" + std::string(60, 'w');
    const std::string hashed = InstanceDisplayKey("", longName);
    EXPECT_EQ(hashed.size(), std::string("wayland-~").size() + 16) << hashed;
    EXPECT_EQ(hashed, InstanceDisplayKey(":5", longName)) << "the same display, the same key";
    EXPECT_NE(hashed, InstanceDisplayKey("", longName + "2"));
}

// Gives each test its own folder tree with a "run" and a "tmp" inside, and an environment pointing
// at them. Tests change the environment or the folder modes and then ask for the path, so the real
// runtime and temp folders play no part.
class InstanceSocketPlace : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and
        // root can be set only afterwards.
        std::string pattern = (fs::temp_directory_path() / "vorlan-instance-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        runtime = root / "run";
        temp = root / "tmp";
        // The umask decides the mode of a new folder, so "run" is closed with an explicit chmod.
        fs::create_directory(runtime);
        fs::create_directory(temp);
        ::chmod(runtime.c_str(), 0700);
        environment.userId = ::getuid();
        environment.runtimeDir = runtime.string();
        environment.tempDir = temp.string();
        environment.display = ":7";
    }
    void TearDown() override { fs::remove_all(root); }

    // Gives the path of the fallback folder without creating it.
    std::string OwnFolder(unsigned userId) const {
        return (temp / ("vorlan-editor-" + std::to_string(userId))).string();
    }

    fs::path root, runtime, temp;
    InstanceEnvironment environment;
};

TEST_F(InstanceSocketPlace, IsTheRuntimeFolderWhenItIsTheUsersAndClosed) {
    EXPECT_EQ(InstanceSocketPath(environment), runtime.string() + "/vorlan-editor-x11-:7");
    EXPECT_FALSE(fs::exists(OwnFolder(environment.userId))) << "no folder made when not needed";
}

TEST_F(InstanceSocketPlace, FallsBackToAClosedFolderOfTheUsersOwnInTheTempFolder) {
    const std::string inOwn = OwnFolder(environment.userId) + "/vorlan-editor-x11-:7";
    // The mode is applied to the "run" folder in every case, even where runtimeDir names something
    // else.
    struct Case {
        const char* why;
        std::string runtimeDir;
        mode_t runtimeMode;
    };
    // The deep folder is the user's and closed, so length alone rules it out: a Unix socket
    // address has room for about a hundred bytes of path, and this one folder name takes 100.
    const fs::path deep = runtime / std::string(100, 'd');
    fs::create_directory(deep);
    ::chmod(deep.c_str(), 0700);
    const Case cases[] = {
        {"no runtime folder", "", 0700},
        {"a relative runtime folder", "run", 0700},
        {"a runtime folder others may enter", runtime.string(), 0750},
        {"a runtime folder others may write", runtime.string(), 0703},
        {"a runtime folder too deep for a socket address", deep.string(), 0700},
    };
    // The first case has the fallback folder made; the later ones find it there and must accept it
    // again.
    for (const Case& c : cases) {
        ::chmod(runtime.c_str(), c.runtimeMode);
        environment.runtimeDir = c.runtimeDir;
        EXPECT_EQ(InstanceSocketPath(environment), inOwn) << c.why;
        // lstat does not follow links, so the mode checked is that of the folder itself.
        struct stat status {};
        ASSERT_EQ(::lstat(OwnFolder(environment.userId).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << c.why;
    }
}

TEST_F(InstanceSocketPlace, IsNowhereWhenNoFolderIsTheUsersAlone) {
    // Without a runtime folder the answer rests on the fallback folder alone.
    environment.runtimeDir.clear();
    const std::string own = OwnFolder(environment.userId);
    fs::create_directory(own);
    ::chmod(own.c_str(), 0777);
    EXPECT_EQ(InstanceSocketPath(environment), std::nullopt) << "a folder others may write";
    // The link needs the same name, so the open folder has to go first. Its target is closed and
    // the user's own, which leaves being a link as the reason for the refusal.
    fs::remove(own);
    fs::create_directory(root / "elsewhere");
    ::chmod((root / "elsewhere").c_str(), 0700);
    fs::create_directory_symlink(root / "elsewhere", own);
    EXPECT_EQ(InstanceSocketPath(environment), std::nullopt) << "a link to a folder";
    // Folders made by this test's user belong to someone else for another user.
    environment.userId += 1;
    // The runtime folder is offered again, still with mode 0700, so the owner is what rules it
    // out.
    environment.runtimeDir = runtime.string();
    EXPECT_EQ(InstanceSocketPath(environment), std::nullopt) << "another user's folders";
    environment.tempDir = "tmp";
    // Back to the real user and without a runtime folder, so that the relative temp folder is what
    // decides.
    environment.userId -= 1;
    environment.runtimeDir.clear();
    EXPECT_EQ(InstanceSocketPath(environment), std::nullopt) << "a relative temp folder";
}

} // namespace
