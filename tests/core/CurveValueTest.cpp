// The curve as a value: what the document hands out, what ReplaceCurve puts back as one undo
// step, and the spline windows the consumers walk over it.
#include "DocFixture.h"
#include "core/curve/CurveWindows.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CurveValue : public ::testing::Test, protected DocFixture {};

// The third member of a CurvePoint is its mark; an initializer that omits it, as in other tests of
// the document, is not used here.
Curve Points(std::vector<CurvePoint> points, bool closed = false) {
    return {std::move(points), closed};
}

// Laid node by node with the editing operations, marks set on the nodes as the tools do.
void LayWithMarks(DocFixture& f, const Curve& curve) {
    // The nodes have to exist before the marks can be set on them, and the curve is closed last
    // because ToggleOpenClose refuses a curve with too few nodes.
    for (const CurvePoint& point : curve.points)
        f.doc->AddNode({point.x, point.y});
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        NodeAt(*f.doc, static_cast<int>(i))->selected = curve.points[i].mark;
    if (curve.closed)
        f.doc->ToggleOpenClose();
}

TEST_F(CurveValue, ChainToValueToReplaceCurveGivesTheSameCurveAndTheSameFile) {
    // The cases cover the empty curve, a single point, and open and closed curves. Marks such as 7
    // and -1 check that the number itself is kept, not merely whether a point is marked.
    const Curve cases[] = {
        Points({}),
        Points({{5, 6, 0}}),
        Points({{1, 2, 1}, {3, 4, 0}, {5, 6, 7}, {7, 8, -1}, {9, 0, 0}}),
        Points({{100, 600, 0}, {300, 400, 1}, {200, 100, 0}}, true),
        Points({{0, 0, 2}, {10, 0, 0}, {10, 10, 0}, {0, 10, 1}}, true),
    };
    for (const Curve& curve : cases) {
        // Two separate documents are built from the same curve, one by editing operations and one
        // by ReplaceCurve. Comparing their saved bytes also catches a difference that CurveValue
        // does not report.
        DocFixture laid;
        LayWithMarks(laid, curve);
        const Curve value = laid.doc->CurveValue();
        EXPECT_EQ(value, curve) << curve.points.size();

        DocFixture replaced;
        replaced.doc->ReplaceCurve(value);
        EXPECT_EQ(replaced.doc->CurveValue(), curve) << curve.points.size();
        EXPECT_EQ(replaced.doc->NodeCount(), static_cast<int>(curve.points.size()));
        EXPECT_EQ(replaced.doc->SaveToBytes(), laid.doc->SaveToBytes()) << curve.points.size();
    }
}

TEST_F(CurveValue, ReplaceCurveIsOneUndoStepThatUndoAndRedoCrossWhole) {
    const Curve before = Points({{1, 1, 0}, {2, 2, 1}, {3, 3, 0}}, true);
    doc->ReplaceCurve(before);
    // Clearing the flag makes the later IsModified check depend on the second replacement alone.
    // The last node is made current so that the reset to null can be seen, and the depth is read
    // once this setup is done.
    doc->SetModifiedFlag(false);
    doc->SetCurrent(doc->Last());
    const std::size_t depth = doc->UndoDepth();

    const Curve after = Points({{9, 9, 0}, {8, 8, 0}, {7, 7, 3}, {6, 6, 0}});
    doc->ReplaceCurve(after);
    // However many points are exchanged, the history grows by one entry, so one Undo brings back
    // the three old points and one Redo the four new ones.
    EXPECT_EQ(doc->UndoDepth(), depth + 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Current(), nullptr) << "the current node was freed with the old chain";
    EXPECT_EQ(doc->CurveValue(), after);

    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->CurveValue(), before) << "marks and the closed flag come back";
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->CurveValue(), after);
}

TEST_F(CurveValue, ReplaceCurveTellsTheViewsBeforeFreeingAndUpdatesThemAfter) {
    // Both callbacks write the node count they see into one string, which records their order and
    // the state of the document at each call.
    struct Views : DocumentViews {
        explicit Views(const CVorlanEditorDoc& d) : doc(d) {}
        // The count shows that the old chain is still in place here, which is the moment for a
        // view to let go of pointers into it.
        void ChainReplaced() override {
            calls += "replaced:" + std::to_string(doc.NodeCount()) + " ";
        }
        void UpdateAllViews() override { calls += "update:" + std::to_string(doc.NodeCount()); }
        const CVorlanEditorDoc& doc;
        std::string calls;
    } views(*doc);
    // This replacement is made before the views are attached, so it leaves no trace in calls. The
    // next one goes from two points to three: "replaced:2" comes before the exchange and
    // "update:3" after it.
    doc->ReplaceCurve(Points({{1, 1, 0}, {2, 2, 0}}));
    doc->SetViews(&views);
    doc->ReplaceCurve(Points({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}));
    EXPECT_EQ(views.calls, "replaced:2 update:3");
    // The views object is local to this test and the document belongs to the fixture, so the
    // pointer is cleared before the object goes out of scope.
    doc->SetViews(nullptr);
}

TEST_F(CurveValue, AClosedFlagOnFewerThanThreePointsIsDroppedAsAFileReadDropsIt) {
    // The flag is set for zero to three points and is kept just for three, the smallest number
    // that can close.
    for (std::size_t count = 0; count <= 3; ++count) {
        Curve curve{{}, true};
        for (std::size_t i = 0; i < count; ++i)
            curve.points.push_back({static_cast<std::int32_t>(i), 0, 0});
        doc->ReplaceCurve(curve);
        EXPECT_EQ(doc->IsClosed(), count == 3) << count;
        EXPECT_EQ(doc->CurveValue().closed, count == 3) << count;
    }
}

// Each window as the indexes of its four points: the points' x is their index.
std::string Windows(CurveView curve, Direction direction) {
    CurveWindows windows(curve, direction);
    CurveWindow w{};
    std::string text;
    while (windows.Next(w)) {
        // The indexes are joined without a separator, so the text is clear only while a curve has
        // at most ten points.
        for (const CurvePoint* p : {w.p0, w.p1, w.p2, w.p3})
            text += std::to_string(p->x);
        text += ' ';
    }
    return text;
}

// The table is what the windows over the document's node chain gave, before the consumers read
// values: a closed curve wraps its windows, Reverse starts from the last point.
TEST_F(CurveValue, WindowsRunOverEveryPieceInTheDirectionOfTravel) {
    // For a closed curve of five, the last forward window "4012" starts at the last point and
    // takes three from the beginning. In reverse the first window is "4321", so travel begins at
    // point 3, not at point 4.
    struct Case {
        int nodes;
        bool closed;
        const char* forward;
        const char* reverse;
    };
    const Case cases[] = {
        {0, false, "", ""},
        {3, false, "", ""},
        {4, false, "0123 ", "3210 "},
        {6, false, "0123 1234 2345 ", "5432 4321 3210 "},
        {2, true, "", ""},
        {3, true, "0120 1201 2012 ", "2102 1021 0210 "},
        {5, true, "0123 1234 2340 3401 4012 ", "4321 3210 2104 1043 0432 "},
    };
    for (const Case& c : cases) {
        Curve curve{{}, c.closed};
        for (int i = 0; i < c.nodes; ++i)
            curve.points.push_back({i, 100 - i, 0});
        EXPECT_EQ(Windows(curve, Direction::Forward), c.forward) << c.nodes << c.closed;
        EXPECT_EQ(Windows(curve, Direction::Reverse), c.reverse) << c.nodes << c.closed;
        // The same windows must come out after a round trip through the document. For two closed
        // points the document drops the flag, and there is no window either way.
        doc->ReplaceCurve(curve);
        const Curve kept = doc->CurveValue();
        EXPECT_EQ(Windows(kept, Direction::Forward), c.forward) << c.nodes << c.closed;
        EXPECT_EQ(Windows(kept, Direction::Reverse), c.reverse) << c.nodes << c.closed;
    }
}

} // namespace
