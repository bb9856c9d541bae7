#include "gui/preview/GLView.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/frame/StatusPanes.h"
#include "core/gl/PreviewFrame.h"
#include "core/platform/Prompt.h"
#include "core/preview/NullGlSink.h"
#include "core/preview/PreviewGrid.h"
#include "core/preview/PreviewLighting.h"
#include "core/preview/PreviewLists.h"
#include "gui/preview/PreviewCanvas.h"
#include "gui/preview/PreviewCursors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStringList>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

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
    : QWidget(parent), m_doc(doc), m_profile(profile), m_prompt(prompt) {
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
}

CGLView::~CGLView() {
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
}

void CGLView::ResizeGl(int width, int height) {
    const qreal ratio = m_canvas->devicePixelRatio();
    m_gl.Viewport(0, 0, static_cast<GLsizei>(width * ratio), static_cast<GLsizei>(height * ratio));
    if (height > 0) {
        m_aspect = static_cast<float>(width) / static_cast<float>(height);
        SetProjection(m_gl, m_aspect, m_camera.Distance());
    }
}

void CGLView::OnDraw() {
    if (g_painting)
        return;
    g_painting = true;
    DrawPreviewFrame(m_gl, m_sink, m_lists, m_gridList, m_settings, m_switches, m_camera);
    g_painting = false;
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
    if (m_glReady) {
        WithContext([this] { RebuildSolids(); });
    } else {
        // Without a context nothing is drawn, but the culling decision and the builders'
        // reports stay as they are with one.
        NullGlSink sink;
        m_settings.culling = Rebuild(sink) ? 1 : 0;
    }
    Redraw();
}

bool CGLView::Rebuild(GlSink& sink) {
    const SolidSettings& solid = m_doc.solidSettings;
    return RebuildPreviewLists(m_doc.CurveValue(), solid.Lathe(), solid.Prism(), m_lists, sink,
                               m_prompt);
}

void CGLView::SetSolidChoice(Solid solid) {
    m_switches.solid = solid;
    Redraw();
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
    if (m_canvas != nullptr)
        m_canvas->update();
    update();
}
