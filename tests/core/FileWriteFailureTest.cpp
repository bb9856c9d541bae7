// Saves and exports when the disk says no: every step of the one write path failed with each
// error a user meets, the same for real (a full file system, a missing folder, a folder as
// target, a file the user may not write), targets that are not regular files, and saves killed
// at random moments.
#include "CurveOf.h"
#include "DocFixture.h"
#include "core/export/MeshExport.h"
#include "core/export/PovExport.h"
#include "core/export/PovScene.h"
#include "core/export/PovWriter.h"
#include "core/export/VrmlWriter.h"
#include "core/mesh/WatertightBuilder.h"
#include "core/platform/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A document of `count` nodes zigzagging right of the axis, as the file format holds it
// (laying it node by node would take an undo snapshot per node).
std::vector<unsigned char> ZigzagDocument(int count) {
    std::vector<unsigned char> bytes = {10, 'V', 'O', 'R', 'L', 'A', 'N', 'V', '1', '.', '2'};
    const auto put = [&](std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
    };
    put(0);
    put(count);
    for (int i = 0; i < count; ++i) {
        put(300 + (i % 2) * 100);
        put(200 + (i * 37) % 600);
        put(0);
    }
    return bytes;
}

// The ways a document reaches the disk, each reporting through the prompt the document
// was made with.
struct Writer {
    const char* name;
    std::function<bool(CVorlanEditorDoc&, const std::string&, Prompt&)> write;
};

// A vase of some 80,000 triangles, written as it is made in the format of `extension`
// whatever the target's name.
bool WriteVase(const char* extension, CVorlanEditorDoc& doc, const std::string& path,
               Prompt& prompt) {
    const MeshSource source{
        CurveOf({{200, 50}, {150, 100}, {250, 300}, {120, 500}, {300, 800}, {250, 900}}),
        doc.curveSettings, doc.povOptions};
    std::string refusal;
    const auto options = MeshOptionsFor(source, MeshExportSettings::WithDensity(40, 200), refusal);
    const MeshBuild build = BuildWatertightMesh(source.curve, *options);
    return MeshFormatForPath(std::string("vase.") + extension)
        ->write(path, build.mesh, MeshExportSettings{}, prompt);
}

const Writer kWriters[] = {
    {"save", [](CVorlanEditorDoc& doc, const std::string& path,
                Prompt&) { return doc.OnSaveDocument(path); }},
    {"pov",
     [](CVorlanEditorDoc& doc, const std::string& path, Prompt& prompt) {
         return WritePovFile(doc.CurveValue(), doc.curveSettings, doc.povOptions, SceneStyle{},
                             path, prompt);
     }},
    {"vrml",
     [](CVorlanEditorDoc& doc, const std::string& path, Prompt& prompt) {
         return WriteVrmlFile(doc.CurveValue(), path, "shape",
                              VrmlOptions::Presets(doc.solidSettings.flipNormals), prompt);
     }},
    {"stl", [](CVorlanEditorDoc& doc, const std::string& path,
               Prompt& prompt) { return WriteVase("stl", doc, path, prompt); }},
    {"obj", [](CVorlanEditorDoc& doc, const std::string& path,
               Prompt& prompt) { return WriteVase("obj", doc, path, prompt); }},
};

// A folder of its own with an old file in it, and a modified document large enough that its
// every output takes several write chunks.
struct FailingSave : DocFixture {
    fs::path folder;
    fs::path target;
    const std::string oldBytes = "the old file's bytes";

    explicit FailingSave(const fs::path& base = fs::temp_directory_path()) {
        folder =
            base / ("vorlan-fail-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        target = folder / "doc.out";
        Put(target, oldBytes);
        doc->LoadFromBytes(ZigzagDocument(12000));
        doc->SetModifiedFlag();
    }
    ~FailingSave() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The failure as the user must see it: refused, the old bytes kept, nothing else left in
    // the folder, the file and the reason named, the document still modified.
    void ExpectRefused(const Writer& writer, const std::string& reason, const std::string& row) {
        prompt.shown.clear();
        EXPECT_FALSE(writer.write(*doc, target.string(), prompt)) << row;
        EXPECT_EQ(Contents(target), oldBytes) << row;
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc.out"}) << row;
        ASSERT_EQ(prompt.shown.size(), 1u) << row;
        EXPECT_NE(prompt.shown[0].text.find(target.string()), std::string::npos) << row;
        EXPECT_NE(prompt.shown[0].text.find(reason), std::string::npos)
            << row << ": " << prompt.shown[0].text;
        EXPECT_TRUE(doc->IsModified()) << row;
    }

    static inline int counter = 0;
};

TEST(FileWriteFailure, EveryStepAndErrorKeepsTheOldFile) {
    const FileStep steps[] = {FileStep::Create, FileStep::Write, FileStep::Flush, FileStep::Sync,
                              FileStep::Link,   FileStep::Close, FileStep::Rename};
    const int errors[] = {ENOSPC, EACCES, EROFS, EIO};
    for (const Writer& writer : kWriters)
        for (const FileStep step : steps)
            for (const int error : errors) {
                FailingSave save;
                const std::string row = std::string(writer.name) + " step " +
                                        std::to_string(static_cast<int>(step)) + " " +
                                        std::strerror(error);
                bool failed = false;
                // The second chunk for Write, so that some bytes already went out.
                ScopedFileFault fault([&](FileStep at, int chunk) {
                    if (at != step || (step == FileStep::Write && chunk != 1))
                        return 0;
                    failed = true;
                    return error;
                });
                save.ExpectRefused(writer, std::strerror(error), row);
                EXPECT_TRUE(failed) << row << ": the step never came";
            }
}

// A file written as it is made, whose writer gives up (memory ran out) after some chunks
// went out: the exception reaches the caller, the old file stays and nothing is left beside it.
TEST(FileWriteFailure, AWriterThatThrowsKeepsTheOldFile) {
    FailingSave save;
    const std::vector<unsigned char> part(3 * kWriteChunk + 7, 'x');
    const auto giveUp = [&part](ByteSink& sink) {
        sink.Append(part);
        throw std::bad_alloc();
    };
    EXPECT_THROW(WriteFileAtomically(save.target.string(), giveUp), std::bad_alloc);
    EXPECT_EQ(Contents(save.target), save.oldBytes);
    EXPECT_EQ(Entries(save.folder), std::vector<std::string>{"doc.out"});
    EXPECT_THROW(WriteFileAtomically("/dev/null", giveUp), std::bad_alloc);
}

TEST(FileWriteFailure, RealFailuresKeepTheOldFile) {
    for (const Writer& writer : kWriters) {
        {
            FailingSave save;
            fs::remove(save.target);
            fs::create_directory(save.target);
            save.prompt.shown.clear();
            EXPECT_FALSE(writer.write(*save.doc, save.target.string(), save.prompt)) << writer.name;
            EXPECT_TRUE(fs::is_directory(save.target));
            ASSERT_EQ(save.prompt.shown.size(), 1u);
            EXPECT_NE(save.prompt.shown[0].text.find("Is a directory"), std::string::npos);
            EXPECT_TRUE(save.doc->IsModified());
        }
        {
            FailingSave save;
            save.prompt.shown.clear();
            const std::string missing = (save.folder / "no-such-folder" / "x.out").string();
            EXPECT_FALSE(writer.write(*save.doc, missing, save.prompt)) << writer.name;
            ASSERT_EQ(save.prompt.shown.size(), 1u);
            EXPECT_NE(save.prompt.shown[0].text.find("No such file or directory"),
                      std::string::npos);
            EXPECT_EQ(Entries(save.folder), std::vector<std::string>{"doc.out"});
        }
        if (::geteuid() != 0) {
            // Root may write any file; for everyone else a read-only file is refused.
            FailingSave save;
            fs::permissions(save.target, fs::perms::owner_read | fs::perms::group_read);
            save.ExpectRefused(writer, "Permission denied", writer.name);
        }
    }
}

// The message names the file in quotes and gives the reason after a colon; /dev/stdout, which
// the command line writes for "-", is named as standard output.
TEST(FileWriteFailure, TheMessageNamesTheFileAndTheReasonApart) {
    for (const Writer& writer : kWriters) {
        const std::string verb =
            std::string_view(writer.name) == "save" ? "Cannot save " : "Cannot write ";
        FailingSave save;
        save.prompt.shown.clear();
        EXPECT_FALSE(writer.write(*save.doc, "/dev/full", save.prompt));
        EXPECT_EQ(save.prompt.Texts(),
                  std::vector<std::string>{verb + "\"/dev/full\": No space left on device."})
            << writer.name;
        save.prompt.shown.clear();
        const ScopedFileFault full(
            [](FileStep step, int) { return step == FileStep::Create ? ENOSPC : 0; });
        EXPECT_FALSE(writer.write(*save.doc, "/dev/stdout", save.prompt));
        EXPECT_EQ(save.prompt.Texts(),
                  std::vector<std::string>{verb + "standard output: No space left on device."})
            << writer.name;
    }
}

// A small file system of its own, filled: mounted when the tests run as root (as CI does),
// otherwise the seam says "no space" at the first write that would not fit.
TEST(FileWriteFailure, FullFileSystemKeepsTheOldFile) {
    const fs::path mountPoint =
        fs::temp_directory_path() / ("vorlan-tmpfs-" + std::to_string(::getpid()));
    fs::create_directories(mountPoint);
    const bool mounted =
        ::geteuid() == 0 && ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") == 0;
    {
        FailingSave save(mountPoint);
        std::optional<ScopedFileFault> fault;
        if (!mounted)
            fault.emplace([](FileStep step, int) {
                return step == FileStep::Write || step == FileStep::Flush ? ENOSPC : 0;
            });
        for (const Writer& writer : kWriters)
            save.ExpectRefused(writer, "No space left on device", writer.name);
    }
    if (mounted) {
        EXPECT_EQ(::umount(mountPoint.c_str()), 0);
    }
    fs::remove_all(mountPoint);
}

TEST(FileWrite, KeepsTheOldFilesModeAndOwner) {
    FailingSave save;
    fs::permissions(save.target,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(save.target.c_str(), 1234, 2345), 0);
    } else {
        fs::permissions(save.target, fs::perms::owner_write, fs::perm_options::add);
    }
    ASSERT_FALSE(WriteFileAtomically(save.target.string(), std::string_view("new")));
    struct stat info {};
    ASSERT_EQ(::stat(save.target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, root ? 0444u : 0644u);
    if (root) {
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 2345u);
    }
    EXPECT_EQ(Contents(save.target), "new");
}

TEST(FileWrite, TargetsThatAreNotRegularFiles) {
    FailingSave save;
    // Through a symbolic link: the file it names gets the bytes, the link stays.
    const fs::path link = save.folder / "link";
    fs::create_symlink("doc.out", link);
    ASSERT_FALSE(WriteFileAtomically(link.string(), std::string_view("through")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(save.target), "through");

    // A device is written, never replaced.
    EXPECT_FALSE(WriteFileAtomically("/dev/null", std::string_view("gone")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(WriteFileAtomically("/dev/full", std::string_view("x")).value_or(""),
              "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A FIFO: written to its reader; without one, refused at once rather than blocking.
    const fs::path fifo = save.folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(WriteFileAtomically(fifo.string(), std::string_view("x")).value_or(""),
              "No such device or address");
    std::string received;
    std::thread reader([&] { received = Contents(fifo); });
    // The reader must have the FIFO open before the writer's non-blocking open.
    std::optional<std::string> failure;
    for (int attempt = 0; attempt < 500; ++attempt) {
        failure = WriteFileAtomically(fifo.string(), std::string_view("piped"));
        if (!failure)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reader.join();
    EXPECT_FALSE(failure);
    EXPECT_EQ(received, "piped");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // The longest legal name saves: the temporary name does not grow with it.
    const fs::path longName = save.folder / std::string(255, 'n');
    EXPECT_FALSE(WriteFileAtomically(longName.string(), std::string_view("long")));
    EXPECT_EQ(Contents(longName), "long");
    fs::remove(longName);
    fs::remove(link);
    fs::remove(fifo);
    EXPECT_EQ(Entries(save.folder), std::vector<std::string>{"doc.out"});
}

TEST(FileRead, RefusesAnythingButARegularFileOfDocumentSize) {
    FailingSave save;
    const fs::path fifo = save.folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        std::string path;
        std::uint64_t limit;
        const char* reason;
    } const rows[] = {
        {fifo.string(), UINT64_MAX, "Not a regular file"},
        {"/dev/zero", UINT64_MAX, "Not a regular file"},
        {save.folder.string(), UINT64_MAX, "Is a directory"},
        {(save.folder / "absent").string(), UINT64_MAX, "No such file or directory"},
        {save.target.string(), save.oldBytes.size() - 1, "File too large"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ReadWholeFile(row.path, error, row.limit)) << row.path;
        EXPECT_EQ(error, row.reason) << row.path;
    }
    std::string error;
    EXPECT_EQ(ReadWholeFile(save.target.string(), error, save.oldBytes.size()), save.oldBytes);

    // Larger than the most nodes a count can announce: refused before a byte is read (the
    // file is sparse, so it costs no disk).
    const fs::path huge = save.folder / "huge.vor";
    Put(huge, "");
    fs::resize_file(huge, 26'000'000'000);
    save.prompt.shown.clear();
    EXPECT_FALSE(save.doc->OnOpenDocument(huge.string()));
    EXPECT_EQ(save.prompt.Texts(),
              std::vector<std::string>{"Cannot open \"" + huge.string() + "\": File too large."});
    fs::remove(huge);

    save.prompt.shown.clear();
    EXPECT_FALSE(save.doc->OnOpenDocument(fifo.string()));
    ASSERT_EQ(save.prompt.Texts(), std::vector<std::string>{"Cannot open \"" + fifo.string() +
                                                            "\": Not a regular file."});
}

// A save killed with SIGKILL at random moments leaves the old file or the new one, complete,
// and no temporary file.
TEST(FileWrite, KilledSavesLeaveTheOldFileOrTheNew) {
    FailingSave save;
    const std::vector<unsigned char> bytes = ZigzagDocument(400000);
    const std::string newBytes(bytes.begin(), bytes.end());
    std::mt19937 random(20261223);
    int sawOld = 0;
    int sawNew = 0;
    int abandoned = 0;
    for (int trial = 0; trial < 24; ++trial) {
        Put(save.target, save.oldBytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool saved = !WriteFileAtomically(save.target.string(), bytes);
            ::_exit(saved ? 0 : 1);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, 30000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = Contents(save.target);
        EXPECT_TRUE(now == save.oldBytes || now == newBytes)
            << "trial " << trial << ": " << now.size() << " bytes";
        (now == save.oldBytes ? sawOld : sawNew)++;
        // Only a kill between naming the unnamed file and the rename can leave a name.
        for (const std::string& name : Entries(save.folder))
            if (name != "doc.out") {
                EXPECT_TRUE(name.starts_with(".vorlan-")) << name;
                ++abandoned;
            }
    }
    // The next save removes what killed ones left.
    ASSERT_FALSE(WriteFileAtomically(save.target.string(), std::string_view("last")));
    EXPECT_EQ(Entries(save.folder), std::vector<std::string>{"doc.out"});
    RecordProperty("abandoned", abandoned);
    // Both outcomes occur, so the kills did land during saves.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

} // namespace
