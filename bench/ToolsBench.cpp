// The cost of one mouse move of a drag, drawn straight onto the editor's surface, against one
// full repaint of the editor with the same curve: a single-node drag and a group drag of
// every node, at 100 and 1,000 nodes. Each case's floor is the full repaint, so the ratio
// printed is move / repaint (it should stay below 0.1 at 1,000 nodes). FarNodes: the repaint
// zoomed out to 1/2 when every twentieth node of the ring lies out at the ends of the int range,
// as a damaged file may give, against the plain ring's repaint at the same zoom.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "BenchCurves.h"
#include "BenchRatios.h"
#include "DocFixture.h"
#include "core/doc/DocumentViews.h"
#include "core/platform/MemoryProfile.h"
#include "gui/editor/VorlanEditorView.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// The document's hooks reach the view as the main window passes them on.
struct EditorOnly : DocumentViews {
    void RedrawEditor() override { view->Redraw(); }
    void UpdateAllViews() override { view->Redraw(); }
    void DiscardGroupRecord() override { view->DiscardGroupRecord(); }
    void BuildGroupRecordFromAll(int) override { view->BuildGroupRecord(); }
    void ChainReplaced() override { view->ChainReplaced(); }
    CVorlanEditorView* view = nullptr;
};

// A closed wavy ring of `count` nodes inside the drawing area; node 0 at (900, 500). With
// `far`, every twentieth node after it lies out at a corner of the int range.
struct Editor {
    explicit Editor(int count, bool far = false) {
        LoadClosedCurve(*fixture.doc, count, [count, far](int i) {
            if (far && i % 20 == 10)
                return CurvePoint{i % 40 == 10 ? INT32_MAX : INT32_MIN,
                                  i % 80 < 40 ? INT32_MIN : INT32_MAX, 0};
            const double angle = 2 * 3.14159265358979 * i / count;
            const double radius = 400 + 40 * std::sin(17 * angle);
            return CurvePoint{static_cast<int>(500 + radius * std::cos(angle)),
                              static_cast<int>(500 + radius * std::sin(angle)), 0};
        });
        view = std::make_unique<CVorlanEditorView>(profile, *fixture.doc, fixture.prompt);
        hooks.view = view.get();
        fixture.doc->SetViews(&hooks);
        view->resize(1000, 1000);
        view->show();
        view->OnInitialUpdate();
        QApplication::processEvents();
    }
    ~Editor() { fixture.doc->SetViews(nullptr); }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(view->viewport(), &event);
    }
    void StartDrag(bool group) {
        if (group)
            fixture.doc->SelectAll();
        view->SetTool(Tool::Translate);
        Send(QEvent::MouseButtonPress, {900, 500}, Qt::LeftButton);
        view->viewport()->repaint();
    }
    void Move(int i) {
        Send(QEvent::MouseMove, {900 + i % 7, 500 + i % 5}, Qt::LeftButton);
        view->viewport()->repaint();
    }
    void Repaint() {
        view->Redraw();
        view->viewport()->repaint();
    }

    MemoryProfile profile;
    DocFixture fixture;
    EditorOnly hooks;
    std::unique_ptr<CVorlanEditorView> view;
};

void Drag(benchmark::State& state, bool group) {
    Editor editor(static_cast<int>(state.range(0)));
    editor.StartDrag(group);
    if (editor.view->Tools().State() != (group ? ToolState::GroupDrag : ToolState::SingleNodeDrag))
        state.SkipWithError("the press did not start the drag");
    int i = 0;
    for (auto _ : state)
        editor.Move(++i);
}

void Repaint(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        editor.Repaint();
}

void SingleNodeMove(benchmark::State& state) {
    Drag(state, false);
}
void SingleNodeMove_Floor(benchmark::State& state) {
    Repaint(state);
}
void GroupMove(benchmark::State& state) {
    Drag(state, true);
}
void GroupMove_Floor(benchmark::State& state) {
    Repaint(state);
}

void RepaintZoomedOut(benchmark::State& state, bool far) {
    Editor editor(static_cast<int>(state.range(0)), far);
    editor.view->ZoomOut();
    for (auto _ : state)
        editor.Repaint();
}

void FarNodes(benchmark::State& state) {
    RepaintZoomedOut(state, true);
}
void FarNodes_Floor(benchmark::State& state) {
    RepaintZoomedOut(state, false);
}

BENCHMARK(SingleNodeMove)->Arg(100)->Arg(1000);
BENCHMARK(SingleNodeMove_Floor)->Arg(100)->Arg(1000);
BENCHMARK(GroupMove)->Arg(100)->Arg(1000);
BENCHMARK(GroupMove_Floor)->Arg(100)->Arg(1000);
BENCHMARK(FarNodes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FarNodes_Floor)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarksWithRatios(argc, argv);
}
