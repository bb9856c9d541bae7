// The POV-Ray writer: the measurement of the curve, the order of its refusals, the text of
// the file and of the clipboard, and the file itself.
#include "core/export/PovWriter.h"

#include "CommaLocale.h"
#include "DocFixture.h"
#include "core/export/PovExport.h"
#include "core/export/PovScene.h"
#include "core/model/Point.h"
#include "core/platform/AtomicFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These messages are compared whole, so their wording, leading blanks and line breaks must match
// what the writer shows, character for character.
constexpr const char* kNoSpline = "No spline to export!";
constexpr const char* kOrder = "The points order is not correct (from bottom to top of the "
                               "window)\nor the curve is not legal for SOR primitive!\nUse "
                               "LATHE or look at POV-Ray documentation.";
constexpr const char* kAxis = "Some segments extends to the left of the rotation axis.\nPerhaps "
                              "there will be rendering errors!\nContine ?";
constexpr const char* kPrismOpen = "   PRISM primitive needs a closed curve!";
constexpr const char* kSorOpen = "   SOR primitive needs an open curve!";
constexpr const char* kSorNormalize = "   SOR primitive needs the Normalize mapping!";
constexpr const char* kNoExtent = "   The curve has no size: Normalize cannot scale it!";
constexpr const char* kPrismSecond = "   PRISM primitive: another node lies on the second "
                                     "node!\nPOV-Ray would end the outline there. Move that node.";

// Rises from the bottom of the window to the top: legal for a sor.
const std::vector<Point> kRising = {{50, 900}, {100, 800}, {150, 500}, {80, 200}, {60, 100}};
// Bends left of the axis between its second and third node.
const std::vector<Point> kLeftOfAxis = {{100, 0}, {0, 100}, {0, 200}, {100, 300}};
// Used closed. Its spline bulges left of the axis, to x = -50 halfway up the left side, although
// no node lies there.
const std::vector<Point> kSquare = {{0, 100}, {400, 100}, {400, 600}, {0, 600}};

// Joins googletest's fixture with the document one, so each test starts with its own document,
// scripted prompt and empty folder.
class PovWriter : public ::testing::Test, public DocFixture {
protected:
    fs::path Path(const std::string& name) const { return m_dir / name; }

    // Takes everything from the document as it stands at the call, the primitive included, so a
    // test must set its options first. Clipboard below takes the shape as an argument instead.
    bool WritePov(const std::string& path) {
        return WritePovFile(doc->CurveValue(), doc->curveSettings, doc->povOptions, SceneStyle{},
                            path, prompt);
    }
    std::optional<std::string> Clipboard(Solid shape) {
        return PovClipboardText(doc->CurveValue(), doc->curveSettings, doc->povOptions, shape,
                                prompt);
    }

    std::string ReadFile(const fs::path& path) const {
        std::string error;
        // A failed read becomes a text holding the reason, so the comparison that follows fails
        // and prints why.
        return ReadWholeFile(path.string(), error).value_or("<unreadable: " + error + ">");
    }

private:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() /
                ("pov-writer-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since several
        // tests check that a file does not exist.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // Runs even after a failed ASSERT has left the test body, so the folder goes either way.
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(PovWriter, MeasureCurve) {
    struct Case {
        const char* what;
        std::vector<Point> nodes;
        bool closed;
        int steps;
        // Filled by position in the table: order fault, axis fault, extent, base line.
        CurveMeasure expected;
    };
    const Case cases[] = {
        // One step per piece samples the nodes; a closed curve tests every one of them.
        {"closed square", kSquare, true, 1, {false, false, 500, 600}},
        {"open three nodes", {{10, 50}, {40, 20}, {30, 70}}, false, 10, {true, false, 50, 70}},
        {"three rising nodes", {{10, 70}, {40, 50}, {30, 20}}, false, 10, {false, false, 50, 70}},
        // An open curve never tests its start, the second node.
        {"rising open curve", kRising, false, 1, {false, false, 300, 500}},
        {"equal heights pass",
         {{0, 500}, {10, 500}, {20, 500}, {30, 500}},
         false,
         1,
         {false, false, 0, 500}},
        {"a node lower than its predecessor",
         {{0, 500}, {10, 400}, {20, 450}, {30, 300}},
         false,
         1,
         {true, false, 0, 450}},
        {"closed curves have no order",
         {{0, 500}, {10, 400}, {20, 450}},
         true,
         1,
         {false, false, 100, 500}},
        {"left of the axis", kLeftOfAxis, false, 10, {true, true, 90, 200}},
    };
    for (const Case& c : cases) {
        SetCurve(c.nodes, c.closed);
        doc->curveSettings.steps = c.steps;
        const CurveMeasure m = MeasureCurve(doc->CurveValue(), doc->curveSettings);
        EXPECT_EQ(m.orderFault, c.expected.orderFault) << c.what;
        EXPECT_EQ(m.axisFault, c.expected.axisFault) << c.what;
        // The base line must match exactly, while the extent, computed from spline samples, is
        // allowed some rounding.
        EXPECT_EQ(m.baseLine, c.expected.baseLine) << c.what;
        EXPECT_NEAR(m.extent, c.expected.extent, 0.01) << c.what;
    }
}

struct RefusalCase {
    const char* what;
    std::vector<Point> nodes;
    bool closed;
    PovRoute route;
    PovPrimitive primitive;
    // 0 is Normalize and 1 is Proportional.
    std::int32_t mapping; // PropMapping
    // Replies handed to the prompt beforehand. Only the axis question needs one; the other
    // messages just refuse.
    std::vector<PromptAnswer> answers;
    std::vector<std::string> messages;
    bool passes;
};

TEST_F(PovWriter, ChecksInOrderWithTheirMessagesAndButtons) {
    const auto file = PovRoute::File;
    const auto copy = PovRoute::Clipboard;
    // Three nodes rise correctly but give no spline while open. Closed, they wrap round and pass.
    const std::vector<Point> three = {{10, 300}, {40, 200}, {30, 100}};
    // The fourth node repeats the second, (100, 0), which is what ends a prism's outline early.
    const std::vector<Point> twoOnSecond = {{0, 0}, {100, 0}, {100, 100}, {100, 0}, {0, 100}};
    // Four nodes are enough for a spline, but they share one spot. Normalize would divide by an
    // extent of zero and refuses, a proportional lathe passes, and a prism fails on its second
    // node.
    const std::vector<Point> onePoint = {{50, 50}, {50, 50}, {50, 50}, {50, 50}};
    // Where several faults apply, the single expected message pins the order of the checks: the
    // missing spline comes before anything about the primitive, and an open curve before the
    // mapping for a closed sor. Equal heights are refused for a sor only between its inner nodes;
    // MeasureCurve lets them pass, so that is a separate check. The axis question belongs to the
    // lathe: the closed square passes as a prism without it, despite its bulge.
    const RefusalCase cases[] = {
        {"two nodes",
         {{1, 1}, {2, 2}},
         false,
         file,
         PovPrimitive::Lathe,
         0,
         {},
         {kNoSpline},
         false},
        {"open three nodes, file",
         three,
         false,
         file,
         PovPrimitive::Sor,
         0,
         {},
         {kNoSpline},
         false},
        {"open three nodes, copy",
         three,
         false,
         copy,
         PovPrimitive::Prism,
         1,
         {},
         {kNoSpline},
         false},
        {"closed three nodes", three, true, file, PovPrimitive::Lathe, 1, {}, {}, true},
        {"sor closed before mapping",
         kRising,
         true,
         file,
         PovPrimitive::Sor,
         1,
         {},
         {kSorOpen},
         false},
        {"sor proportional",
         kRising,
         false,
         file,
         PovPrimitive::Sor,
         1,
         {},
         {kSorNormalize},
         false},
        {"sor falling",
         {{0, 100}, {10, 200}, {20, 300}, {30, 400}},
         false,
         file,
         PovPrimitive::Sor,
         0,
         {},
         {kOrder},
         false},
        {"sor rising", kRising, false, file, PovPrimitive::Sor, 0, {}, {}, true},
        {"sor equal end heights",
         {{0, 800}, {10, 800}, {20, 300}, {30, 300}},
         false,
         file,
         PovPrimitive::Sor,
         0,
         {},
         {},
         true},
        {"sor equal inner heights",
         {{0, 900}, {10, 800}, {20, 800}, {30, 300}, {5, 200}},
         false,
         file,
         PovPrimitive::Sor,
         0,
         {},
         {kOrder},
         false},
        {"lathe ignores order",
         {{0, 100}, {10, 200}, {20, 300}, {30, 400}},
         false,
         file,
         PovPrimitive::Lathe,
         0,
         {},
         {},
         true},
        {"axis, No",
         kLeftOfAxis,
         false,
         file,
         PovPrimitive::Lathe,
         1,
         {PromptAnswer::No},
         {kAxis},
         false},
        {"axis, Yes",
         kLeftOfAxis,
         false,
         file,
         PovPrimitive::Lathe,
         1,
         {PromptAnswer::Yes},
         {kAxis},
         true},
        {"axis, copy Yes",
         kLeftOfAxis,
         false,
         copy,
         PovPrimitive::Lathe,
         1,
         {PromptAnswer::Yes},
         {kAxis},
         true},
        {"prism open, no axis question",
         kLeftOfAxis,
         false,
         file,
         PovPrimitive::Prism,
         1,
         {},
         {kPrismOpen},
         false},
        {"prism open, copy",
         kLeftOfAxis,
         false,
         copy,
         PovPrimitive::Prism,
         1,
         {},
         {kPrismOpen},
         false},
        {"normalize a single point",
         onePoint,
         false,
         file,
         PovPrimitive::Lathe,
         0,
         {},
         {kNoExtent},
         false},
        {"proportional single point lathe",
         onePoint,
         false,
         file,
         PovPrimitive::Lathe,
         1,
         {},
         {},
         true},
        {"prism with a node on the second",
         twoOnSecond,
         true,
         copy,
         PovPrimitive::Prism,
         1,
         {},
         {kPrismSecond},
         false},
        {"prism of one point",
         onePoint,
         true,
         file,
         PovPrimitive::Prism,
         1,
         {},
         {kPrismSecond},
         false},
        {"prism closed", kSquare, true, file, PovPrimitive::Prism, 0, {}, {}, true},
    };
    for (const RefusalCase& c : cases) {
        SetCurve(c.nodes, c.closed);
        doc->povOptions.mapping = static_cast<PovMapping>(c.mapping);
        // The prompt is shared by all cases, so both its record and its unused answers are
        // replaced before each one.
        prompt.shown.clear();
        prompt.answers.assign(c.answers.begin(), c.answers.end());
        // The primitive is passed on its own and the one in the options is left alone, as with a
        // clipboard copy, where the shape is chosen at the call.
        const auto measure = ValidatePovExport(doc->CurveValue(), doc->curveSettings,
                                               doc->povOptions, c.route, c.primitive, prompt);
        EXPECT_EQ(measure.has_value(), c.passes) << c.what;
        // The whole list is compared, so an extra message fails the case just as a missing one
        // does.
        EXPECT_EQ(prompt.Texts(), c.messages) << c.what;
        for (const ScriptedPrompt::Shown& shown : prompt.shown) {
            EXPECT_EQ(shown.icon, PromptIcon::Exclamation) << c.what;
            // Only the axis question offers a choice; each refusal is merely acknowledged.
            EXPECT_EQ(shown.buttons, shown.text == kAxis ? PromptButtons::YesNo : PromptButtons::Ok)
                << c.what;
        }
    }
}

TEST_F(PovWriter, ClosedTriangleFileText) {
    // A closed curve writes its first three nodes again at the end, because each piece needs a
    // neighbour on either side. Three nodes therefore become 6 points, and the square's four
    // become 7.
    SetCurve({{100, 200}, {300, 400}, {500, 600}}, true);
    doc->povOptions.objectName = "tri";
    const fs::path path = Path("tri.inc");
    ASSERT_TRUE(WritePov(path.string()));
    EXPECT_EQ(ReadFile(path), "// File generated by VorlanEditor v1.2\r\n// POV-Ray v3.0 syntax\r\n"
                              "#declare tri = \r\nlathe{\r\n\tcubic_spline\r\n\t6,\r\n"
                              "\t<0.100000,0.200000>,\r\n\t<0.300000,0.400000>,\r\n"
                              "\t<0.500000,0.600000>,\r\n\t<0.100000,0.200000>,\r\n"
                              "\t<0.300000,0.400000>,\r\n\t<0.500000,0.600000>\r\n"
                              "}\r\n// end of file");
    EXPECT_TRUE(prompt.shown.empty());
    // Exporting must not mark the document as changed.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PovWriter, ClipboardPrismText) {
    SetCurve(kSquare, true);
    doc->povOptions.objectName = "box";
    doc->povOptions.conicSweep = true;
    // The clipboard always writes both switches commented out, and none for the lathe.
    doc->povOptions.open = true;
    doc->povOptions.sturm = true;
    // The clipboard text has plain LF line ends and neither the header nor the closing comment of
    // the file.
    EXPECT_EQ(Clipboard(Solid::Prism).value_or("refused"),
              "#declare box = \nprism{\n\tconic_sweep\n\tcubic_spline\n\t0,\n\t1.000000,\n\t7,\n"
              "\t<0.000000,0.100000>,\n\t<0.400000,0.100000>,\n\t<0.400000,0.600000>,\n"
              "\t<0.000000,0.600000>,\n\t<0.000000,0.100000>,\n\t<0.400000,0.100000>,\n"
              "\t<0.400000,0.600000>\n//\topen\t// uncomment to make open\n//\tsturm\t// "
              "uncomment to activate sturmian root solver\n}\n");
    prompt.answers = {PromptAnswer::Yes}; // the lathe of this square bulges left of the axis
    const std::string lathe = Clipboard(Solid::Lathe).value_or("");
    // Searching backwards from position 0 can only match there, so this tests how the text starts.
    EXPECT_EQ(lathe.rfind("#declare box = \nlathe{\n", 0), 0u);
    // Both switches are still set in the options, so their absence is the lathe's doing.
    EXPECT_EQ(lathe.find("open"), std::string::npos);
    EXPECT_EQ(lathe.find("sturm"), std::string::npos);
    EXPECT_EQ(lathe.substr(lathe.size() - 4), ">\n}\n");
}

TEST_F(PovWriter, SwitchLinesByPrimitive) {
    struct Case {
        PovPrimitive primitive;
        bool closed;
        int conic, open, sturm;
        // The pieces carry their line ends and brackets, so they check position as well as
        // presence: ">\r\n\tsturm\r\n}" puts the switch right after the last point and just before
        // the closing brace.
        std::vector<std::string> present;
        // Searched for in the whole file, header and object name included. For the lathe, "0,\r\n"
        // stands for the prism's lower sweep bound; it cannot match a point, whose comma follows a
        // bracket.
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {PovPrimitive::Lathe,
         false,
         1,
         1,
         1,
         {">\r\n\tsturm\r\n}\r\n"},
         {"open", "conic_sweep", "0,\r\n"}},
        {PovPrimitive::Lathe, false, 1, 1, 0, {">\r\n}\r\n"}, {"open", "sturm", "conic_sweep"}},
        {PovPrimitive::Sor,
         false,
         1,
         1,
         1,
         {"sor{\r\n\t5,\r\n", ">\r\n\topen\r\n\tsturm\r\n}\r\n"},
         {"conic", "cubic"}},
        {PovPrimitive::Sor, false, 0, 0, 1, {">\r\n\tsturm\r\n}"}, {"open"}},
        {PovPrimitive::Prism,
         true,
         0,
         1,
         0,
         {"prism{\r\n\tcubic_spline\r\n\t0,\r\n\t1.000000,\r\n", "\topen\r\n}"},
         {"conic_sweep", "sturm"}},
    };
    for (const Case& c : cases) {
        // The prism needs a closed curve, the sor an open one that rises. Normalize, set next, is
        // the one mapping the sor accepts, so a single setting serves all cases.
        SetCurve(c.closed ? kSquare : kRising, c.closed);
        doc->povOptions.mapping = static_cast<PovMapping>(0);
        doc->povOptions.primitive = c.primitive;
        doc->povOptions.conicSweep = c.conic != 0;
        doc->povOptions.open = c.open != 0;
        doc->povOptions.sturm = c.sturm != 0;
        // Every case writes to the same path, so each export also has to replace the one before
        // it.
        const fs::path path = Path("switches.inc");
        ASSERT_TRUE(WritePov(path.string())) << static_cast<int>(c.primitive);
        const std::string text = ReadFile(path);
        for (const std::string& piece : c.present)
            EXPECT_NE(text.find(piece), std::string::npos)
                << static_cast<int>(c.primitive) << ": " << piece;
        for (const std::string& piece : c.absent)
            EXPECT_EQ(text.find(piece), std::string::npos)
                << static_cast<int>(c.primitive) << ": " << piece;
    }
}

TEST_F(PovWriter, Mappings) {
    // Normalize: extent 500, base line 600, so y = 600 maps to 0 and y = 100 to 1.
    SetCurve(kSquare, true);
    // With one step only the nodes are measured, which keeps the extent at a round 500. It also
    // leaves the bulge to the left unseen, so the lathe asks nothing and no answer is needed.
    doc->curveSettings.steps = 1;
    doc->povOptions.mapping = static_cast<PovMapping>(0);
    std::string text = Clipboard(Solid::Lathe).value_or("");
    // Both axes are divided by the same extent, which keeps the proportions: x = 400 becomes
    // 400/500 = 0.8.
    EXPECT_NE(text.find("\t<0.000000,1.000000>,\n\t<0.800000,1.000000>,\n"
                        "\t<0.800000,0.000000>,\n\t<0.000000,0.000000>,\n"),
              std::string::npos)
        << text;
    // Proportional with the factor 1: 1000 units become 1.0, y keeps its direction.
    SetCurve({{10, 10}, {250, 800}, {300, 900}, {20, 950}});
    doc->povOptions.mapping = static_cast<PovMapping>(1);
    doc->povOptions.proportionalFactor = 1;
    text = Clipboard(Solid::Lathe).value_or("");
    EXPECT_NE(text.find("\t<0.250000,0.800000>,\n"), std::string::npos) << text;
    // The factor multiplies the thousandths: 250 becomes 0.25 * 500 = 125 and 800 becomes 400.
    doc->povOptions.proportionalFactor = 500;
    text = Clipboard(Solid::Lathe).value_or("");
    EXPECT_NE(text.find("\t<125.000000,400.000000>,\n"), std::string::npos) << text;
}

TEST_F(PovWriter, RefusalCreatesNothingAndKeepsAnExistingFile) {
    const fs::path fresh = Path("fresh.inc");
    const fs::path existing = Path("existing.inc");
    // The result converts to true on failure, so a successful write is the false one.
    ASSERT_FALSE(WriteFileAtomically(existing.string(), std::string_view("keep me")));
    // Two nodes make no spline, so both exports are refused before their paths are touched.
    SetCurve({{1, 1}, {2, 2}});
    EXPECT_FALSE(WritePov(fresh.string()));
    EXPECT_FALSE(WritePov(existing.string()));
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(ReadFile(existing), "keep me");
}

TEST_F(PovWriter, UnwritableFileIsNamedWithTheReason) {
    SetCurve(kRising);
    const std::string objectName = doc->povOptions.objectName;
    const struct {
        // The first path lacks its parent folder and the second is a folder itself, so the curve
        // passes its checks and only the writing fails.
        fs::path path;
        const char* reason;
    } cases[] = {{Path("missing") / "x.inc", "No such file or directory"},
                 {Path("folder"), "Is a directory"}};
    // The table holds only paths, so it is enough that the folder exists before the loop starts.
    fs::create_directory(Path("folder"));
    for (const auto& c : cases) {
        prompt.shown.clear();
        EXPECT_FALSE(WritePov(c.path.string()));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text,
                  "Cannot write \"" + c.path.string() + "\": " + c.reason + ".");
        EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
    }
    // The writer must not create a missing parent folder on its own.
    EXPECT_FALSE(fs::exists(Path("missing")));
    // Only "folder" may remain. A temporary file left by either failed write would raise the count
    // to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
    EXPECT_EQ(doc->povOptions.objectName, objectName);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PovWriter, TextIsTheSameUnderACommaLocale) {
    SetCurve(kRising);
    doc->povOptions.mapping = static_cast<PovMapping>(0);
    doc->povOptions.primitive = PovPrimitive::Sor;
    // Built before the comma locale is set, since otherwise both texts could carry the same wrong
    // separator and still agree.
    const std::string expected =
        PovText(doc->CurveValue(), doc->povOptions, PovRoute::File, PovPrimitive::Sor,
                MeasureCurve(doc->CurveValue(), doc->curveSettings));
    // Confirms that the reference itself uses points. The node (100, 800) gives 100/578.1 =
    // 0.172980 and (778 - 800)/578.1 = -0.038056; the height is negative because the measuring
    // starts one step past this node.
    ASSERT_NE(expected.find("\t<0.172980,-0.038056>,\n"), std::string::npos) << expected;
    const CommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "no locale with a decimal comma could be set or generated";
    ASSERT_TRUE(WritePov(Path("sor.inc").string()));
    std::string crlf;
    // PovText returns LF even for the file route, and CRLF is put in on writing, so the expected
    // text is converted the same way.
    for (const char ch : expected)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(ReadFile(Path("sor.inc")), crlf);
}

} // namespace
