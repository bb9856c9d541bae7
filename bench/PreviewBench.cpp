// The preview pane under Mesa's software renderer: a document change through to the finished
// repaint (both solids rebuilt, then drawn), as a ratio to drawing the same lists without a
// rebuild; and frames per second while the left button turns the solid, as a ratio to frames
// of an empty pane. Needs an X display: xvfb-run -a build/bin/preview_bench
#include "BenchCurves.h"
#include "BenchRatios.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"
#include "gui/preview/GLView.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "preview_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Settings index 0: the defaults (5 steps, 24 sections); 1: the largest the pages accept.
struct Sizes {
    int steps;
    int sections;
};
constexpr Sizes kSizes[] = {{5, 24}, {40, 200}};

// A closed star of `count` nodes (both solids are rebuilt for it) in a pane of its own.
struct Pane {
    QApplication& app = App();
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
    QMainWindow window;
    CGLView* view;

    Pane(int count, Sizes sizes) {
        view = new CGLView(doc, profile, prompt, &window);
        window.setCentralWidget(view);
        window.resize(480, 480);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        doc.OnNewDocument();
        if (count > 0)
            LoadStar(count);
        doc.solidSettings.steps = sizes.steps;
        doc.solidSettings.sections = sizes.sections;
        doc.SetCurrent(doc.First());
        view->OnUpdate();
        Repaint();
    }

    void LoadStar(int count) {
        LoadClosedCurve(doc, count, [count](int i) {
            const double angle = 2.0 * M_PI * i / count;
            const double radius = i % 2 == 0 ? 400.0 : 300.0;
            return BenchNode{static_cast<int>(500 + radius * std::cos(angle)),
                             static_cast<int>(500 + radius * std::sin(angle)), 0};
        });
    }

    // A repaint as the screen gets it: the update request is handled, the canvas paints and
    // the window shows the result. (repaint() leaves an OpenGL widget's picture as it was.)
    void Repaint() {
        view->Redraw();
        QCoreApplication::processEvents();
    }

    void LeftMove(QPoint at) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(at),
                          QPointF(view->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &event);
    }
    void LeftButton(QEvent::Type type, QPoint at) {
        QMouseEvent event(
            type, QPointF(at), QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &event);
    }
};

void Update(benchmark::State& state) {
    Pane pane(static_cast<int>(state.range(0)), kSizes[state.range(1)]);
    int dx = 1;
    for (auto _ : state) {
        // A node moves; the document's update rebuilds the solids, then the pane repaints.
        pane.doc.MoveCurrentNode({pane.doc.First()->x + dx, pane.doc.First()->y});
        dx = -dx;
        pane.view->OnUpdate();
        pane.Repaint();
    }
}

// Drawing the same lists again, without a rebuild.
void Update_Floor(benchmark::State& state) {
    Pane pane(static_cast<int>(state.range(0)), kSizes[state.range(1)]);
    for (auto _ : state)
        pane.Repaint();
}

void TurnFrames(benchmark::State& state, int count) {
    Pane pane(count, kSizes[state.range(1)]);
    const QPoint centre(240, 240);
    pane.LeftButton(QEvent::MouseButtonPress, centre);
    int x = 0;
    for (auto _ : state) {
        x = (x + 3) % 200;
        pane.LeftMove(centre + QPoint(x - 100, 0));
        pane.Repaint();
    }
    pane.LeftButton(QEvent::MouseButtonRelease, centre);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Each frame: a left-button drag step turns the solid, and the pane repaints.
void Turn(benchmark::State& state) {
    TurnFrames(state, static_cast<int>(state.range(0)));
}

// The same frames of an empty pane: the clear, the finish and putting it on the window.
void Turn_Floor(benchmark::State& state) {
    TurnFrames(state, 0);
}

void Cases(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"nodes", "settings"});
    for (const int nodes : {100, 1000})
        for (const int settings : {0, 1})
            bench->Args({nodes, settings});
    bench->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
}

BENCHMARK(Update)->Apply(Cases);
BENCHMARK(Update_Floor)->Apply(Cases);
BENCHMARK(Turn)->Apply(Cases);
BENCHMARK(Turn_Floor)->Apply(Cases);

} // namespace

VORLAN_BENCHMARK_MAIN()
