#include "gui/preview/GLView.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/frame/StatusPanes.h"
#include "core/gl/PreviewFrame.h"
#include "core/platform/Prompt.h"
#include "core/preview/NullGlSink.h"
#include "core/preview/PaneBuilds.h"
#include "core/preview/PreviewDetail.h"
#include "core/preview/PreviewGrid.h"
#include "core/preview/PreviewLighting.h"
#include "core/preview/PreviewLists.h"
#include "gui/preview/PreviewCanvas.h"
#include "gui/preview/PreviewCursors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStringList>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr int kNoteMargin = 6;
constexpr const char* kNoSurface = "SetPixelFormat failed (no OpenGL compatible video mode)";

// One paint at a time, also across views: a paint started from inside another one (a
// message handled while buffers swap) draws nothing.
bool g_painting = false;

QSurfaceFormat PreviewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(0);
    return format;
}

DragButton DragButtonOf(const QMouseEvent& event) {
    constexpr Qt::KeyboardModifiers kOthers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & kOthers)
        return DragButton::Other;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (event.buttons() == Qt::LeftButton)
        return shift ? DragButton::ShiftLeft : DragButton::Left;
    if (event.buttons() == Qt::RightButton && !shift)
        return DragButton::Right;
    return DragButton::Other;
}

PreviewKey PreviewKeyOf(int key) {
    switch (key) {
    case Qt::Key_Home:
        return PreviewKey::Home;
    case Qt::Key_Left:
        return PreviewKey::Left;
    case Qt::Key_Right:
        return PreviewKey::Right;
    case Qt::Key_Up:
        return PreviewKey::Up;
    case Qt::Key_Down:
        return PreviewKey::Down;
    default:
        return PreviewKey::Other;
    }
}

bool IsDragButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton;
}

} // namespace

CGLView::CGLView(CVorlanEditorDoc& doc, Profile& profile, Prompt& prompt, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_profile(profile), m_prompt(prompt),
      m_mailbox(std::make_shared<ThreadMailbox<CGLView>>(*this)),
      m_dragBuild(std::make_shared<SolidBuild>()) {
    m_settings.LoadColours(m_profile);
    m_settings.LoadCameraChoices(m_profile);
    m_camera = PreviewCamera(m_settings.startView);
    m_camera.SetTurntableDrag(m_settings.turntableDrag);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(RotationCursor());
    // Without a canvas the pane is an empty plain widget, and the window shows as usual.
    if (!OpenGlWorks())
        return;
    m_canvas = new PreviewCanvas(*this);
    m_canvas->setFormat(PreviewFormat());
    // The picture drawn stays in the canvas's framebuffer, so a paint with nothing new to
    // show (Qt paints on a resize and again on the expose after it) can leave it as it is:
    // a large solid takes a software renderer seconds a frame.
    m_canvas->setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    m_note = new QLabel(m_canvas);
    m_note->setObjectName("PaneNote");
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->setStyleSheet("QLabel { color: white; background: rgba(0, 0, 0, 160); "
                          "padding: 3px 6px; }");
    m_note->move(kNoteMargin, kNoteMargin);
    m_note->hide();
}

CGLView::~CGLView() {
    m_mailbox->Close();
    ReleaseGl();
    QObject::disconnect(m_contextLoss);
    m_settings.SaveColours(m_profile);
    m_settings.SaveCameraChoices(m_profile);
}

// Qt gives no reason when a widget's context fails, and a window holding an OpenGL widget
// cannot be shown at all where OpenGL is missing, so the pane tries a context of its own
// first. One that cannot be created for the format means no pixel format fits; one that
// cannot be made current means no surface can take it. Neither can a window of a platform
// that keeps its windows in memory: Qt composes no OpenGL widget into those, and crashes in
// the backing store when asked to, even where that platform makes contexts (offscreen does
// through GLX when DISPLAY is set).
bool CGLView::OpenGlWorks() {
    static const QStringList kWindowsInMemory = {"offscreen", "minimal", "vnc", "linuxfb"};
    QOpenGLContext probe;
    probe.setFormat(PreviewFormat());
    const char* failure = nullptr;
    if (kWindowsInMemory.contains(QGuiApplication::platformName())) {
        failure = kNoSurface;
    } else if (!probe.create()) {
        failure = "ChoosePixelFormat failed";
    } else {
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        if (!surface.isValid() || !probe.makeCurrent(&surface))
            failure = kNoSurface;
        else
            probe.doneCurrent();
    }
    if (failure != nullptr)
        m_prompt.Show(failure, PromptIcon::None, PromptButtons::Ok);
    return failure == nullptr;
}

QOpenGLWidget* CGLView::Canvas() const {
    return m_canvas;
}

QImage CGLView::GrabFramebuffer() {
    if (m_canvas == nullptr)
        return {};
    return m_canvas->grabFramebuffer();
}

template <typename Work> void CGLView::WithContext(Work work) {
    if (!m_glReady)
        return;
    m_canvas->makeCurrent();
    work();
    m_canvas->doneCurrent();
}

void CGLView::InitializeGl() {
    QOpenGLContext* context = m_canvas->context();
    m_glReady = context != nullptr && context->isValid();
    if (!m_glReady)
        return;
    m_frameStale = true;
    // Reparenting gives the canvas a new context: the lists die with the old one and are
    // built again here.
    QObject::disconnect(m_contextLoss);
    m_contextLoss =
        connect(context, &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGl(); });
    const int w = m_canvas->width();
    const int h = m_canvas->height();
    m_aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    SetUpPreview(m_gl, m_settings, m_switches, m_aspect, m_camera.Distance());
    BuildGridList(m_sink, m_gridList);
    RebuildSolids();
}

void CGLView::ReleaseGl() {
    if (!m_glReady)
        return;
    m_canvas->makeCurrent();
    m_sink.DeleteLists({m_lists.lathe, m_lists.prism, m_lists.prismCap, m_gridList});
    m_lists.lathe = m_lists.prism = m_lists.prismCap = m_gridList = 0;
    m_canvas->doneCurrent();
    m_glReady = false;
}

void CGLView::ForgetLists() {
    // Deleted, not only forgotten, so that every New and Open does not leak three lists.
    WithContext([this] { m_sink.DeleteLists({m_lists.lathe, m_lists.prism, m_lists.prismCap}); });
    m_lists = {};
    // Nothing built for the curve before may arrive into the new lists.
    StopDragBuilds();
    m_dragShown = false;
    ++m_capRound;
    SetCapPending(false);
}

void CGLView::ResizeGl(int width, int height) {
    m_frameStale = true;
    ShowNote();
    const qreal ratio = m_canvas->devicePixelRatio();
    m_gl.Viewport(0, 0, static_cast<GLsizei>(width * ratio), static_cast<GLsizei>(height * ratio));
    if (height > 0) {
        m_aspect = static_cast<float>(width) / static_cast<float>(height);
        SetProjection(m_gl, m_aspect, m_camera.Distance());
    }
}

void CGLView::OnDraw() {
    if (g_painting || !m_frameStale)
        return;
    m_frameStale = false;
    ++m_frames;
    g_painting = true;
    DrawPreviewFrame(m_gl, m_sink, m_lists, m_gridList, m_settings, m_switches, m_camera);
    g_painting = false;
    if (m_dragPace.Drawn())
        StartDragBuild();
}

std::array<std::array<float, 4>, 2> CGLView::LightVectors() const {
    if (m_keyboardLights)
        return {m_light.FrontPosition(), m_light.BackPosition()};
    return {FrontLightPosition(m_settings.frontLightPosition),
            BackLightPosition(m_settings.backLightPosition)};
}

void CGLView::SetSurfaceDrawing(SurfaceDrawing drawing) {
    m_sink.SetSurfaceDrawing(drawing);
    OnUpdate();
}

void CGLView::RebuildSolids() {
    m_settings.culling = Rebuild(m_sink) ? 1 : 0;
    SetCulling(m_gl, m_settings.culling == 1);
}

// New shows the lathe again; Open keeps the solid chosen.
void CGLView::OnDocumentChanged(const DocumentChange& change) {
    if (change.Has(DocumentPart::New))
        SetSolidChoice(Solid::Lathe);
    if (change.Replaced())
        ForgetLists();
    if (change.AffectsSolid())
        OnUpdate();
}

void CGLView::OnUpdate() {
    ++m_rebuilds;
    StopDragBuilds();
    m_dragShown = false;
    if (m_glReady) {
        WithContext([this] { RebuildSolids(); });
    } else if (m_canvas == nullptr) {
        // Without a context nothing is drawn, but the culling decision and the builders'
        // reports stay as they are with one.
        NullGlSink sink;
        m_settings.culling = Rebuild(sink) ? 1 : 0;
    }
    // A canvas not yet shown builds the solids when its context is made.
    Redraw();
}

// The prism's cap may take the tessellator minutes, so the prism is built only to be shown.
bool CGLView::Rebuild(GlSink& sink) {
    const Curve curve = m_doc.CurveValue();
    ++m_capRound;
    SetCapPending(false);
    if (curve.closed) {
        m_prismStale = m_switches.solid != Solid::Prism;
        if (!m_prismStale)
            BuildPrism(curve, sink);
    }
    if (HasLathe(curve)) {
        LatheParameters lathe = m_doc.solidSettings.Lathe();
        if (TakeDetail(Solid::Lathe, curve, lathe.steps))
            BuildLatheList(curve, lathe, m_lists, sink, m_prompt);
        else
            DropSolid(Solid::Lathe);
    }
    ShowNote();
    return CullsBackFaces(curve);
}

template <typename Work> void CGLView::WithSink(Work work) {
    if (m_glReady) {
        WithContext([&] { work(m_sink); });
    } else {
        NullGlSink sink;
        work(sink);
    }
}

// An outline that crosses itself gets its walls now and its cap from the background.
void CGLView::BuildPrism(const Curve& curve, GlSink& sink) {
    PrismParameters prism = m_doc.solidSettings.Prism();
    m_prismStale = false;
    ++m_capRound;
    if (!TakeDetail(Solid::Prism, curve, prism.steps)) {
        DropSolid(Solid::Prism);
        SetCapPending(false);
        return;
    }
    bool capLeftOut = false;
    const BuildResult result =
        BuildPrismLeavingCrossedCap(curve, prism, m_lists.prismMesh, capLeftOut);
    if (result == BuildResult::Built)
        CompilePrismLists(sink, m_lists.prismMesh, prism.HalfHeight(), m_lists.prism,
                          m_lists.prismCap);
    BuildOutcome(result, m_prompt);
    SetCapPending(result == BuildResult::Built && capLeftOut);
    if (m_capPending)
        FillCap(curve, prism);
}

void CGLView::FillCap(const Curve& curve, const PrismParameters& prism) {
    auto fill = std::make_shared<CapFill>();
    fill->curve = curve;
    fill->prism = prism;
    m_capThread.Post([fill, round = m_capRound, mailbox = m_mailbox] {
        fill->Run();
        mailbox->Send([fill, round](CGLView& pane) { pane.TakeCap(*fill, round); });
    });
}

void CGLView::TakeCap(const CapFill& fill, std::uint64_t round) {
    if (round != m_capRound)
        return;
    BuildResult result = BuildResult::OutOfMemory;
    if (fill.filled)
        WithSink([&](GlSink& sink) {
            result = BuildPrismMeshOverCap(fill.curve, fill.prism, fill.cap, m_lists.prismMesh);
            if (result == BuildResult::Built)
                CompilePrismLists(sink, m_lists.prismMesh, fill.prism.HalfHeight(), m_lists.prism,
                                  m_lists.prismCap);
        });
    SetCapPending(false);
    BuildOutcome(result, m_prompt);
    Redraw();
}

// The detail chosen for the curve's solid, kept for the pane's note; false when it is too
// large to be drawn at all. `steps` becomes the samples a piece to draw with.
bool CGLView::TakeDetail(Solid solid, CurveView curve, int& steps) {
    const PreviewDetail detail =
        PreviewDetailFor(solid, curve, steps, m_doc.solidSettings.sections, m_triangleBudget);
    m_details[static_cast<int>(solid)] = {detail, steps};
    steps = detail.steps;
    return !detail.tooLarge;
}

// Called with the context current: the solid's list goes, and the memory of its mesh with it.
void CGLView::DropSolid(Solid solid) {
    const bool lathe = solid == Solid::Lathe;
    if (m_glReady) {
        if (lathe)
            m_sink.DeleteLists({m_lists.lathe});
        else
            m_sink.DeleteLists({m_lists.prism, m_lists.prismCap});
    }
    if (lathe) {
        m_lists.lathe = 0;
        m_lists.latheMesh = Mesh();
    } else {
        m_lists.prism = m_lists.prismCap = 0;
        m_lists.prismMesh = Mesh();
    }
}

void CGLView::SetCapPending(bool pending) {
    m_capPending = pending;
    ShowNote();
}

std::string CGLView::NoteText() const {
    const auto& [detail, steps] = m_details[static_cast<int>(m_switches.solid)];
    std::string text = PreviewDetailNote(detail, steps);
    if (m_capPending && m_switches.solid == Solid::Prism)
        text += (text.empty() ? "" : "\n") + std::string("filling the cap...");
    return text;
}

void CGLView::ShowNote() {
    if (m_note == nullptr)
        return;
    const std::string text = NoteText();
    m_note->setText(QString::fromStdString(text));
    // On one line where it fits; a narrow pane wraps it rather than cutting it off.
    const int room = std::max(1, m_canvas->width() - 2 * kNoteMargin);
    m_note->setWordWrap(false);
    m_note->setMinimumWidth(0);
    m_note->setMaximumWidth(QWIDGETSIZE_MAX);
    m_note->adjustSize();
    if (m_note->width() > room) {
        m_note->setWordWrap(true);
        m_note->setFixedWidth(room);
        m_note->adjustSize();
    }
    m_note->setVisible(!text.empty());
}

void CGLView::OnCurveDragged() {
    if (!m_doc.ShowsDraggedCurve()) {
        StopDragBuilds();
        // A drag that ended without a commit leaves the document's curve as it was.
        if (m_dragShown)
            OnUpdate();
        return;
    }
    if (m_glReady && m_dragPace.Moved())
        StartDragBuild();
}

void CGLView::StartDragBuild() {
    const std::shared_ptr<SolidBuild> build = m_dragBuild;
    if (!m_doc.DraggedCurveValue(build->curve))
        return;
    const SolidSettings& solid = m_doc.solidSettings;
    build->solid = m_switches.solid;
    build->lathe = solid.Lathe();
    build->prism = solid.Prism();
    if (!TakeDetail(build->solid, build->curve,
                    build->solid == Solid::Lathe ? build->lathe.steps : build->prism.steps))
        return;
    m_dragInFlight = true;
    m_dragThread.Post([build, mailbox = m_mailbox] {
        build->Run();
        mailbox->Send([build](CGLView& pane) { pane.TakeDragBuild(build); });
    });
}

void CGLView::TakeDragBuild(const std::shared_ptr<SolidBuild>& build) {
    if (build != m_dragBuild)
        return;
    m_dragInFlight = false;
    if (build->result == BuildResult::Built)
        WithContext([&] {
            if (build->solid == Solid::Prism) {
                CompilePrismLists(m_sink, build->mesh, build->prism.HalfHeight(), m_lists.prism,
                                  m_lists.prismCap);
                // The next build fills the storage of the one before.
                std::swap(build->mesh, m_lists.prismMesh);
                ++m_capRound;
                SetCapPending(build->capLeftOut);
            } else {
                CompileLatheList(m_sink, build->mesh, m_lists.lathe);
                std::swap(build->mesh, m_lists.latheMesh);
            }
            m_settings.culling = CullsBackFaces(build->curve) ? 1 : 0;
            SetCulling(m_gl, m_settings.culling == 1);
            m_dragShown = true;
            ++m_dragBuilds;
        });
    ShowNote();
    m_dragPace.Arrived();
    Redraw();
}

// A build still running is left to finish into storage of its own, and dropped.
void CGLView::StopDragBuilds() {
    m_dragPace.Stop();
    if (m_dragInFlight)
        m_dragBuild = std::make_shared<SolidBuild>();
    m_dragInFlight = false;
}

void CGLView::SetSolidChoice(Solid solid) {
    const bool changed = m_switches.solid != solid;
    m_switches.solid = solid;
    if (solid == Solid::Prism && m_prismStale)
        WithSink([this](GlSink& sink) { BuildPrism(m_doc.CurveValue(), sink); });
    SetCapPending(m_capPending);
    Redraw();
    if (changed)
        emit solidChoiceChanged();
}

void CGLView::ToggleGridPlane() {
    m_switches.gridPlane = !m_switches.gridPlane;
    Redraw();
}

void CGLView::ToggleSmoothShading() {
    m_switches.smoothShading = !m_switches.smoothShading;
    WithContext([this] { SetShading(m_gl, m_switches.smoothShading); });
    Redraw();
}

void CGLView::SetSettings(const PreviewSettings& settings) {
    m_settings = settings;
    m_camera.SetStart(settings.startView);
    m_camera.SetTurntableDrag(settings.turntableDrag);
}

void CGLView::ApplyColours() {
    m_keyboardLights = false;
    WithContext([this] {
        SetClearColour(m_gl, m_settings.background);
        SendLights(m_gl, m_settings);
        SendMaterial(m_gl, m_settings);
    });
    Redraw();
}

CommandState CGLView::StateOf(PreviewCommand command) const {
    return PreviewCommandState(command, m_switches, m_doc.IsClosed());
}

void CGLView::Run(PreviewCommand command) {
    if (!StateOf(command).enabled)
        return;
    switch (command) {
    case PreviewCommand::FlipNormals:
        m_doc.ToggleFlipNormals();
        break;
    case PreviewCommand::GridPlane:
        ToggleGridPlane();
        break;
    case PreviewCommand::SmoothShading:
        ToggleSmoothShading();
        break;
    case PreviewCommand::Lathe:
        SetSolidChoice(Solid::Lathe);
        break;
    case PreviewCommand::Prism:
        SetSolidChoice(Solid::Prism);
        break;
    }
}

std::string CGLView::PolygonsText() const {
    const SolidSettings& solid = m_doc.solidSettings;
    return PolygonsPaneText(m_switches.solid, solid.steps, m_doc.NodeCount(), solid.sections);
}

void CGLView::mousePressEvent(QMouseEvent* event) {
    if (!IsDragButton(event->button()))
        return;
    // The cursor stays as the drag's first press chose it, also when the other button
    // goes down during the drag.
    if (!m_camera.Captured())
        setCursor(event->button() == Qt::RightButton ? DistanceCursor() : RotationCursor());
    const QPoint at = event->position().toPoint();
    m_camera.Press(at.x(), at.y());
}

void CGLView::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsDragButton(event->button()))
        return;
    if (m_camera.Release())
        setCursor(RotationCursor());
}

void CGLView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const MoveEffect effect = m_camera.Move(at.x(), at.y(), DragButtonOf(*event));
    if (effect == MoveEffect::None)
        return;
    if (effect == MoveEffect::Reproject)
        Reproject();
    Redraw();
}

void CGLView::wheelEvent(QWheelEvent* event) {
    const std::optional<SolidBox> box = ShownBox();
    // A notch is 120 eighths of a degree; touchpads send parts of one.
    const double notches = event->angleDelta().y() / 120.0;
    if (box && notches != 0.0 && m_camera.Wheel(notches, *box)) {
        Reproject();
        Redraw();
    }
    event->accept();
}

void CGLView::keyPressEvent(QKeyEvent* event) {
    PressKey(PreviewKeyOf(event->key()));
}

void CGLView::PressKey(PreviewKey key) {
    if (key == PreviewKey::Home)
        m_camera.Home();
    m_light.Press(key);
    m_keyboardLights = true;
    // Every key sends the keyboard's direction, replacing the page's light positions until
    // ApplyColours sets them again.
    WithContext([this] { SendKeyboardLights(m_gl, m_light); });
    Redraw();
}

// Tab and Shift+Tab are keys of the pane like any other (they send the keyboard light), not
// a way out of it.
bool CGLView::focusNextPrevChild(bool) {
    return false;
}

// The window's Home key reaches the pane as its command; in the pane it is still one of the
// pane's keys, which send the keyboard light.
void CGLView::Home() {
    if (hasFocus()) {
        PressKey(PreviewKey::Home);
        return;
    }
    m_camera.Home();
    Redraw();
}

void CGLView::Look(CameraView view) {
    m_camera.Look(view);
    Redraw();
}

void CGLView::Fit() {
    const std::optional<SolidBox> box = ShownBox();
    if (!box)
        return;
    m_camera.Fit(*box, m_aspect);
    Reproject();
    Redraw();
}

bool CGLView::ShowsSolid() const {
    return (m_switches.solid == Solid::Lathe ? m_lists.lathe : m_lists.prism) != 0;
}

std::optional<SolidBox> CGLView::ShownBox() const {
    if (!ShowsSolid())
        return std::nullopt;
    return BoxOf(m_switches.solid == Solid::Lathe ? m_lists.latheMesh : m_lists.prismMesh);
}

void CGLView::Reproject() {
    WithContext([this] { SetProjection(m_gl, m_aspect, m_camera.Distance()); });
}

void CGLView::Redraw() {
    m_frameStale = true;
    if (m_canvas != nullptr)
        m_canvas->update();
    update();
}
