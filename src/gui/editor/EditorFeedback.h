// What the tools draw between repaints — the snap marker, the rubber band, the group's
// markers and the dragged node's lines — drawn straight onto the editor's surface with the
// raster operations that make a second drawing undo the first. It remembers what it has
// drawn, so that a repaint in the middle of a drag can show it again.
#pragma once

#include "core/tools/ToolFeedback.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CVorlanEditorDoc;
class EditorViewport;
struct EditorSettings;
struct GroupEntry;

class EditorFeedback final : public ToolFeedback {
public:
    // What the feedback asks of the view it draws for.
    struct Hooks {
        // Brings the surface up to date before anything is drawn on it.
        std::function<void()> ensureSurface;
        // Copies the surface to the screen.
        std::function<void()> show;
        std::function<void(const QString&)> status;
        // The tools hold the mouse.
        std::function<bool()> dragging;
    };

    // After a repaint: which drawings outlive it, and the group as it stands.
    struct Repainted {
        bool keepSnapMarker = false;
        bool keepRubberBand = false;
        bool dragging = false;
        std::span<const GroupEntry> group;
    };

    // Draws where `viewport` shows the curve.
    EditorFeedback(QImage& surface, const EditorSettings& settings,
                   const CVorlanEditorDoc& document, const EditorViewport& viewport, Hooks hooks);

    void ShowAgainAfterRepaint(const Repainted& repainted);

    void ShowStatus(std::string_view text) override;
    void MoveSnapMarker(Point to) override;
    void MoveRubberBand(const Rect& from, const Rect& to) override;
    void DrawGroupMarkers(const GroupRecord& group) override;
    void DrawDragFeedback(const DragFeedback& plan) override;

private:
    void DrawSnapMarker(Point at);
    void DrawRubberBand(const Rect& band);
    void RestoreGroupMarkers(bool dragging, std::span<const GroupEntry> entries);

    QImage& m_surface;
    const EditorSettings& m_settings;
    const CVorlanEditorDoc& m_document;
    const EditorViewport& m_viewport;
    Hooks m_hooks;
    std::optional<Point> m_snapMarker;
    std::optional<Rect> m_rubberBand;
    // Where the group's members stood when their markers were first drawn in this drag:
    // the moves' inversions cancel in pairs, so the surface differs from a repaint by
    // inverted discs at these points and at the members' new positions.
    std::vector<Point> m_markersFrom;
};
