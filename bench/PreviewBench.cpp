// The preview pane under Mesa's software renderer, against what the renderer itself can do at
// all. Update: a document change through to the finished repaint (both solids rebuilt, then
// drawn), as a ratio to the edit floor: building both meshes, uploading their triangles into
// one vertex buffer each and drawing the one shown with a single call. Turn: one frame while
// the left button turns the solid, as a ratio to the turning floor: the same triangles drawn
// from one vertex buffer with one draw call. Redraw and EmptyFrame show the plain repaint of
// the pane and a frame of an empty one.
// A drag: DragDelay, one move of a node through the tools to its solid drawn; DragUpdates, the
// time per solid drawn while moves arrive without pause (its rate is the updates per second);
// each as a ratio to the edit floor, which is Update itself: today's rebuild after a committed
// edit. Crossing: a closed outline of random nodes that crosses itself, shown as the prism:
// CrossingOpen, the curve put in until the pane answers a queued event; CrossingEdit, one edit
// through to the repaint, both while the cap is filled in the background. Measurements: the
// measurements panel's work after the same edit (the solid measured as the mesh export would
// write it, at the preview's steps and sections), as a ratio to the preview's own update,
// which it must not hold up. Needs an X display: xvfb-run -a build/bin/preview_bench
#include "BenchCurves.h"
#include "BenchRatios.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/MeshExport.h"
#include "core/gl/PreviewFrame.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"
#include "core/platform/MemoryProfile.h"
#include "core/preview/PreviewCamera.h"
#include "core/tools/EditorTools.h"
#include "core/tools/ToolFeedback.h"
#include "gui/preview/GLView.h"

#include <GL/glu.h>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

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
            return CurvePoint{static_cast<int>(500 + radius * std::cos(angle)),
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

void Measurements(benchmark::State& state) {
    const Sizes sizes = kSizes[state.range(1)];
    Pane pane(static_cast<int>(state.range(0)), sizes);
    const auto settings = MeshExportSettings::WithDensity(sizes.steps, sizes.sections);
    int dx = 1;
    for (auto _ : state) {
        // The edit itself may reach the pane, whose work is the floor's.
        state.PauseTiming();
        pane.doc.MoveCurrentNode({pane.doc.First()->x + dx, pane.doc.First()->y});
        dx = -dx;
        state.ResumeTiming();
        const SolidMeasurement measurement = MeasureSolid(
            {pane.doc.CurveValue(), pane.doc.curveSettings, pane.doc.povOptions}, settings);
        benchmark::DoNotOptimize(measurement.mesh.volume);
    }
}

void Measurements_Floor(benchmark::State& state) {
    Update(state);
}

// Drawing the same lists again, without a rebuild.
void Redraw(benchmark::State& state) {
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
void EmptyFrame(benchmark::State& state) {
    TurnFrames(state, 0);
}

// A mesh as OpenGL takes it from buffers: position and normal, six floats per vertex, and
// three indices per triangle.
void LayOut(const Mesh& mesh, std::vector<GLfloat>& vertices, std::vector<GLuint>& indices) {
    vertices.clear();
    indices.clear();
    for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) {
        const MeshVector p = mesh.Position(v);
        const MeshVector n = mesh.Normal(v);
        for (const double value : {p.x, p.y, p.z, n.x, n.y, n.z})
            vertices.push_back(static_cast<GLfloat>(value));
    }
    for (const MeshSurface& surface : mesh.Surfaces())
        mesh.ForEachTriangle(surface, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            indices.insert(indices.end(), {a, b, c});
        });
}

// A pane of the same size, lights, material and culling as the preview that draws the lathe's
// triangles from one vertex buffer with one call per frame.
class FloorCanvas : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    explicit FloorCanvas(const PreviewSettings& settings) : m_settings(settings) {}

    // Builds both solids of the document and uploads them; the lathe is the one drawn.
    void Rebuild(const CVorlanEditorDoc& doc) {
        makeCurrent();
        BuildLatheMesh(doc.CurveValue(), doc.solidSettings.Lathe(), m_lathe);
        BuildPrismMesh(doc.CurveValue(), doc.solidSettings.Prism(), m_prism);
        Upload(m_prismBuffers, m_prism, m_prismIndices);
        Upload(m_latheBuffers, m_lathe, m_latheIndices);
        doneCurrent();
    }
    float turn = 0.0f;

protected:
    void initializeGL() override {
        initializeOpenGLFunctions();
        glGenBuffers(2, m_latheBuffers);
        glGenBuffers(2, m_prismBuffers);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, 1.0, static_cast<double>(0.1f), 200.0);
        glTranslatef(0.0f, 0.0f, -PreviewCamera::kStartDistance);
        glMatrixMode(GL_MODELVIEW);
        SendLights(LinkedGl(), m_settings);
        SendMaterial(LinkedGl(), m_settings);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glShadeModel(GL_FLAT);
    }
    void paintGL() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        glRotatef(turn, 0.0f, 1.0f, 0.0f);
        glBindBuffer(GL_ARRAY_BUFFER, m_latheBuffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_latheBuffers[1]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(GLfloat), nullptr);
        glNormalPointer(GL_FLOAT, 6 * sizeof(GLfloat),
                        reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
        glDrawElements(GL_TRIANGLES, m_latheIndices, GL_UNSIGNED_INT, nullptr);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glPopMatrix();
        glFinish();
    }

private:
    void Upload(const GLuint* buffers, const Mesh& mesh, GLsizei& indexCount) {
        LayOut(mesh, m_vertices, m_indices);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(GLfloat)),
                     m_vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_indices.size() * sizeof(GLuint)), m_indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indexCount = static_cast<GLsizei>(m_indices.size());
    }

    PreviewSettings m_settings;
    Mesh m_lathe;
    Mesh m_prism;
    std::vector<GLfloat> m_vertices;
    std::vector<GLuint> m_indices;
    GLuint m_latheBuffers[2] = {};
    GLuint m_prismBuffers[2] = {};
    GLsizei m_latheIndices = 0;
    GLsizei m_prismIndices = 0;
};

// The floor canvas in a window like the pane's, over the pane's document.
struct Floor {
    Pane pane;
    QMainWindow window;
    FloorCanvas* canvas;

    explicit Floor(const benchmark::State& state)
        : pane(static_cast<int>(state.range(0)), kSizes[state.range(1)]) {
        pane.window.hide();
        canvas = new FloorCanvas(pane.view->Settings());
        window.setCentralWidget(canvas);
        window.resize(480, 480);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        canvas->Rebuild(pane.doc);
        Repaint();
    }
    void Repaint() {
        canvas->update();
        QCoreApplication::processEvents();
    }
};

// The edit floor: both solids built and uploaded, then one frame drawn.
void Update_Floor(benchmark::State& state) {
    Floor floor(state);
    int dx = 1;
    for (auto _ : state) {
        floor.pane.doc.MoveCurrentNode({floor.pane.doc.First()->x + dx, floor.pane.doc.First()->y});
        dx = -dx;
        floor.canvas->Rebuild(floor.pane.doc);
        floor.Repaint();
    }
}

// The turning floor: a frame turned a step further, one draw call.
void Turn_Floor(benchmark::State& state) {
    Floor floor(state);
    for (auto _ : state) {
        floor.canvas->turn += 0.83f;
        floor.Repaint();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

struct NoFeedback : ToolFeedback {
    void ShowStatus(std::string_view) override {}
    void MoveSnapMarker(Point) override {}
    void MoveRubberBand(const Rect&, const Rect&) override {}
    void DrawGroupMarkers(const GroupRecord&) override {}
    void DrawDragFeedback(const DragFeedback&) override {}
};

// The star's first node, at (900, 500), dragged by the Translate tool to and fro.
struct NodeDrag {
    Pane& pane;
    NoFeedback feedback;
    EditorTools tools{pane.doc, feedback, pane.prompt};
    int step = 0;

    explicit NodeDrag(Pane& dragged) : pane(dragged) {
        pane.doc.AddObserver(*pane.view);
        tools.SetTool(Tool::Translate);
        tools.Press({pane.doc.First()->x, pane.doc.First()->y});
        // Two solids go and come back in turn, and each has its storage once both have
        // been built, as in any drag after its first moves; the edit floor's pane has built
        // its own already.
        for (int i = 0; i < 2; ++i) {
            Move();
            AwaitSolid([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
        }
    }
    ~NodeDrag() {
        tools.Release(tools.LastMouse());
        pane.doc.RemoveObserver(*pane.view);
    }
    void Move() {
        step = (step + 1) % 40;
        tools.Move({900 + (step < 20 ? step : 40 - step) * 3, 500 + step});
    }
    // Until the solid of a move has arrived, then its frame.
    template <typename WhileWaiting> void AwaitSolid(WhileWaiting whileWaiting) {
        const int built = pane.view->DragBuilds();
        while (pane.view->DragBuilds() == built)
            whileWaiting();
        pane.Repaint();
    }
};

void DragDelay(benchmark::State& state) {
    Pane pane(static_cast<int>(state.range(0)), kSizes[state.range(1)]);
    NodeDrag drag(pane);
    for (auto _ : state) {
        drag.Move();
        drag.AwaitSolid([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
    }
}

// Moves come at every turn of the event loop, as fast as the loop takes them.
void DragUpdates(benchmark::State& state) {
    Pane pane(static_cast<int>(state.range(0)), kSizes[state.range(1)]);
    NodeDrag drag(pane);
    for (auto _ : state)
        drag.AwaitSolid([&drag] {
            drag.Move();
            QCoreApplication::processEvents();
        });
    state.counters["updates/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void DragDelay_Floor(benchmark::State& state) {
    Update(state);
}

void DragUpdates_Floor(benchmark::State& state) {
    Update(state);
}

// Random nodes all over the area, the same ones at every run.
void LoadRandomCrossing(CVorlanEditorDoc& doc, int count) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % 1000);
    };
    LoadClosedCurve(doc, count, [&next](int) { return CurvePoint{next(), next(), 0}; });
}

// The pane answers a queued event: the time from the curve going in until it is handled.
void CrossingOpen(benchmark::State& state) {
    Pane pane(0, kSizes[0]);
    LoadRandomCrossing(pane.doc, 4);
    pane.view->OnUpdate();
    pane.view->SetSolidChoice(Solid::Prism);
    for (auto _ : state) {
        LoadRandomCrossing(pane.doc, static_cast<int>(state.range(0)));
        pane.view->OnUpdate();
        bool answered = false;
        QTimer::singleShot(0, [&answered] { answered = true; });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void CrossingEdit(benchmark::State& state) {
    Pane pane(0, kSizes[0]);
    LoadRandomCrossing(pane.doc, static_cast<int>(state.range(0)));
    pane.doc.SetCurrent(pane.doc.First());
    pane.view->OnUpdate();
    pane.view->SetSolidChoice(Solid::Prism);
    int dx = 1;
    for (auto _ : state) {
        pane.doc.MoveCurrentNode({pane.doc.First()->x + dx, pane.doc.First()->y});
        dx = -dx;
        pane.view->OnUpdate();
        pane.Repaint();
    }
}

void CrossingCases(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"nodes"})->Arg(1500)->Arg(3000);
    bench->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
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
BENCHMARK(Measurements)->Apply(Cases);
BENCHMARK(Measurements_Floor)->Apply(Cases);
BENCHMARK(Redraw)->Apply(Cases);
BENCHMARK(Turn)->Apply(Cases);
BENCHMARK(Turn_Floor)->Apply(Cases);
BENCHMARK(EmptyFrame)->Apply(Cases);
BENCHMARK(DragDelay)->Apply(Cases);
BENCHMARK(DragDelay_Floor)->Apply(Cases);
BENCHMARK(DragUpdates)->Apply(Cases);
BENCHMARK(DragUpdates_Floor)->Apply(Cases);
// Last: the caps they leave filling in the background go on until the program ends.
BENCHMARK(CrossingOpen)->Apply(CrossingCases);
BENCHMARK(CrossingEdit)->Apply(CrossingCases);

} // namespace

VORLAN_BENCHMARK_MAIN()
