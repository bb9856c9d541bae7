// The main window: it composes the menus, the two toolbars, the status bar with its indicator
// panes, and the splitter with the editor on the left and the 3D preview on the right, from
// the command registry and its layout lists, with the Nodes and Measurements panels docked
// beside them. It hands the document's view hooks to the editor and adds the preview, the
// mesh commands, the Nodes panel, the background picture, the command registry and the title
// to the document's observers; each of them follows the document on its own.
#pragma once

#include "core/doc/DocumentViews.h"
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandLayout.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/frame/PersistentFrame.h"
#include "gui/frame/WindowTitle.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BackgroundPictureCommands;
class CGLView;
class NodesPanel;
class PositionField;
class QDockWidget;
class MeshExportCommands;
class CProportionalSplitter;
class Prompt;
class CVorlanEditorDoc;
class CVorlanEditorView;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public CPersistentFrame, public DocumentViews {
    Q_OBJECT
public:
    // The preview's messages (no OpenGL, no memory for a solid) go through `prompt`.
    CMainFrame(Profile& profile, CVorlanEditorDoc& document, Prompt& prompt,
               const FileHandlers& file);
    ~CMainFrame() override;

    QAction* Action(CommandId id) const { return m_commands->Action(id); }
    CommandRegistry& Commands() const { return *m_commands; }
    CVorlanEditorView* Editor() const { return m_editor; }
    CGLView* PreviewPane() const { return m_preview; }
    MeshExportCommands* MeshCommands() const { return m_meshCommands; }
    NodesPanel* Nodes() const { return m_nodesPanel; }
    BackgroundPictureCommands* Picture() const { return m_picture; }
    PositionField* PositionPane() const { return m_message; }
    CProportionalSplitter* Splitter() const { return m_splitter; }
    QToolBar* EditBar() const { return m_editBar; }
    QToolBar* PreviewBar() const { return m_previewBar; }
    // The texts of the message pane and of the three indicator panes, left to right.
    QStringList StatusTexts() const;
    // The status bar's pane of the editor's scale.
    QString ScaleText() const;
    QMenu* FileMenu() const { return m_fileMenu; }

    void SetRecentFiles(const std::vector<std::string>& paths);
    // Called when New or Open has given the document new contents: the editor starts afresh.
    void OnInitialUpdate();
    // Sets every command's enabled and ticked state and the indicator panes.
    void RefreshCommands();
    // Asked when the window is about to close; false keeps it open.
    void SetCloseQuery(std::function<bool()> query) { m_closeQuery = std::move(query); }

    // The document's view hooks, the editor's; the preview follows the document itself.
    void RedrawEditor() override;
    void UpdateAllViews() override;
    void DiscardGroupRecord() override;
    void BuildGroupRecordFromAll(int groupCount) override;
    void ChainReplaced() override;
    void NodeMoved(const CNode& node) override;

signals:
    void recentFileChosen(int index);
    void filesDropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateToolbars();
    void CreateStatusBar(Prompt& prompt);
    void CreateClient(Profile& profile, Prompt& prompt);
    void CreateTracing(Profile& profile, Prompt& prompt);
    // The docked panels whose visibility the profile keeps.
    std::vector<QDockWidget*> Panels() const;
    std::vector<DocumentObserver*> Followers();
    void FollowDocument();
    void CreateMenus();
    void FillMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
    void FillBar(QToolBar* bar, const std::vector<ButtonEntry>& buttons);
    void ShowContextMenu(const QPoint& globalPosition);
    void ShowScale();

    Profile& m_profile;
    CVorlanEditorDoc& m_document;
    std::unique_ptr<CommandRegistry> m_commands;
    CProportionalSplitter* m_splitter = nullptr;
    CVorlanEditorView* m_editor = nullptr;
    CGLView* m_preview = nullptr;
    MeshExportCommands* m_meshCommands = nullptr;
    NodesPanel* m_nodesPanel = nullptr;
    BackgroundPictureCommands* m_picture = nullptr;
    QToolBar* m_editBar = nullptr;
    QToolBar* m_previewBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
    PositionField* m_message = nullptr;
    QLabel* m_polygonsPane = nullptr;
    QLabel* m_nodesPane = nullptr;
    QLabel* m_stepsPane = nullptr;
    QLabel* m_scalePane = nullptr;
    std::function<bool()> m_closeQuery;
    WindowTitle m_title;
};
