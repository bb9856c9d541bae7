// The right-hand pane: the lathe or the prism of the document's curve, drawn with OpenGL
// under two coloured lights, turned and tilted with the left mouse button (with Shift spun
// about its axis as on a turntable), moved nearer or farther with the right one and the
// wheel, its lights swung with the arrow keys. The pane keeps its
// settings and answers its commands also where OpenGL does not work; it then stays empty.
#pragma once

#include "core/doc/DocumentObserver.h"
#include "core/gl/OpenGlSink.h"
#include "core/preview/DragRebuildPace.h"
#include "core/preview/KeyboardLight.h"
#include "core/preview/LatestJobThread.h"
#include "core/preview/PreviewCamera.h"
#include "core/preview/PreviewCommands.h"
#include "core/preview/PreviewDetail.h"
#include "core/preview/PreviewLists.h"
#include "core/preview/PreviewSettings.h"
#include "gui/platform/ThreadMailbox.h"

#include <QImage>
#include <QMetaObject>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PreviewCanvas;
class QLabel;
struct CapFill;
struct SolidBuild;
class GlSink;
class CVorlanEditorDoc;
class QOpenGLWidget;
class Profile;
class Prompt;

class CGLView : public QWidget, public DocumentObserver {
    Q_OBJECT

public:
    // Reads the five preview colours from the profile; the destructor writes them back.
    // Where no OpenGL context can be had, tells the user and builds an empty pane.
    CGLView(CVorlanEditorDoc& doc, Profile& profile, Prompt& prompt, QWidget* parent = nullptr);
    ~CGLView() override;

    // Follows the document once the window has added the pane to its observers: a new
    // document forgets the solids before, and whatever the solids are made from rebuilds them.
    void OnDocumentChanged(const DocumentChange& change) override;
    // A drag's curve moved: the solid shown is built again from the newest one on a thread of
    // its own, as soon as the one before has been drawn. Its end without a commit brings back
    // the document's solid.
    void OnCurveDragged() override;
    // How often a dragged curve's solid was put on the pane.
    int DragBuilds() const { return m_dragBuilds; }
    // The prism shown waits for its cap: an outline that crosses itself is filled in the
    // background while the pane shows the walls and says so.
    bool FillingCap() const { return m_capPending; }
    // How often a frame was drawn: a paint with nothing new to show draws none.
    int Frames() const { return m_frames; }
    // Rebuild both solids, decide back-face culling, repaint.
    void OnUpdate();
    // How often the solids were rebuilt: an edit should rebuild them once.
    int Rebuilds() const { return m_rebuilds; }
    // Repaint without rebuilding (the document's RedrawPreview).
    void Redraw();

    // Setting the solid shown repaints without rebuilding, and says so when it changed.
    Solid SolidChoice() const { return m_switches.solid; }
    void SetSolidChoice(Solid solid);
    bool GridPlane() const { return m_switches.gridPlane; }
    void ToggleGridPlane();
    bool SmoothShading() const { return m_switches.smoothShading; }
    void ToggleSmoothShading();
    // New and Open: the lists of the curve before are deleted and not shown again.
    void ForgetLists();
    // How the solids' surfaces go into OpenGL, vertex buffers unless told; rebuilds them. The
    // call-by-call way stays for comparing the two pictures.
    void SetSurfaceDrawing(SurfaceDrawing drawing);
    // The solids' display-list handles, 0 while none is allocated.
    const PreviewListHandles& Lists() const { return m_lists; }

    // The colours, light positions and culling switch for the settings sheet. SetSettings
    // only copies; ApplyColours then hands the colours and lights to OpenGL.
    const PreviewSettings& Settings() const { return m_settings; }
    void SetSettings(const PreviewSettings& settings);
    void ApplyColours();

    // The preview toolbar: each command's enabled and ticked state, and running it (a
    // disabled command does nothing).
    CommandState StateOf(PreviewCommand command) const;
    void Run(PreviewCommand command);
    // The "Polygons" status pane for the solid shown.
    std::string PolygonsText() const;

    // The most triangles a solid is drawn with (kPreviewTriangleBudget); lowered by the tests.
    void SetTriangleBudget(std::uint64_t triangles) { m_triangleBudget = triangles; }

    // Whether the pane has a working OpenGL context (known once it has been shown).
    bool HasOpenGl() const { return m_glReady; }
    // The OpenGL surface, null without OpenGL; the pane's picture as OpenGL drew it.
    QOpenGLWidget* Canvas() const;
    QImage GrabFramebuffer();
    const PreviewCamera& Camera() const { return m_camera; }
    // The View > Preview commands: Home's start view (with the focus in the pane, also the
    // pane's key, which sends the keyboard light), the three views and Fit, which frames the
    // solid shown (and does nothing while there is none).
    void Home();
    void Look(CameraView view);
    void Fit();
    // Whether the solid chosen has been built, and its box (none while it has not).
    bool ShowsSolid() const;
    std::optional<SolidBox> ShownBox() const;
    const KeyboardLight& Light() const { return m_light; }
    // The two lights' GL_POSITION vectors as the pane last sent them: the settings' places,
    // or the arrow keys' direction once a key has swung them.
    std::array<std::array<float, 4>, 2> LightVectors() const;
    bool Culling() const { return m_settings.culling != 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

signals:
    // The shown solid changed: what the mesh export measures and writes.
    void solidChoiceChanged();

private:
    friend class PreviewCanvas;
    void InitializeGl();
    void ResizeGl(int width, int height);
    // GL work outside initializeGL, resizeGL and paintGL; does nothing without a context.
    template <typename Work> void WithContext(Work work);
    void OnDraw();
    void Reproject();
    void PressKey(PreviewKey key);
    void RebuildSolids();
    // Rebuilds the lathe, and the prism when it is shown, into the sink; returns whether back
    // faces may be culled.
    bool Rebuild(GlSink& sink);
    // The sink lists are compiled into: the pane's with its context current, or one that
    // drops them where there is no OpenGL.
    template <typename Work> void WithSink(Work work);
    void BuildPrism(const Curve& curve, GlSink& sink);
    void FillCap(const Curve& curve, const PrismParameters& prism);
    void TakeCap(const CapFill& fill, std::uint64_t round);
    bool TakeDetail(Solid solid, CurveView curve, int& steps);
    void DropSolid(Solid solid);
    void SetCapPending(bool pending);
    std::string NoteText() const;
    void ShowNote();
    void StartDragBuild();
    void TakeDragBuild(const std::shared_ptr<SolidBuild>& build);
    void StopDragBuilds();
    bool OpenGlWorks();
    void ReleaseGl();

    CVorlanEditorDoc& m_doc;
    Profile& m_profile;
    Prompt& m_prompt;

    PreviewSettings m_settings;
    PreviewSwitches m_switches;
    PreviewCamera m_camera;
    KeyboardLight m_light;
    float m_aspect = 1.0f;
    // Qt makes the canvas's context current, which the linked library's calls then serve.
    const GlFunctions& m_gl = LinkedGl();
    PreviewListHandles m_lists;
    // Compiles and plays every list of the pane; lives as long as the lists it keeps.
    OpenGlSink m_sink{m_gl};
    unsigned m_gridList = 0;
    PreviewCanvas* m_canvas = nullptr;
    bool m_glReady = false;
    // Something the frame shows has changed since it was last drawn.
    bool m_frameStale = true;
    int m_rebuilds = 0;
    int m_frames = 0;
    bool m_keyboardLights = false;
    QMetaObject::Connection m_contextLoss;

    // What the background threads hand back reaches the pane through its event loop, and
    // nothing once the pane is gone.
    std::shared_ptr<ThreadMailbox<CGLView>> m_mailbox;
    LatestJobThread m_dragThread;
    LatestJobThread m_capThread;
    // The prism's lists are of an earlier curve: it was not shown when the curve changed.
    bool m_prismStale = false;
    bool m_capPending = false;
    // Raised with every prism build: a cap filled for an earlier one is dropped.
    std::uint64_t m_capRound = 0;
    // What the pane says over the solid: a detail below the settings', a cap being filled.
    QLabel* m_note = nullptr;
    // Per solid, the detail it was last built with and the steps the settings asked for.
    std::array<std::pair<PreviewDetail, int>, 2> m_details{};
    std::uint64_t m_triangleBudget = kPreviewTriangleBudget;
    std::shared_ptr<SolidBuild> m_dragBuild;
    bool m_dragInFlight = false;
    // The lists show a dragged curve rather than the document's.
    bool m_dragShown = false;
    DragRebuildPace m_dragPace;
    int m_dragBuilds = 0;
};
