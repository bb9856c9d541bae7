/*
 * Puts the main window together and carries news between the document, the editor, the preview,
 * the panels and the commands. The constructor builds in order of need: toolbars, the two views,
 * status bar and panels come first, then the commands that refer to them, then the menus and
 * buttons made from the commands. The document reaches the window by two ways: calls to its views,
 * which are passed on to the editor, and observers, which the destructor takes off again.
 * RefreshCommands() is where menus, bars, panels and group changes meet to bring command states
 * and counts up to date. Chosen recent files and dropped files leave as signals.
 */
#include "gui/frame/MainFrame.h"

#include "core/app/RecentFileList.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/frame/StatusPanes.h"
#include "core/platform/Profile.h"
#include "gui/commands/ButtonPictures.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/frame/ProportionalSplitter.h"
#include "gui/nodes/NodeDoubleClick.h"
#include "gui/nodes/NodesPanel.h"
#include "gui/nodes/PositionField.h"
#include "gui/picture/BackgroundPictureCommands.h"
#include "gui/preview/GLView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

namespace {

QLabel* IndicatorPane(const char* placeholder, QWidget* parent) {
    auto* pane = new QLabel(parent);
    pane->setContentsMargins(6, 0, 6, 0);
    // The placeholder sets a least width, so the panes do not shift while their numbers change.
    // The 12 is the left and right margin of 6 together.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(placeholder) + 12);
    return pane;
}

// Which docked panels were open when the window last closed, by their object names.
constexpr std::string_view kPanelsSection = "Panels";

// The object name is the key in the profile, so panels need distinct names, and renaming one loses
// its stored state.
std::string PanelKey(const QDockWidget& panel) {
    return panel.objectName().toStdString();
}

} // namespace

// The registry is made first, but its callback uses the preview and the status panes. It must not
// run before those exist.
CMainFrame::CMainFrame(Profile& profile, CVorlanEditorDoc& document, Prompt& prompt,
                       const FileHandlers& file)
    : CPersistentFrame(profile), m_profile(profile), m_document(document),
      m_commands(std::make_unique<CommandRegistry>(*this, [this] { RefreshCommands(); })),
      m_title(*this, document) {
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    CreateToolbars();
    CreateClient(profile, prompt);
    CreateStatusBar(prompt);
    CreateTracing(profile, prompt);
    // Takes references through these pointers, so the four Create calls above must have run.
    const CommandWindow window{*this,
                               *m_editBar,
                               *m_previewBar,
                               *m_meshCommands,
                               [this] { m_splitter->TrackFromKeyboard(); },
                               *m_nodesPanel,
                               *m_picture};
    // Menus, toolbars and the context menu look their actions up by id, so registering comes
    // before filling them.
    RegisterAllCommands(*m_commands, {window, document, *m_editor, *m_preview, prompt, file});
    CreateMenus();
    FillBar(m_editBar, EditBarButtons());
    FillBar(m_previewBar, PreviewBarButtons());
    for (QToolBar* bar : {m_editBar, m_previewBar})
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::RefreshCommands);
    connect(m_editor, &CVorlanEditorView::contextMenuRequested, this, &CMainFrame::ShowContextMenu);
    connect(m_editor, &CVorlanEditorView::statusMessage, m_message, &PositionField::ShowMessage);
    connect(m_editor, &CVorlanEditorView::groupChanged, this, &CMainFrame::RefreshCommands);
    connect(m_editor, &CVorlanEditorView::scaleChanged, this, &CMainFrame::ShowScale);
    ShowScale();
    // The document may call the window from here on, which is why the views, panels and commands
    // are complete by now.
    FollowDocument();
    m_commands->Refresh();
    m_preview->setFocus();
}

CMainFrame::~CMainFrame() {
    // The panels hide as the window goes, after the commands they would refresh.
    for (QDockWidget* panel : Panels())
        panel->disconnect(this);
    // The document is only referenced here and may live on, so it must not keep pointers to
    // observers that are about to be destroyed. They still exist at this point: members and child
    // widgets go after this body.
    for (DocumentObserver* observer : Followers())
        m_document.RemoveObserver(*observer);
    m_document.SetViews(nullptr);
}

// The commands are told last: their states read the preview's solid choice, which New sets.
std::vector<DocumentObserver*> CMainFrame::Followers() {
    return {m_preview, m_meshCommands, m_nodesPanel, m_picture, m_commands.get(), &m_title};
}

void CMainFrame::FollowDocument() {
    m_document.SetViews(this);
    for (DocumentObserver* observer : Followers())
        m_document.AddObserver(*observer);
}

void CMainFrame::CreateMenus() {
    for (const MenuLayout& layout : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(layout.title);
        // The first menu of the layout is taken as the file menu, whatever its title. It has to be
        // the one with the RecentFiles entry, because SetRecentFiles() inserts before that
        // placeholder.
        if (!m_fileMenu)
            m_fileMenu = menu;
        FillMenu(menu, layout.entries);
    }
}

void CMainFrame::FillMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Command:
            menu->addAction(Action(entry.id));
            break;
        case MenuEntry::Kind::Gap:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::RecentFiles:
            // Shown greyed while the list is empty. It is hidden rather than removed later, as it
            // marks the place for the recent files.
            m_recentPlaceholder = menu->addAction("Recent File");
            m_recentPlaceholder->setEnabled(false);
            break;
        case MenuEntry::Kind::Submenu: {
            QMenu* submenu = menu->addMenu(entry.title);
            // A submenu holds commands only; gaps and further levels are not handled here.
            for (CommandId id : entry.items)
                submenu->addAction(Action(id));
            connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommands);
            break;
        }
        }
    }
    // States are brought up to date just before the menu opens, so a change that reported nothing
    // still shows correctly.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommands);
}

void CMainFrame::FillBar(QToolBar* bar, const std::vector<ButtonEntry>& buttons) {
    for (const ButtonEntry& button : buttons) {
        // An empty entry stands for a separator.
        if (button)
            bar->addAction(Action(*button));
        else
            bar->addSeparator();
    }
}

void CMainFrame::CreateToolbars() {
    m_editBar = new QToolBar("EditBar", this);
    m_editBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_previewBar = new QToolBar("PreviewBar", this);
    m_previewBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (QToolBar* bar : {m_editBar, m_previewBar}) {
        // Qt tells toolbars apart by object name when it saves or restores a window's state, so
        // these names should stay stable and distinct.
        bar->setObjectName(bar->windowTitle());
        bar->setIconSize(kButtonPictureSize);
        // Both in the top row, the preview bar right of the edit bar.
        addToolBar(Qt::TopToolBarArea, bar);
    }
}

void CMainFrame::CreateStatusBar(Prompt& prompt) {
    // Needs the editor, so CreateClient() has to run before this.
    m_message = new PositionField(kIdleMessage, m_document, prompt, *m_editor, this);
    m_message->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(m_message, 1);
    m_polygonsPane = IndicatorPane(kPolygonsPlaceholder, this);
    m_nodesPane = IndicatorPane(kNodesPlaceholder, this);
    m_stepsPane = IndicatorPane(kStepsPlaceholder, this);
    m_scalePane = IndicatorPane(kScalePlaceholder, this);
    // The order here is the order on screen, from left to right. Permanent widgets stay visible
    // while a temporary message covers the rest of the bar.
    for (QLabel* pane : {m_scalePane, m_polygonsPane, m_nodesPane, m_stepsPane})
        statusBar()->addPermanentWidget(pane);
}

void CMainFrame::ShowScale() {
    const EditorViewport::Scale scale = m_editor->Viewport().GetScale();
    m_scalePane->setText(QString::fromStdString(ScalePaneText(scale.pixels, scale.units)));
}

QString CMainFrame::ScaleText() const {
    return m_scalePane->text();
}

void CMainFrame::CreateClient(Profile& profile, Prompt& prompt) {
    m_splitter = new CProportionalSplitter(Qt::Horizontal, this);
    m_splitter->SetProportions(100, 70);
    setCentralWidget(m_splitter);
    // Both views are made without a parent; adding them to the splitter gives them one, which then
    // owns them.
    m_editor = new CVorlanEditorView(profile, m_document, prompt);
    m_preview = new CGLView(m_document, profile, prompt);
    m_preview->setMinimumWidth(20);
    m_splitter->addWidget(m_editor);
    m_splitter->addWidget(m_preview);
    // The look is asked for through functions, so the mesh commands see the preview's state at the
    // moment of the call and not a copy from start-up.
    PreviewLook look{[this] { return m_preview->SolidChoice(); },
                     [this] { return m_preview->Settings().object; }};
    m_meshCommands = new MeshExportCommands(*this, m_document, profile, prompt, std::move(look));
    // The panel measures the solid the pane shows, which is the pane's choice, not the
    // document's: the switch is no document change.
    connect(m_preview, &CGLView::solidChoiceChanged, m_meshCommands, &MeshExportCommands::Refresh);
}

void CMainFrame::CreateTracing(Profile& profile, Prompt& prompt) {
    m_nodesPanel = new NodesPanel(m_document, prompt, this);
    addDockWidget(Qt::LeftDockWidgetArea, m_nodesPanel);
    // Qt asks the event filter installed last first, so the order of this and the next object
    // decides which of them gets a click.
    new NodeDoubleClick(*m_editor, m_document, prompt);
    // After the double click's filter, so that the picture's clicks come first while it is
    // being placed.
    m_picture = new BackgroundPictureCommands(*m_editor, m_document, profile, prompt, *statusBar());
    for (QDockWidget* panel : Panels()) {
        // Without a stored value the panel stays hidden. It is restored before the signal is
        // connected, so this causes no refresh while the commands are not yet registered.
        panel->setVisible(profile.GetInt(kPanelsSection, PanelKey(*panel), 0) != 0);
        connect(panel, &QDockWidget::visibilityChanged, this, &CMainFrame::RefreshCommands);
    }
}

// Restoring, storing and disconnecting all go through this list, so a new panel has to be added
// here to take part in them.
std::vector<QDockWidget*> CMainFrame::Panels() const {
    return {m_meshCommands->Panel(), m_nodesPanel};
}

// Safe to repeat, as it only reads state and sets texts and command states. The scale pane is left
// out, since ShowScale() follows the editor's own signal.
void CMainFrame::RefreshCommands() {
    m_commands->Refresh();
    m_stepsPane->setText(QString::fromStdString(StepsPaneText(m_document.curveSettings.steps)));
    m_nodesPane->setText(QString::fromStdString(NodesPaneText(m_document.NodeCount())));
    m_polygonsPane->setText(QString::fromStdString(m_preview->PolygonsText()));
}

QStringList CMainFrame::StatusTexts() const {
    // A temporary message, such as a menu item's status tip, takes precedence over the permanent
    // field. The scale is not in the list; ScaleText() gives it.
    const QString message =
        statusBar()->currentMessage().isEmpty() ? m_message->text() : statusBar()->currentMessage();
    return {message, m_polygonsPane->text(), m_nodesPane->text(), m_stepsPane->text()};
}

void CMainFrame::SetRecentFiles(const std::vector<std::string>& paths) {
    // Deleting an action also takes it out of the menu. The pointers are cleared right after,
    // before new ones are added.
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    m_recentPlaceholder->setVisible(paths.empty());
    int index = 0;
    for (const std::string& path : paths) {
        // Qt reads a single & as a shortcut mark, so it is doubled: a folder "a&b" would otherwise
        // lose its sign.
        const QString shown =
            QString::fromStdString(AbbreviatePath(path, RecentFileList::kDisplayLength))
                .replace('&', "&&");
        // The path goes in with the last arg(), so a "%1" inside a file name is not replaced. The
        // first entry reads "1", with that digit as its shortcut.
        auto* action = new QAction(QString("&%1 %2").arg(index + 1).arg(shown), this);
        action->setStatusTip("Open this document");
        action->setToolTip(QString::fromStdString(path));
        // The signal carries the index from 0, one less than the number shown. It is captured by
        // value, since the loop goes on counting.
        connect(action, &QAction::triggered, this, [this, index] { emit recentFileChosen(index); });
        // Inserting before the fixed placeholder keeps the entries in the order of the paths.
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions.push_back(action);
        ++index;
    }
}

// Starting afresh discards the editor's group, which the group commands' states read.
void CMainFrame::OnInitialUpdate() {
    m_editor->OnInitialUpdate();
    RefreshCommands();
}

void CMainFrame::RedrawEditor() {
    m_editor->Redraw();
}

void CMainFrame::UpdateAllViews() {
    // Redraws the editor alone; the preview hears of changes as an observer of the document.
    m_editor->Redraw();
}

void CMainFrame::DiscardGroupRecord() {
    m_editor->DiscardGroupRecord();
}

// The number is ignored: the editor builds the record without it.
void CMainFrame::BuildGroupRecordFromAll(int) {
    m_editor->BuildGroupRecord();
}

void CMainFrame::ChainReplaced() {
    m_editor->ChainReplaced();
}

void CMainFrame::NodeMoved(const CNode& node) {
    m_editor->NodeMoved(node);
}

// The context menu's items are the main commands under their own texts.
void CMainFrame::ShowContextMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    // The states are copied into this menu once, below, so they must be fresh first.
    RefreshCommands();
    for (const auto& [id, text] : EditorContextMenu()) {
        if (!id) {
            menu.addSeparator();
            continue;
        }
        QAction* main = Action(*id);
        // A separate item is needed because its text differs from the main action's; it passes the
        // click on by triggering that action.
        QAction* item = menu.addAction(text);
        item->setEnabled(main->isEnabled());
        item->setStatusTip(main->statusTip());
        connect(item, &QAction::triggered, main, &QAction::trigger);
    }
    // Blocks until the menu closes, so the local menu and its items live long enough.
    menu.exec(globalPosition);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Asked before anything is stored, so a refused close leaves the profile untouched. Without a
    // query the window closes at once.
    if (m_closeQuery && !m_closeQuery()) {
        event->ignore();
        return;
    }
    StorePlacement();
    // isHidden() looks at the panel's own state; isVisible() would also be false whenever the
    // window around it is not shown.
    for (const QDockWidget* panel : Panels())
        m_profile.WriteInt(kPanelsSection, PanelKey(*panel), panel->isHidden() ? 0 : 1);
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // One local file is enough to accept the drag; web links alone are turned away, and then no
    // drop follows.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    // A mixed drop may still hold other URLs, so they are left out here. The local paths go out
    // together in one signal, in the order they came.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    activateWindow();
    emit filesDropped(paths);
}
