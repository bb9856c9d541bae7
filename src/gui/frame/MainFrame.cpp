#include "gui/frame/MainFrame.h"

#include "core/app/RecentFileList.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/frame/StatusPanes.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/frame/ButtonPictures.h"
#include "gui/frame/ProportionalSplitter.h"
#include "gui/preview/GLView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <optional>

namespace {

using Command = CMainFrame::Command;

struct CommandInfo {
    Command command;
    const char* text;
    std::vector<QKeySequence> keys;
    // The status text, then after "\n" the tool tip.
    const char* prompt;
    std::optional<ButtonPicture> picture;
    bool checkable;
    // Its behaviour comes with a later part of the program; until then it stays disabled.
    bool later;
};

const std::vector<CommandInfo>& Commands() {
    using B = ButtonPicture;
    using K = QKeySequence;
    static const std::vector<CommandInfo> commands = {
        {Command::FileNew,
         "&New\tCtrl+N",
         {K("Ctrl+N")},
         "Create a new document\nNew",
         B::New,
         false,
         false},
        {Command::FileOpen,
         "&Open...\tCtrl+O",
         {K("Ctrl+O")},
         "Open an existing document\nOpen",
         B::Open,
         false,
         false},
        {Command::FileSave,
         "&Save\tCtrl+S",
         {K("Ctrl+S")},
         "Save the active document\nSave",
         {},
         false,
         false},
        {Command::FileSaveAs,
         "Save &As...",
         {},
         "Save the active document with a new name\nSave As",
         {},
         false,
         false},
        {Command::ExportPov, "&POV ...", {}, "Export in POV-Ray format.", {}, false, true},
        {Command::ExportVrml, "&VRML ...", {}, "Export in VRML 2.0 format.", {}, false, true},
        {Command::ExportMesh,
         "&Mesh ...",
         {},
         "Export a closed triangle mesh: STL, OBJ or glTF.",
         {},
         false,
         false},
        {Command::AppExit,
         "E&xit",
         {},
         "Quit the application; prompts to save documents\nExit",
         {},
         false,
         false},
        {Command::EditUndo,
         "&Undo\tCtrl+Z",
         {K("Ctrl+Z"), K("Alt+Backspace")},
         "Undo the last action\nUndo",
         B::Undo,
         false,
         false},
        {Command::EditRedo,
         "&Redo\tCtrl+Y",
         {K("Ctrl+Y")},
         "Redo the previously undone action\nRedo",
         B::Redo,
         false,
         false},
        {Command::EditCut,
         "Cu&t\tCtrl+X",
         {K("Ctrl+X"), K("Shift+Delete")},
         "Cut the selection and put it on the Clipboard\nCut",
         {},
         false,
         true},
        {Command::EditCopy,
         "&Copy\tCtrl+C",
         {K("Ctrl+C"), K("Ctrl+Insert")},
         "Copy the selection and put it on the Clipboard\nCopy",
         B::Copy,
         false,
         true},
        {Command::EditPaste,
         "&Paste\tCtrl+V",
         {K("Ctrl+V"), K("Shift+Insert")},
         "Insert Clipboard contents\nPaste",
         {},
         false,
         true},
        {Command::SelectAll,
         "Select All\tA",
         {K("A")},
         "Select the entire document\nSelect All",
         {},
         false,
         false},
        {Command::SelectNone,
         "Select None\tN",
         {K("N")},
         "Clear the selection\nSelect None",
         {},
         false,
         false},
        {Command::ViewEditToolbar,
         "Edit &Toolbar",
         {},
         "Show or hide the toolbar\nToggle ToolBar",
         {},
         true,
         false},
        {Command::ViewPreviewToolbar,
         "&Preview Toolbar",
         {},
         "Show or hide the preview bar\nToggle PreviewBar",
         {},
         true,
         false},
        {Command::ViewStatusBar,
         "&Status Bar",
         {},
         "Show or hide the status bar\nToggle StatusBar",
         {},
         true,
         false},
        {Command::ViewMeasurements,
         "Measurements",
         {},
         "Show or hide the solid's measurements\nMeasurements",
         {},
         true,
         false},
        {Command::WindowSplit,
         "S&plit",
         {},
         "Split the active window into panes\nSplit",
         {},
         false,
         false},
        {Command::Settings, "Se&ttings...", {}, "Modify the program settings.", {}, false, true},
        {Command::ToolAdd,
         "Add\tD",
         {K("D")},
         "Switch to creation mode\nCreate",
         B::Add,
         true,
         true},
        {Command::ToolInsert,
         "Insert\tI",
         {K("I")},
         "Switch to insertion mode\nInsert",
         B::Insert,
         true,
         true},
        {Command::ToolSelect,
         "Select\tC",
         {K("C")},
         "Switch to select mode\nSelect",
         B::Select,
         true,
         true},
        {Command::ToolTranslate,
         "Translate\tT",
         {K("T")},
         "Switch to translate mode\nTranslate",
         B::Translate,
         true,
         true},
        {Command::ToolRotate,
         "Rotate\tR",
         {K("R")},
         "Rotate selected points.\nRotate",
         B::Rotate,
         true,
         true},
        {Command::ToolScale,
         "Scale\tS",
         {K("S")},
         "Scale selected points.\nScale",
         B::Scale,
         true,
         true},
        {Command::XMirror,
         "X Mirror\tX",
         {K("X")},
         "Mirror the selected points left to right\nX Mirror",
         B::XMirror,
         false,
         true},
        {Command::YMirror,
         "Y Mirror\tY",
         {K("Y")},
         "Mirror the selected points top to bottom\nY Mirror",
         B::YMirror,
         false,
         true},
        {Command::OpenClose,
         "Open/Close Spline",
         {},
         "Open or close the spline\nOpen/Close",
         B::OpenClose,
         false,
         false},
        {Command::ForceRedraw,
         "Force Re&draw",
         {},
         "Redraw the editor\nForce Redraw",
         {},
         false,
         false},
        {Command::ToggleGrid,
         "Toggle Grid",
         {},
         "Turn the Grid and the Snap on and off\nToggle Grid",
         B::Grid,
         true,
         false},
        {Command::FlipNormals,
         "Flip Normals",
         {},
         "Flip the polygon normals\nFlip Normals",
         B::FlipNormals,
         false,
         false},
        {Command::GridPlane,
         "Grid Plane",
         {},
         "Show or hide the grid plane\nToggle Grid Plane",
         B::GridPlane,
         true,
         false},
        {Command::SmoothShading,
         "Smooth Shading",
         {},
         "Activates-Deactivates smooth shading\nToggle Smooth Shading",
         B::SmoothShading,
         true,
         false},
        {Command::Lathe,
         "Lathe",
         {},
         "Makes a Lathe preview (surface of revolution)\nLathe",
         B::Lathe,
         true,
         false},
        {Command::Prism,
         "Prism",
         {},
         "Makes a Prism preview (translational sweep)\nPrism",
         B::Prism,
         true,
         false},
        {Command::KeyboardHelp,
         "&Keyboard Help...",
         {},
         "Shows the functions accessible via the keyboard.",
         {},
         false,
         true},
        {Command::AppAbout,
         "&About VorlanEditor...",
         {},
         "Display program information, version number and copyright\nAbout",
         {},
         false,
         true},
        {Command::NextPane,
         "Next Pane",
         {K("F6")},
         "Switch to the next window pane\nNext Pane",
         {},
         false,
         false},
        {Command::PreviousPane,
         "Previous Pane",
         {K("Shift+F6")},
         "Switch back to the previous window pane\nPrevious Pane",
         {},
         false,
         false},
    };
    return commands;
}

const CommandInfo& InfoOf(Command command) {
    for (const CommandInfo& info : Commands())
        if (info.command == command)
            return info;
    Q_ASSERT_X(false, "InfoOf", "every command needs a row in the command table");
    return Commands().front();
}

QLabel* IndicatorPane(const char* placeholder, QWidget* parent) {
    auto* pane = new QLabel(parent);
    pane->setContentsMargins(6, 0, 6, 0);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(placeholder) + 12);
    return pane;
}

} // namespace

CMainFrame::CMainFrame(Profile& profile, CVorlanEditorDoc& document, Prompt& prompt)
    : CPersistentFrame(profile), m_document(document) {
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreateStatusBar();
    CreateClient();
    m_editor = new CVorlanEditorView(profile, document);
    m_preview = new CGLView(document, profile, prompt);
    m_preview->setMinimumWidth(20);
    m_splitter->addWidget(m_editor);
    m_splitter->addWidget(m_preview);
    ConnectCommands();
    ConnectPreviewCommands();
    ConnectMeshCommands(profile, prompt);
    m_preview->setFocus();
}

CMainFrame::~CMainFrame() {
    m_document.SetViews(nullptr);
}

void CMainFrame::CreateActions() {
    for (const CommandInfo& info : Commands()) {
        const QString text = info.text;
        auto* action = new QAction(text, this);
        action->setShortcuts(QList<QKeySequence>(info.keys.begin(), info.keys.end()));
        const QString prompt = info.prompt;
        const qsizetype newline = prompt.indexOf('\n');
        action->setStatusTip(prompt.left(newline));
        action->setToolTip(newline < 0 ? text.section('\t', 0, 0).remove('&')
                                       : prompt.mid(newline + 1));
        action->setCheckable(info.checkable);
        if (info.picture)
            action->setIcon(ButtonIcon(*info.picture));
        action->setEnabled(!info.later);
        m_actions[info.command] = action;
        addAction(action); // shortcuts work in the whole window, also from hidden toolbars
    }
    m_actions.at(Command::ToolAdd)->setChecked(true);
}

void CMainFrame::CreateMenus() {
    const auto add = [this](QMenu* menu, std::initializer_list<std::optional<Command>> items) {
        for (const auto& item : items) {
            if (item)
                menu->addAction(Action(*item));
            else
                menu->addSeparator();
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommands);
    };
    const std::nullopt_t gap = std::nullopt;
    m_fileMenu = menuBar()->addMenu("&File");
    add(m_fileMenu,
        {Command::FileNew, Command::FileOpen, Command::FileSave, Command::FileSaveAs, gap});
    m_recentPlaceholder = m_fileMenu->addAction("Recent File");
    m_recentPlaceholder->setEnabled(false);
    m_fileMenu->addSeparator();
    QMenu* exportMenu = m_fileMenu->addMenu("&Export");
    add(exportMenu, {Command::ExportPov, Command::ExportVrml, Command::ExportMesh});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(Action(Command::AppExit));
    add(menuBar()->addMenu("&Edit"),
        {Command::EditUndo, Command::EditRedo, gap, Command::EditCut, Command::EditCopy,
         Command::EditPaste, gap, Command::SelectAll, Command::SelectNone});
    add(menuBar()->addMenu("&View"),
        {Command::ViewEditToolbar, Command::ViewPreviewToolbar, Command::ViewStatusBar,
         Command::ViewMeasurements, Command::WindowSplit, gap, Command::Settings});
    add(menuBar()->addMenu("&Tools"),
        {Command::ToolAdd, Command::ToolInsert, Command::ToolSelect, Command::ToolTranslate,
         Command::ToolRotate, Command::ToolScale, Command::XMirror, Command::YMirror,
         Command::OpenClose, gap, Command::ForceRedraw});
    add(menuBar()->addMenu("&Help"), {Command::KeyboardHelp, Command::AppAbout});
}

void CMainFrame::CreateToolbars() {
    const std::nullopt_t gap = std::nullopt;
    const auto fill = [this](QToolBar* bar, std::initializer_list<std::optional<Command>> buttons) {
        bar->setObjectName(bar->windowTitle());
        bar->setIconSize(kButtonPictureSize);
        for (const auto& button : buttons) {
            if (button)
                bar->addAction(Action(*button));
            else
                bar->addSeparator();
        }
    };
    m_editBar = new QToolBar("EditBar", this);
    fill(m_editBar,
         {Command::FileNew, Command::FileOpen, gap, Command::EditCopy, gap, Command::EditUndo,
          Command::EditRedo, gap, Command::ToggleGrid, gap, Command::ToolSelect, Command::ToolAdd,
          Command::ToolInsert, Command::ToolTranslate, Command::ToolRotate, Command::ToolScale,
          Command::XMirror, Command::YMirror, Command::OpenClose});
    m_editBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_previewBar = new QToolBar("PreviewBar", this);
    fill(m_previewBar, {Command::FlipNormals, Command::GridPlane, Command::SmoothShading,
                        Command::Lathe, Command::Prism});
    m_previewBar->setAllowedAreas(Qt::AllToolBarAreas);
    // Both in the top row, the preview bar right of the edit bar.
    addToolBar(Qt::TopToolBarArea, m_editBar);
    addToolBar(Qt::TopToolBarArea, m_previewBar);
}

void CMainFrame::CreateStatusBar() {
    m_message = new QLabel(kIdleMessage, this);
    m_message->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(m_message, 1);
    m_polygonsPane = IndicatorPane(kPolygonsPlaceholder, this);
    m_nodesPane = IndicatorPane(kNodesPlaceholder, this);
    m_stepsPane = IndicatorPane(kStepsPlaceholder, this);
    for (QLabel* pane : {m_polygonsPane, m_nodesPane, m_stepsPane})
        statusBar()->addPermanentWidget(pane);
}

void CMainFrame::CreateClient() {
    m_splitter = new CProportionalSplitter(Qt::Horizontal, this);
    m_splitter->SetProportions(100, 70);
    setCentralWidget(m_splitter);
}

namespace {

constexpr std::pair<CMainFrame::Command, PreviewCommand> kPreviewCommands[] = {
    {CMainFrame::Command::FlipNormals, PreviewCommand::FlipNormals},
    {CMainFrame::Command::GridPlane, PreviewCommand::GridPlane},
    {CMainFrame::Command::SmoothShading, PreviewCommand::SmoothShading},
    {CMainFrame::Command::Lathe, PreviewCommand::Lathe},
    {CMainFrame::Command::Prism, PreviewCommand::Prism},
};

} // namespace

void CMainFrame::ConnectPreviewCommands() {
    for (const auto& [command, previewCommand] : kPreviewCommands)
        connect(Action(command), &QAction::triggered, this,
                [this, which = previewCommand] { m_preview->Run(which); });
}

void CMainFrame::ConnectMeshCommands(Profile& profile, Prompt& prompt) {
    PreviewLook look{
        [this] { return m_preview->SolidChoice() == 1 ? MeshSolid::Prism : MeshSolid::Lathe; },
        [this] { return m_preview->Settings().object; }};
    m_meshCommands = new CMeshExportCommands(*this, m_document, profile, prompt, std::move(look));
    connect(Action(Command::ExportMesh), &QAction::triggered, m_meshCommands,
            &CMeshExportCommands::ExportMesh);
    connect(Action(Command::ViewMeasurements), &QAction::toggled, m_meshCommands->Panel(),
            &QWidget::setVisible);
    connect(m_meshCommands->Panel(), &QDockWidget::visibilityChanged, this, [this] {
        Action(Command::ViewMeasurements)->setChecked(m_meshCommands->Panel()->isVisible());
    });
}

void CMainFrame::ConnectCommands() {
    const auto on = [this](Command command, auto&& handler) {
        connect(Action(command), &QAction::triggered, this, handler);
    };
    on(Command::AppExit, [this] { close(); });
    on(Command::EditUndo, [this] { m_document.Undo(); });
    on(Command::EditRedo, [this] { m_document.Redo(); });
    on(Command::SelectAll, [this] { m_document.SelectAll(); });
    on(Command::SelectNone, [this] { m_document.DeselectAll(); });
    on(Command::OpenClose, [this] { m_document.ToggleOpenClose(); });
    on(Command::ForceRedraw, [this] { m_editor->Redraw(); });
    on(Command::ToggleGrid, [this] { m_editor->ToggleGrid(); });
    on(Command::ViewEditToolbar, [this] { m_editBar->setVisible(!m_editBar->isVisible()); });
    on(Command::ViewPreviewToolbar,
       [this] { m_previewBar->setVisible(!m_previewBar->isVisible()); });
    on(Command::ViewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    on(Command::WindowSplit, [this] { m_splitter->TrackFromKeyboard(); });
    on(Command::NextPane, [this] { ActivatePane(1); });
    on(Command::PreviousPane, [this] { ActivatePane(-1); });
    // Every command may change what the others allow.
    for (const auto& [command, action] : m_actions)
        connect(action, &QAction::triggered, this, &CMainFrame::RefreshCommands,
                Qt::QueuedConnection);
    for (QToolBar* bar : {m_editBar, m_previewBar})
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::RefreshCommands);
    connect(m_editor, &CVorlanEditorView::contextMenuRequested, this, &CMainFrame::ShowContextMenu);
}

void CMainFrame::RefreshCommands() {
    const auto set = [this](Command command, bool enabled, std::optional<bool> checked = {}) {
        QAction* action = Action(command);
        action->setEnabled(enabled && !InfoOf(command).later);
        if (checked)
            action->setChecked(*checked);
    };
    set(Command::EditUndo, m_document.CanUndo());
    set(Command::EditRedo, m_document.CanRedo());
    set(Command::OpenClose, m_document.NodeCount() > 2);
    const int tool = m_editor->ToolMode();
    const bool group = m_editor->GroupCount() > 1;
    set(Command::ToolAdd, true, tool == 1);
    set(Command::ToolTranslate, true, tool == 2);
    set(Command::ToolInsert, true, tool == 3);
    set(Command::ToolSelect, true, tool == 4);
    set(Command::ToolRotate, group, tool == 5);
    set(Command::ToolScale, group, tool == 6);
    set(Command::XMirror, group);
    set(Command::YMirror, group);
    set(Command::ToggleGrid, true, m_editor->GridOn());
    for (const auto& [command, previewCommand] : kPreviewCommands) {
        const CommandState state = m_preview->StateOf(previewCommand);
        set(command, state.enabled,
            InfoOf(command).checkable ? std::optional(state.checked) : std::nullopt);
    }
    set(Command::ViewEditToolbar, true, !m_editBar->isHidden());
    set(Command::ViewPreviewToolbar, true, !m_previewBar->isHidden());
    set(Command::ViewStatusBar, true, !statusBar()->isHidden());
    m_stepsPane->setText(QString::fromStdString(StepsPaneText(m_document.EditorSteps)));
    m_nodesPane->setText(QString::fromStdString(NodesPaneText(m_document.NodeCount())));
    m_polygonsPane->setText(QString::fromStdString(m_preview->PolygonsText()));
}

QStringList CMainFrame::StatusTexts() const {
    const QString message =
        statusBar()->currentMessage().isEmpty() ? m_message->text() : statusBar()->currentMessage();
    return {message, m_polygonsPane->text(), m_nodesPane->text(), m_stepsPane->text()};
}

void CMainFrame::SetRecentFiles(const std::vector<std::string>& paths) {
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    m_recentPlaceholder->setVisible(paths.empty());
    int index = 0;
    for (const std::string& path : paths) {
        const QString shown =
            QString::fromStdString(AbbreviatePath(path, CRecentFileList::kDisplayLength))
                .replace('&', "&&");
        auto* action = new QAction(QString("&%1 %2").arg(index + 1).arg(shown), this);
        action->setStatusTip("Open this document");
        action->setToolTip(QString::fromStdString(path));
        connect(action, &QAction::triggered, this, [this, index] { emit recentFileChosen(index); });
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions.push_back(action);
        ++index;
    }
}

void CMainFrame::SetDocumentName(const QString& name) {
    setWindowTitle(name + " - VorlanEditor");
}

void CMainFrame::OnInitialUpdate() {
    m_editor->OnInitialUpdate();
    UpdateAllViews();
}

void CMainFrame::RedrawEditor() {
    m_editor->Redraw();
    RefreshCommands();
}

void CMainFrame::RedrawPreview() {
    m_preview->Redraw();
    m_meshCommands->Refresh();
    RefreshCommands();
}

void CMainFrame::UpdateAllViews() {
    m_editor->Redraw();
    m_preview->OnUpdate();
    m_meshCommands->Refresh();
    RefreshCommands();
}

void CMainFrame::ResetPreviewSolid() {
    m_preview->SetSolidChoice(0);
}

void CMainFrame::DiscardGroupRecord() {
    m_editor->DiscardGroupRecord();
}

void CMainFrame::BuildGroupRecordFromAll(int groupCount) {
    m_editor->BuildGroupRecordFromAll(groupCount);
}

void CMainFrame::ShowContextMenu(const QPoint& globalPosition) {
    // The context menu's items are the main commands under their own texts.
    QMenu menu(this);
    const std::pair<std::optional<Command>, const char*> items[] = {
        {Command::OpenClose, "Close Spline"},
        {Command::EditCopy, "&Copy"},
        {std::nullopt, nullptr},
        {Command::SelectAll, "Select All\tA"},
        {Command::SelectNone, "Select None\tN"},
        {std::nullopt, nullptr},
        {Command::FileNew, "&New\tCtrl+N"},
        {Command::FileOpen, "&Open...\tCtrl+O"},
        {Command::FileSave, "&Save\tCtrl+S"},
    };
    RefreshCommands();
    for (const auto& [command, text] : items) {
        if (!command) {
            menu.addSeparator();
            continue;
        }
        QAction* main = Action(*command);
        QAction* item = menu.addAction(text);
        item->setEnabled(main->isEnabled());
        item->setStatusTip(main->statusTip());
        connect(item, &QAction::triggered, main, &QAction::trigger);
    }
    menu.exec(globalPosition);
}

void CMainFrame::ActivatePane(int step) {
    QWidget* panes[] = {m_editor, m_preview};
    const int current = m_preview->hasFocus() ? 1 : 0;
    panes[(current + step + 2) % 2]->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closeQuery && !m_closeQuery()) {
        event->ignore();
        return;
    }
    StorePlacement();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    activateWindow();
    emit filesDropped(paths);
}
