// The left pane: the scrolling 1000 × 1000 drawing area that shows the document's curve over
// an optional grid. It paints into one image the size of its viewport and copies that to the
// screen.
#pragma once

#include "core/editor/EditorSettings.h"

#include <QAbstractScrollArea>
#include <QImage>

class CVorlanEditorDoc;
class Profile;

class CVorlanEditorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kPageSize = 250;
    static constexpr int kLineSize = 100;

    // Reads the view's six profile values; the destructor writes them back.
    CVorlanEditorView(Profile& profile, CVorlanEditorDoc& document, QWidget* parent = nullptr);
    ~CVorlanEditorView() override;

    // After New and Open: every node is new.
    void OnInitialUpdate();
    // Repaints everything (a document update, Force Redraw).
    void Redraw();

    bool GridOn() const { return m_gridOn; }
    void ToggleGrid();
    int ToolMode() const { return m_toolMode; }
    void SetToolMode(int mode) { m_toolMode = mode; }
    // The editor's record of the selected nodes for group transformations; 0: no group.
    int GroupCount() const { return m_groupCount; }
    void DiscardGroupRecord() { m_groupCount = 0; }
    void BuildGroupRecordFromAll(int) {}

    const EditorSettings& Settings() const { return m_settings; }
    // Takes the settings sheet's values; the document's update repaints with them.
    void SetSettings(const EditorSettings& settings) { m_settings = settings; }
    QPoint ScrollPosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

signals:
    // The frame shows its context menu (with the commands of the main menu) here.
    void contextMenuRequested(const QPoint& globalPosition);

private:
    void UpdateScrollRanges();
    void RenderSurface();

    Profile& m_profile;
    CVorlanEditorDoc& m_document;
    EditorSettings m_settings;
    bool m_gridOn = false;
    int m_toolMode = 1;
    int m_groupCount = 0;
    QImage m_surface;
    bool m_surfaceStale = true;
};
