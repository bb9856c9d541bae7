// Crash recovery without a window: the recovery file's format and the damage it shows, the
// files' names, who counts as a running writer, where the folder is, what a start offers and
// what the user's choices come to.
#include "core/recovery/ProcessStamp.h"
#include "core/recovery/RecoveryFile.h"
#include "core/recovery/RecoveryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The view carries its own length, so NUL bytes in the text are copied like others. A literal with
// NULs needs its length spelled out, as the 31 in kDocument does: 11 bytes of magic and five
// fields of four bytes.
std::vector<unsigned char> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A document's bytes as the editor writes them: a magic string, then 32-bit fields.
const std::vector<unsigned char> kDocument =
    Bytes(std::string("\x0aVORLANV1.2\0\0\0\0\x01\0\0\0\x0a\0\0\0\x14\0\0\0\0\0\0\0", 31));

// The path holds spaces and a line break on purpose. The format writes the path's length in front
// of it, here 40, so the break cannot be taken for the end of the line.
RecoveryFile Sample() {
    return {"/home/user/two words\nand a break/cup.vor", 1718000000, kDocument};
}

TEST(RecoveryFileFormat, EveryFileComesBackAsItWasWritten) {
    // These are the awkward values: all fields empty, a negative time, contents that look like the
    // format's own header lines, a NUL inside the path, the largest 64-bit time and 70000 line
    // breaks.
    const RecoveryFile files[] = {
        Sample(),
        {"", 0, {}},
        {"/x/y.vor", -5, Bytes("path 3 abc\nchecksum 0000000000000000\n")},
        {std::string("/with\0nul", 9), INT64_MAX, Bytes(std::string(70000, '\n'))},
    };
    for (const RecoveryFile& file : files) {
        RecoveryFile read;
        EXPECT_EQ(RecoveryFile::Decode(file.Encode(), read), RecoveryTrouble::None)
            << file.documentPath;
        EXPECT_EQ(read, file);
    }
    const std::string text = Sample().Encode();
    // The text is compared up to the word checksum, which fixes the order and spelling of the
    // header lines but leaves the checksum's digits open.
    EXPECT_TRUE(text.starts_with("VorlanEditor recovery\nversion 1\npath 40 /home/user/two "
                                 "words\nand a break/cup.vor\nchanged 1718000000\nlength 31\n"
                                 "checksum "))
        << text;
}

// A write cut short anywhere, a byte changed anywhere or a byte too many is never taken for a
// document.
TEST(RecoveryFileFormat, AnyDamageIsSeen) {
    const std::string whole = Sample().Encode();
    RecoveryFile read;
    // Length 0 is included, and the last cut lacks a single byte, so even the loss of the final
    // byte must show.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_EQ(RecoveryFile::Decode(whole.substr(0, length), read), RecoveryTrouble::Damaged)
            << "cut at " << length;
    // "version " is eight characters long, so this is the position of the digit itself.
    const std::size_t versionDigit = whole.find("version ") + 8;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        // Flipping this bit turns the version's 1 (0x31) into 5 (0x35), which is still a digit.
        // That one change therefore reads as an unknown version, while a change at another
        // position is damage.
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        const RecoveryTrouble trouble = RecoveryFile::Decode(changed, read);
        EXPECT_EQ(trouble,
                  at == versionDigit ? RecoveryTrouble::UnknownVersion : RecoveryTrouble::Damaged)
            << "byte " << at;
    }
    EXPECT_EQ(RecoveryFile::Decode(whole + "x", read), RecoveryTrouble::Damaged);
    // The same object went through all the failed decodes above and still equals a default one, so
    // a caller cannot pick up half a document after a failure.
    EXPECT_EQ(read, RecoveryFile()) << "nothing is filled in from a damaged file";

    struct Case {
        std::string contents;
        RecoveryTrouble trouble;
    };
    // The checksum stays that of version 1, yet the answer is UnknownVersion: the version has to
    // be judged before the checksum, or files of a later format would pass for damaged ones.
    std::string newer = whole;
    newer.replace(newer.find("version 1"), 9, "version 2");
    // The number +31 has the same value as 31, but Encode does not write it that way and Decode
    // does not accept it.
    std::string plusSign = whole;
    plusSign.replace(plusSign.find("length 31"), 9, "length +31");
    // A version that is no number at all is damage; UnknownVersion is kept for a number this
    // reader does not know. A bare document without the recovery header is damage too.
    const Case cases[] = {
        {"", RecoveryTrouble::Damaged},
        {"\x0aVORLANV1.2", RecoveryTrouble::Damaged},
        {"VorlanEditor recovery\nversion x\n", RecoveryTrouble::Damaged},
        {newer, RecoveryTrouble::UnknownVersion},
        {plusSign, RecoveryTrouble::Damaged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecoveryFile::Decode(c.contents, read), c.trouble) << c.contents;
}

// The boot id contains hyphens itself, and hyphens also separate the parts of a file name. Reading
// a name back therefore has to find the id between the second hyphen and the last one.
const std::string kBoot = "8c6b3ba5-1f2e-4d5a-9b0c-7e1f2a3b4c5d";

TEST(RecoveryFileNames, NameTheWriterAndNothingElseParses) {
    // The start time is the largest value of an unsigned 64-bit number, so reading it through a
    // signed or narrower type would not give the same stamp back.
    const ProcessStamp writer{kBoot, 4194304, 18446744073709551615u};
    const std::string name = RecoveryFileName(writer, 3);
    EXPECT_EQ(name, "4194304-18446744073709551615-" + kBoot + "-3.recovery");
    EXPECT_EQ(RecoveryFileWriter(name), writer);
    // The last number tells apart the files of one process, which can thus have more than one.
    EXPECT_NE(RecoveryFileName(writer, 3), RecoveryFileName(writer, 4));
    // Each name misses the pattern in one way or is something else entirely: a wrong ending, a
    // missing number, pid 0, a negative pid, an empty start time, an empty boot id, capitals or a
    // slash in the id, a number that is none. A name that does not parse has no writer.
    for (const std::string& other :
         {std::string("12-34-abc-1.recover"), std::string("12-34-abc.recovery"),
          std::string("0-34-abc-1.recovery"), std::string("-12-34-abc-1.recovery"),
          std::string("12--abc-1.recovery"), std::string("12-34--1.recovery"),
          std::string("12-34-ABC-1.recovery"), std::string("12-34-abc-x.recovery"),
          std::string("12-34-a/b-1.recovery"), std::string(".vorlan-0001234-abcd"),
          std::string("."), std::string("..")})
        EXPECT_EQ(RecoveryFileWriter(other), std::nullopt) << other;
}

TEST(ProcessStamps, TheStatLineIsReadAfterTheCommandsLastBracket) {
    // The tail begins after the state letter, which is field 3 of the stat line. The start time is
    // field 22, so it is the nineteenth number here, 987654.
    const std::string tail = " 1 1 1 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 1 0 987654 1000 200";
    struct Case {
        std::string line;
        std::optional<char> state;
        std::uint64_t startTime;
    };
    // The command's name stands in brackets and may itself contain brackets and spaces, as in (a)
    // b) (c). Splitting at the first closing bracket would take b for the state; after the last
    // one comes the Z. Further fields behind the start time do no harm, but a line that ends
    // before it, has no brackets, has a state of two letters or has a start time with a letter in
    // it gives no status.
    const Case cases[] = {
        {"42 (vorlan-editor) S" + tail, 'S', 987654},
        {"42 (a) b) (c) Z" + tail, 'Z', 987654},
        {"42 (two words) R" + tail + " 7 8 9", 'R', 987654},
        {"42 (short) S 1 1 1", std::nullopt, 0},
        {"42 vorlan-editor S" + tail, std::nullopt, 0},
        {"42 (x) S" + tail.substr(0, tail.rfind(" 987654")) + " 98x654 1000", std::nullopt, 0},
        {"42 (x) SS" + tail, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto status = ParseProcessStatus(c.line);
        // This has to be an ASSERT, since the lines below read the expected state, which is empty
        // in the cases that must fail.
        ASSERT_EQ(status.has_value(), c.state.has_value()) << c.line;
        if (status) {
            EXPECT_EQ(status->state, *c.state);
            EXPECT_EQ(status->startTime, c.startTime);
        }
    }
    // Besides the made-up lines, the real system is asked once: this test's own process must be
    // found running under its own stamp.
    const auto self = ProcessStamp::OfThisProcess();
    ASSERT_TRUE(self);
    EXPECT_EQ(self->pid, ::getpid());
    EXPECT_TRUE(IsRunning(*self, ProcessTable::OfThisSystem()));
}

TEST(ProcessStamps, AWriterRunsOnlyAsTheSameProcessInTheSameBoot) {
    const ProcessStamp writer{kBoot, 500, 1234};
    // Builds a process table from a boot id and a map of pids, so the cases need no real
    // processes. The inner lambda holds its own copy of the map because it is called after this
    // function has returned.
    const auto table = [](std::string boot, std::map<long long, ProcessStatus> processes) {
        return ProcessTable{std::move(boot), [processes](long long pid) {
                                const auto found = processes.find(pid);
                                return found == processes.end() ? std::nullopt
                                                                : std::optional(found->second);
                            }};
    };
    struct Case {
        const char* name;
        ProcessTable now;
        bool running;
    };
    // The writer has pid 500 and start time 1234, and one thing changes per case. A reused pid
    // shows by its other start time, 9999. A process in state Z still has both numbers but has
    // ended, so it can write no more. Pids and start times begin anew with each boot, so a match
    // under another boot id means nothing.
    const Case cases[] = {
        {"alive", table(kBoot, {{500, {'S', 1234}}}), true},
        {"gone", table(kBoot, {{501, {'S', 1234}}}), false},
        {"its pid reused", table(kBoot, {{500, {'S', 9999}}}), false},
        {"ended, not yet reaped", table(kBoot, {{500, {'Z', 1234}}}), false},
        {"another boot", table("00000000-0000-0000-0000-000000000000", {{500, {'S', 1234}}}),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRunning(writer, c.now), c.running) << c.name;
}

TEST(RecoveryFolderPlace, TheStateHomeOrTheHomesLocalState) {
    struct Case {
        std::string_view stateHome;
        std::string_view home;
        std::optional<std::string> path;
    };
    // An absolute state home wins, and its trailing slash is not doubled. An empty or relative one
    // is passed over in favour of the home folder, and without an absolute home there is no path
    // at all.
    const Case cases[] = {
        {"/s", "/h", "/s/vorlan-editor"},
        {"/s/", "/h", "/s/vorlan-editor"},
        {"", "/h", "/h/.local/state/vorlan-editor"},
        {"relative/state", "/h", "/h/.local/state/vorlan-editor"},
        {"", "", std::nullopt},
        {"", "relative", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecoveryFolder::PathFor(c.stateHome, c.home), c.path) << c.stateHome;
}

// Gives each test a new, empty folder of its own and the stamp of the running test process, which
// stands for the live editor. Files of dead and living writers are laid out in that folder, and
// TearDown removes it with whatever is left in it.
class RecoveryFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern has to be a string that can be
        // written to, and it holds the real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "vorlan-recovery-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        self = *ProcessStamp::OfThisProcess();
    }
    void TearDown() override { fs::remove_all(root); }

    // A writer that is gone: this process's pid, but a start time it never had.
    ProcessStamp Dead(std::uint64_t later = 1) const {
        // The pid belongs to a live process, so the start time alone marks the writer as gone.
        // Different values of later give different file names, which lets several dead writers
        // share the folder.
        return {self.bootId, self.pid, self.startTime + later};
    }
    std::string Put(const std::string& name, const std::string& contents) const {
        const std::string path = (root / name).string();
        // The stream is a temporary and closes at the end of this statement, so the contents are
        // on disk when the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    std::string Put(const ProcessStamp& writer, const RecoveryFile& file) const {
        // The number is 1 each time, so a second file for the same writer would replace the first.
        return Put(RecoveryFileName(writer, 1), file.Encode());
    }

    fs::path root;
    ProcessStamp self;
};

TEST_F(RecoveryFolders, MadeWhenMissingClosedToOthers) {
    // The value is copied into a string because the pointer from getenv may no longer hold after
    // setenv.
    const std::string before = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    const fs::path state = root / "new" / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    const auto folder = RecoveryFolder::OfThisUser();
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
    // The variable has been put back by now, so a failure that ends the test here does not leave
    // later tests with this folder.
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Path(), (state / "vorlan-editor").string());
    // The parents that were missing must be closed to others as well, not just the last folder.
    for (const fs::path& made : {root / "new", state, state / "vorlan-editor"}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        // The mask removes the file type from the mode and leaves the nine permission bits.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(RecoveryFolders, OffersTheFilesOfWritersThatAreGoneNewestFirstAndTheDamagedLast) {
    RecoveryFile older = Sample();
    older.changedAt = 100;
    RecoveryFile newer = Sample();
    // A document that was never saved has no path, but its recovery file is offered like others.
    newer.documentPath.clear();
    newer.changedAt = 200;
    const std::string olderFile = Put(Dead(1), older);
    const std::string newerFile = Put(Dead(2), newer);
    std::string torn = Sample().Encode();
    // The missing last byte makes the file damaged, while its name still tells that its writer is
    // gone.
    torn.resize(torn.size() - 1);
    const std::string tornFile = Put(RecoveryFileName(Dead(3), 1), torn);
    // Never read, so never waited on.
    const std::string fifo = (root / RecoveryFileName(Dead(5), 1)).string();
    // Opening a pipe that has no writer would block the start for good. It has a valid name and no
    // usable contents, so it is expected among the damaged offers.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string running = Put(self, Sample());
    // A file of an unknown version is not offered, not even as damaged: it is intact, and another
    // editor may be able to read it.
    std::string newerVersion = Sample().Encode();
    newerVersion.replace(newerVersion.find("version 1"), 9, "version 7");
    Put(RecoveryFileName(Dead(4), 1), newerVersion);
    // Both files have sound contents, but their names do not parse, so they must not turn up.
    Put("notes.txt", Sample().Encode());
    Put(".vorlan-0000042-abcd", Sample().Encode());

    const std::vector<RecoveryOffer> offers =
        RecoveryFolder(root).Offers(ProcessTable::OfThisSystem());
    // Nine entries cannot all come back: the four offers are the newer, the older, the torn file
    // and the pipe.
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0].file, newerFile);
    EXPECT_EQ(offers[0].contents, newer);
    EXPECT_FALSE(offers[0].damaged);
    EXPECT_EQ(offers[1].file, olderFile);
    EXPECT_EQ(offers[1].contents, older);
    EXPECT_TRUE(offers[2].damaged && offers[3].damaged);
    // The order of the damaged files among themselves is not fixed, so they are compared as a set.
    EXPECT_EQ(std::set({offers[2].file, offers[3].file}), std::set({tornFile, fifo}));
    EXPECT_TRUE(fs::exists(running)) << "a running editor's file is left alone";
    // A folder that does not exist yet is the ordinary first start, and it gives an empty list.
    EXPECT_TRUE(RecoveryFolder(root / "none").Offers(ProcessTable::OfThisSystem()).empty());
}

TEST_F(RecoveryFolders, ATakeOverMakesTheFileThisEditorsOwnOnce) {
    const ProcessTable now = ProcessTable::OfThisSystem();
    const RecoveryFolder folder(root);
    const std::string own = folder.FileNamed(RecoveryFileName(self, 1));
    const std::string dead = Put(Dead(), Sample());
    // The takeover returns the contents and moves the file to a name that carries this process's
    // stamp, so another editor starting now sees it as belonging to a running one.
    EXPECT_EQ(RecoveryFolder::TakeOver(dead, own, now), Sample());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(own)) << "kept until this editor writes its own";
    // The second attempt finds no file under the dead writer's name. Of two editors that both want
    // a document, one gets it.
    EXPECT_EQ(RecoveryFolder::TakeOver(dead, own, now), std::nullopt) << "taken already";

    // The file named own now carries the stamp of this live process, so taking it over must fail
    // and leave it where it is.
    const std::string othersOwn = folder.FileNamed(RecoveryFileName(self, 2));
    EXPECT_EQ(RecoveryFolder::TakeOver(own, othersOwn, now), std::nullopt)
        << "the file of a running editor stays its own";
    EXPECT_TRUE(fs::exists(own));

    // A damaged file is removed by the attempt and nothing appears under the new name, so the user
    // is not asked about it again.
    const std::string damaged = Put(RecoveryFileName(Dead(2), 1), "VorlanEditor recovery\n");
    EXPECT_EQ(RecoveryFolder::TakeOver(damaged, othersOwn, now), std::nullopt);
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_FALSE(fs::exists(othersOwn));
    EXPECT_EQ(RecoveryFolder::TakeOver(Put("cup.vor", ""), othersOwn, now), std::nullopt)
        << "no recovery file";
}

// A plan pairs each offer with the choice at the same position. The first sound document to be
// recovered goes into this window, further ones go to elsewhere, and discarded or damaged ones are
// to be removed.
TEST(RecoveryPlans, TheFirstDocumentComesBackHereFurtherOnesElsewhere) {
    const auto offer = [](const char* file, bool damaged = false) {
        RecoveryOffer made;
        made.file = file;
        made.damaged = damaged;
        return made;
    };
    using C = RecoveryChoice;
    using Files = std::vector<std::string>;
    struct Case {
        std::vector<RecoveryOffer> offers;
        std::vector<C> choices;
        std::optional<std::string> here;
        Files elsewhere;
        Files remove;
    };
    // In the fourth case a is discarded, so b is the first to be recovered and comes back here,
    // which leaves c for elsewhere. In the last case d is removed although the choice was Recover,
    // because a damaged file has nothing to bring back.
    const Case cases[] = {
        {{}, {}, std::nullopt, {}, {}},
        {{offer("a")}, {C::Recover}, "a", {}, {}},
        {{offer("a")}, {C::Discard}, std::nullopt, {}, {"a"}},
        {{offer("a"), offer("b"), offer("c")},
         {C::Discard, C::Recover, C::Recover},
         "b",
         {"c"},
         {"a"}},
        {{offer("a"), offer("b"), offer("d", true)},
         {C::Recover, C::Recover, C::Recover},
         "a",
         {"b"},
         {"d"}},
    };
    for (const Case& c : cases) {
        const RecoveryPlan plan = PlanRecovery(c.offers, c.choices);
        // The offer in the plan is reduced to its file name, so the table needs no full offers on
        // the expected side.
        EXPECT_EQ(plan.here ? std::optional(plan.here->file) : std::nullopt, c.here);
        EXPECT_EQ(plan.elsewhere, c.elsewhere);
        EXPECT_EQ(plan.remove, c.remove);
    }
}

} // namespace
