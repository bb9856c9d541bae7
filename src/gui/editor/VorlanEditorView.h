// The left pane: the scrolling 1000 × 1000 drawing area that shows the document's curve over
// an optional grid, edited with the mouse tools, zoomed from 1/8 to 16 and panned with the
// middle button. It paints into one image the size of its viewport and copies that to the
// screen; the tools' feedback between repaints is drawn straight into the same image.
#pragma once

#include "core/editor/EditorSettings.h"
#include "core/editor/EditorViewport.h"
#include "core/tools/EditorTools.h"
#include "gui/editor/EditorFeedback.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>

class CVorlanEditorDoc;
class Profile;
class Prompt;
class QPainter;

class CVorlanEditorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kPageSize = 250;
    static constexpr int kLineSize = 100;

    // Reads the view's six profile values; the destructor writes them back.
    CVorlanEditorView(Profile& profile, CVorlanEditorDoc& document, Prompt& prompt,
                      QWidget* parent = nullptr);
    ~CVorlanEditorView() override;

    // After New and Open: every node is new.
    void OnInitialUpdate();
    // Repaints everything (a document update, Force Redraw).
    void Redraw();

    bool GridOn() const { return m_tools.GridOn(); }
    void ToggleGrid();
    Tool CurrentTool() const { return m_tools.CurrentTool(); }
    void SetTool(Tool tool);
    // The editor's record of the selected nodes for group transformations; 0: no group.
    int GroupCount() const { return m_tools.GroupCount(); }
    void DiscardGroupRecord() { m_tools.DiscardGroupRecord(); }
    void BuildGroupRecord() { m_tools.BuildGroupRecord(); }
    void ChainReplaced() { m_tools.ChainReplaced(); }
    void NodeMoved(const CNode& node) { m_tools.NodeMoved(node); }
    void XMirror() { m_tools.XMirror(); }
    void YMirror() { m_tools.YMirror(); }
    const EditorTools& Tools() const { return m_tools; }
    const EditorViewport& Viewport() const { return m_viewport; }
    // What is painted under the grid and the curve (the picture to trace), with the painter
    // in curve units as the viewport shows them.
    void SetUnderlay(std::function<void(QPainter&)> underlay) { m_underlay = std::move(underlay); }

    // Zoom In and Zoom Out keep the point in the middle of the window; Ctrl+wheel keeps the
    // one under the mouse. None of them acts while the tools hold the mouse.
    void ZoomIn();
    void ZoomOut();
    void ActualSize();
    // The largest scale that shows the whole curve (the whole area when it is empty),
    // centred as far as the scroll bars go.
    void FitCurve();
    // Shows the area's top-left corner, as the view starts, with the margin before it.
    void ScrollHome();

    const EditorSettings& Settings() const { return m_settings; }
    // Takes the settings sheet's values; the document's update repaints with them.
    void SetSettings(const EditorSettings& settings);
    // The image the pane shows, with the feedback drawn since the last repaint.
    const QImage& Surface() const { return m_surface; }

signals:
    // The frame shows its context menu (with the commands of the main menu) here.
    void contextMenuRequested(const QPoint& globalPosition);
    // The first pane of the status bar.
    void statusMessage(const QString& text);
    // The group was built or discarded by the mouse: the group commands may change state.
    void groupChanged();
    void scaleChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateScrollRanges();
    // The new scale with the scroll bars at `scroll`, as far as their ranges go.
    void Show(EditorViewport::Scale scale, ScreenPoint scroll);
    void ZoomKeeping(ScreenPoint pixel, EditorViewport::Scale scale);
    ScreenPoint Middle() const;
    bool Nudge(const QKeyEvent* event);
    void ScrollPage(int direction);
    void RenderSurface();
    void PaintUnderlay(QPainter& painter);
    void EnsureSurface();
    Point CurvePoint(const QMouseEvent* event) const;
    void UpdateCursor();

    Profile& m_profile;
    CVorlanEditorDoc& m_document;
    EditorSettings m_settings;
    // Where the pane shows the curve, following the scroll bars; declared before the
    // feedback and the tools, which keep a reference to it.
    EditorViewport m_viewport;
    // The picture the pane shows; the feedback draws on it between repaints.
    QImage m_surface;
    bool m_surfaceStale = true;
    EditorFeedback m_feedback;
    EditorTools m_tools;
    // A middle-button drag pans from where it started.
    bool m_panning = false;
    QPoint m_panFrom;
    ScreenPoint m_panScroll;
    // A wheel's eighths of a degree not yet turned into zoom steps.
    int m_wheelAngle = 0;
    std::function<void(QPainter&)> m_underlay;
};
