// The document file: the exact bytes written, both versions read, and damaged input that
// must neither crash nor break the chain's invariants.
#include "DocFixture.h"
#include "core/doc/Archive.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Both texts are compared whole, leading spaces included. The first answers a header string that
// is wrong or cannot be read, the second a good header string followed by too few bytes.
constexpr const char* kNotVorlan = "   This is not a Vorlan Editor file!";
constexpr const char* kReadError = "   Error while reading file!";

// Closed state and count go in unchecked, so a test can announce more nodes than it supplies, or a
// negative number. A ten-character magic gives 19 bytes: one for the length, ten characters and
// two 4-byte integers.
std::vector<unsigned char> Header(const char* magic, int closed, int count) {
    std::vector<unsigned char> bytes;
    Archive archive(bytes);
    archive.WriteString(magic);
    archive.WriteInt32(closed);
    archive.WriteInt32(count);
    archive.Close();
    return bytes;
}

// Relies on an archive appending to what the vector already holds. The bytes come in by value, so
// the caller's own vector stays as it was. A version 1.2 node takes three values (x, y, mark), a
// version 1.0 node only x and y.
std::vector<unsigned char> WithInts(std::vector<unsigned char> bytes,
                                    std::initializer_list<int> values) {
    Archive archive(bytes);
    for (int value : values)
        archive.WriteInt32(value);
    archive.Close();
    return bytes;
}

// A fixture that cannot be opened comes back as an empty vector, not as an error, so it shows up
// only in the comparison that uses it.
std::vector<unsigned char> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VORLAN_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The process id in the folder's name keeps test programs running at the same time apart. Tests in
// one process share that name, so the removal in TearDown is what gives the next one an empty
// folder; the failed-save test counts the entries and depends on it.
class FileFormat : public ::testing::Test, protected DocFixture {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vorlan-file-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FileFormat, AnEmptyOpenCurveIsNineteenBytes) {
    // 0x0A is the length of the ten characters after it; the eight zeros are the closed state and
    // the count, four bytes each.
    const auto expected =
        Bytes({0x0A, 'V', 'O', 'R', 'L', 'A', 'N', 'V', '1', '.', '2', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(doc->SaveToBytes(), expected);
}

TEST_F(FileFormat, AClosedTriangleWithTheSecondNodeSelected) {
    Lay({{10, 20}, {30, 40}, {50, 60}}, true);
    Select({1});
    const std::uint64_t revision = doc->Revision();
    // Has to come before SaveToBytes, which clears the modified flag that the next check expects
    // to be still set.
    EXPECT_EQ(doc->CurrentBytes(), ReadFixture("triangle-v12.vor"));
    EXPECT_TRUE(doc->IsModified()) << "the bytes for a copy leave the document as it is";
    EXPECT_EQ(doc->Revision(), revision);
    EXPECT_EQ(doc->SaveToBytes(), ReadFixture("triangle-v12.vor"));
    EXPECT_FALSE(doc->IsModified()) << "a write clears the flag, the undo checkpoints' too";
    // 19 header bytes and three nodes of 12 bytes each.
    EXPECT_EQ(doc->SaveToBytes().size(), 55u);
}

TEST_F(FileFormat, VersionOneZeroLoadsUnselectedAndSavesAsOneTwo) {
    const auto old = ReadFixture("triangle-v10.vor");
    // 19 header bytes and three nodes of 8 bytes, as no marks are stored. The check also stops the
    // test if the fixture was not found.
    ASSERT_EQ(old.size(), 43u);
    doc->LoadFromBytes(old);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(doc->IsClosed());
    EXPECT_EQ(doc->LoadedVersion(), "1.0");
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{10, 20, 0}, {30, 40, 0}, {50, 60, 0}}));
    auto expected = ReadFixture("triangle-v12.vor");
    // Offset 39 is the 19-byte header, 12 bytes for the first node and 8 for the second's x and y.
    // Integers are stored lowest byte first, so clearing this one byte turns a mark of 1 into 0.
    expected[39] = 0; // the second node's mark: version 1.0 has none
    EXPECT_EQ(doc->SaveToBytes(), expected);
}

TEST_F(FileFormat, SaveThenOpenGivesTheSameCurve) {
    Lay({{1, 2}, {300, 4}, {5, 999}, {7, 8}}, true);
    Select({0, 3});
    const std::string path = (dir / "round.vor").string();
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->PathName(), path);
    EXPECT_EQ(doc->Title(), "round.vor");
    const auto before = Nodes(*doc);

    auto other = NewDoc();
    ASSERT_TRUE(other->OnOpenDocument(path));
    EXPECT_EQ(Nodes(*other), before);
    EXPECT_TRUE(other->IsClosed());
    EXPECT_FALSE(other->IsModified());
    // The marks of nodes 0 and 3 come back with the nodes, but the file has no field for a current
    // node, so none is set after opening.
    EXPECT_EQ(other->Current(), nullptr);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(FileFormat, AWrongMagicInAnyCharacterIsNotADocument) {
    for (const char* magic : {"VORLANV1.3", "vORLANV1.2", "VORLANV1,2", "VORLANV2.2", "XORLANV1.0",
                              "VORLANV1.", "VORLANV1.22", "", "VORLANv1.0"}) {
        doc = NewDoc();
        Lay({{1, 1}});
        prompt.shown.clear();
        // Everything after the magic is a valid one-node file, so only the magic can cause the
        // refusal, and a node at 5,5 would show that the reader went on regardless.
        const auto bytes = WithInts(Header(magic, 0, 1), {5, 5, 0});
        Archive archive{std::span<const unsigned char>(bytes)};
        // Serialize is called directly here and leaves the old curve in place; opening the same
        // kind of file through OnOpenDocument, as the next test does, ends with an empty document.
        doc->Serialize(archive);
        EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kNotVorlan}) << magic;
        EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{1, 1, 0}})) << "the curve stays as it was";
    }
}

TEST_F(FileFormat, OpeningANonDocumentGivesAnEmptyDocumentBearingItsName) {
    const std::string path = (dir / "notes.vor").string();
    std::ofstream(path) << "just some text, long enough to hold a header";
    Lay({{1, 1}});
    // A wrong header still counts as opened: the result is true and the document takes the file's
    // name. The first byte, 'j', announces 106 characters where 43 follow, so the text fails while
    // the header string is being read, and the message is still the one for a foreign file.
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kNotVorlan});
    EXPECT_EQ(doc->NodeCount(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->Title(), "notes.vor");
}

// Damaged files keep the complete nodes; the count and the closed state are corrected.
TEST_F(FileFormat, DamagedInputKeepsTheInvariants) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::vector<NodeState> nodes;
        bool closed;
        std::vector<std::string> messages;
    };
    const auto v12 = [](int closed, int count) { return Header("VORLANV1.2", closed, count); };
    // Seven integers where three nodes need nine: two whole nodes and the x of a third. The
    // partial node is dropped, and with two nodes left the closed flag of 1 is dropped too.
    auto cut = WithInts(v12(1, 3), {1, 2, 1, 3, 4, 0, 5});
    // Any nonzero closed flag closes a curve of three nodes (7 does), but with two nodes the curve
    // stays open, without a message. A negative count reads no nodes and is silent as well, while
    // a count that is too high keeps the nodes present and reports a read error.
    const Case cases[] = {
        {"ends inside the node list", cut, {{1, 2, 1}, {3, 4, 0}}, false, {kReadError}},
        {"ends inside the header",
         Bytes({0x0A, 'V', 'O', 'R', 'L', 'A', 'N', 'V', '1', '.', '2', 1, 0}),
         {},
         false,
         {kReadError}},
        {"negative count", WithInts(v12(0, -5), {1, 2, 0}), {}, false, {}},
        {"huge count", WithInts(v12(0, 0x7FFFFFFF), {1, 2, 0}), {{1, 2, 0}}, false, {kReadError}},
        {"closed with two nodes",
         WithInts(v12(1, 2), {1, 2, 0, 3, 4, 0}),
         {{1, 2, 0}, {3, 4, 0}},
         false,
         {}},
        {"closed flag 7",
         WithInts(v12(7, 3), {1, 1, 0, 2, 2, 0, 3, 3, 0}),
         {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}},
         true,
         {}},
        {"closed flag -1 on two nodes",
         WithInts(v12(-1, 2), {1, 1, 0, 2, 2, 0}),
         {{1, 1, 0}, {2, 2, 0}},
         false,
         {}},
        {"trailing bytes", WithInts(v12(0, 1), {1, 2, 0, 99, 98}), {{1, 2, 0}}, false, {}},
        {"only a length byte", Bytes({0x0A}), {}, false, {kNotVorlan}},
        {"a wide-character string",
         Bytes({0xFF, 0xFE, 0xFF, 0x0A, 'V', 0, 'O', 0}),
         {},
         false,
         {kNotVorlan}},
        {"a long string announcing more than is there",
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'V'}),
         {},
         false,
         {kNotVorlan}},
    };
    for (const Case& c : cases) {
        doc = NewDoc();
        prompt.shown.clear();
        doc->LoadFromBytes(c.bytes);
        EXPECT_EQ(Nodes(*doc), c.nodes) << c.what;
        EXPECT_EQ(doc->NodeCount(), static_cast<int>(c.nodes.size())) << c.what;
        EXPECT_EQ(doc->IsClosed(), c.closed) << c.what;
        EXPECT_EQ(prompt.Texts(), c.messages) << c.what;
        EXPECT_FALSE(doc->IsModified()) << c.what;
    }
}

// No bytes at all is the one input without a header that brings no message; a single length byte
// already does.
TEST_F(FileFormat, AnEmptyFileOpensSilentlyAsAnEmptyDocument) {
    const std::string path = (dir / "empty.vor").string();
    // The braces matter: with parentheses this would declare a new variable called path instead of
    // creating the file.
    std::ofstream{path};
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(doc->NodeCount(), 0);
}

TEST_F(FileFormat, AFileThatCannotBeOpenedLeavesTheDocumentUntouched) {
    Lay({{1, 1}, {2, 2}});
    // A folder exists but cannot be read as a document, so it has to fail just as the missing file
    // does.
    for (const std::string& path : {(dir / "missing.vor").string(), dir.string()}) {
        prompt.shown.clear();
        EXPECT_FALSE(doc->OnOpenDocument(path));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_NE(prompt.shown[0].text.find(path), std::string::npos);
        EXPECT_EQ(doc->NodeCount(), 2);
        EXPECT_TRUE(doc->IsModified());
    }
}

// Nodes are counted before one is made, and so is the file before it is read: a document that
// cannot be held is refused and the one open before stays as it was. A count the bytes do not
// bear out is a damaged file, read as far as it goes.
TEST_F(FileFormat, ADocumentThatCannotBeHeldIsRefusedAndTheOpenOneStays) {
    std::vector<unsigned char> hundred = Header("VORLANV1.2", 0, 100);
    for (int i = 0; i < 100; ++i)
        hundred = WithInts(hundred, {i, i, 0});
    std::vector<unsigned char> oldFifty = Header("VORLANV1.0", 0, 50);
    for (int i = 0; i < 50; ++i)
        oldFifty = WithInts(oldFifty, {i, i});
    // Three complete nodes under a count of INT32_MAX. Memory is judged by the nodes the bytes can
    // hold, so a reach of 600 is enough, and the reader then stops after the third node.
    const auto liar = WithInts(Header("VORLANV1.2", 1, INT32_MAX), {1, 1, 0, 2, 2, 0, 3, 3, 0});
    // No node takes fewer than 40 bytes or more than 200; a file fits in its own size.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        // The bytes the document is told it may use. The exact cost of a node is left open: 100
        // nodes must be refused at 4000 and accepted at 20000. The last row tests the file's own
        // size, 1219 bytes against a reach of 1218.
        std::uint64_t reach;
        bool opens;
        // Two means the nodes laid before the attempt are still there; no file in the table holds
        // two.
        int nodes;
    } cases[] = {
        {"hundred", hundred, 100 * 40, false, 2},
        {"hundred", hundred, 100 * 200, true, 100},
        {"old fifty", oldFifty, 50 * 40, false, 2},
        {"old fifty", oldFifty, 50 * 200, true, 50},
        {"a count of 2^31 over three nodes", liar, 3 * 200, true, 3},
        {"larger than the reach", hundred, hundred.size() - 1, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay({{1, 1}, {2, 2}});
        const std::string path = (dir / "doc.vor").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        doc->SetMemoryReach([reach = c.reach] { return reach; });
        prompt.shown.clear();
        EXPECT_EQ(doc->OnOpenDocument(path), c.opens);
        EXPECT_EQ(doc->NodeCount(), c.nodes);
        if (!c.opens) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].text, "Not enough memory to open \"" + path + "\".");
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{1, 1, 0}, {2, 2, 0}}));
        }
        // A fresh document for the next row, so neither the nodes just opened nor this row's reach
        // carry over.
        doc = NewDoc();
    }
}

TEST_F(FileFormat, AFailedSaveKeepsTheTargetAndTheModifiedFlag) {
    Lay({{1, 1}});
    const std::string target = (dir / "keep.vor").string();
    std::ofstream(target) << "old";
    // The temporary file goes beside the target, so a missing folder fails before anything
    // is written; a folder in the way of the rename fails after.
    const std::string intoMissing = (dir / "no" / "such.vor").string();
    EXPECT_FALSE(doc->OnSaveDocument(intoMissing));
    std::filesystem::create_directory(dir / "taken.vor");
    EXPECT_FALSE(doc->OnSaveDocument((dir / "taken.vor").string()));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_NE(prompt.shown[0].text.find(intoMissing), std::string::npos);
    EXPECT_NE(prompt.shown[0].text.find("No such file or directory"), std::string::npos);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->PathName(), "");
    // The two entries are keep.vor and the folder taken.vor; the missing folder "no" must not have
    // been created either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left behind";
}

TEST(Archive, StringsInEachLengthForm) {
    // Lengths on both sides of each change of form: 254 is the last with a one-byte prefix, 65533
    // the last with three bytes. 254 characters take 255 bytes in all, 255 take 258, and 65534
    // take 65541.
    for (const size_t length :
         {size_t{0}, size_t{254}, size_t{255}, size_t{65533}, size_t{65534}, size_t{70000}}) {
        const std::string text(length, 'q');
        std::vector<unsigned char> bytes;
        Archive store(bytes);
        store.WriteString(text);
        store.Close();
        const size_t prefix = length < 255 ? 1 : length < 65534 ? 3 : 7;
        EXPECT_EQ(bytes.size(), prefix + length) << length;
        Archive load{std::span<const unsigned char>(bytes)};
        EXPECT_EQ(load.ReadString(), text) << length;
        // Nothing left over shows that the reader took exactly the prefix the writer made, not
        // just the right text.
        EXPECT_EQ(load.Remaining(), 0u);
    }
}

TEST(Archive, ReadingPastTheEndRaises) {
    // One byte short of an integer, which must raise rather than give a value made from the three.
    const auto bytes = Bytes({1, 2, 3});
    Archive load{std::span<const unsigned char>(bytes)};
    EXPECT_THROW(load.ReadInt32(), ArchiveError);
    // Lowest byte first this is 0xFFFFFFFE, which has to come back signed, as -2; the negative
    // count and closed flag in the damaged files depend on that.
    const auto negative = Bytes({0xFE, 0xFF, 0xFF, 0xFF});
    Archive again{std::span<const unsigned char>(negative)};
    EXPECT_EQ(again.ReadInt32(), -2);
}

} // namespace
