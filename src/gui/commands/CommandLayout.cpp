/*
 * Holds the order, grouping and some of the wording of the menus, toolbars and context menu as
 * plain tables of command ids. Nothing here runs a command. Each table is built on the first call
 * and then shared, so the returned references stay valid until the program ends.
 */
#include "gui/commands/CommandLayout.h"

namespace {

using enum CommandId;

// Carries no title, only the id.
MenuEntry Item(CommandId id) {
    return {MenuEntry::Kind::Command, id, nullptr, {}};
}

MenuEntry Gap() {
    return {MenuEntry::Kind::Gap, {}, nullptr, {}};
}

// The grayed "Recent File" placeholder, before which the recent files are listed.
MenuEntry RecentFiles() {
    return {MenuEntry::Kind::RecentFiles, {}, nullptr, {}};
}

// Has a title but no command of its own, and its items are plain ids, so a submenu can hold
// neither gaps nor further submenus.
MenuEntry Submenu(const char* title, std::vector<CommandId> items) {
    return {MenuEntry::Kind::Submenu, {}, title, std::move(items)};
}

// Lets gaps stand among command ids in the button tables.
constexpr std::nullopt_t kGap = std::nullopt;

} // namespace

// The order here is the order of the menus and their items. An ampersand marks the letter after it
// as the access key, as in "Pre&view", where it is v.
const std::vector<MenuLayout>& MainMenus() {
    static const std::vector<MenuLayout> menus = {
        {"&File",
         {Item(FileNew), Item(FileOpen), Item(FileSave), Item(FileSaveAs), Gap(), RecentFiles(),
          Gap(), Item(FileImport),
          Submenu("&Export", {ExportPov, ExportVrml, ExportMesh, ExportDrawing, ExportPicture}),
          Item(FileRender), Gap(), Item(AppExit)}},
        {"&Edit",
         {Item(EditUndo), Item(EditRedo), Gap(), Item(EditCut), Item(EditCopy), Item(EditPaste),
          Gap(), Item(SelectAll), Item(SelectNone)}},
        {"&View",
         {Item(ViewEditToolbar), Item(ViewPreviewToolbar), Item(ViewStatusBar),
          Item(ViewMeasurements), Item(ViewNodes), Item(WindowSplit), Gap(), Item(ZoomIn),
          Item(ZoomOut), Item(FitCurve), Item(ActualSize), Gap(),
          Submenu("Pre&view", {PreviewFront, PreviewSide, PreviewTop, PreviewFit, PreviewHome}),
          Gap(), Item(BackgroundPicture), Item(RemoveBackgroundPicture), Gap(), Item(Settings)}},
        {"&Tools",
         {Item(ToolAdd), Item(ToolInsert), Item(ToolSelect), Item(ToolTranslate), Item(ToolRotate),
          Item(ToolScale), Item(XMirror), Item(YMirror), Item(OpenClose), Gap(),
          Item(ForceRedraw)}},
        {"&Help", {Item(UserManual), Item(KeyboardHelp), Item(AppAbout)}},
    };
    return menus;
}

// ToggleGrid has a button here but no item in the main menus.
const std::vector<ButtonEntry>& EditBarButtons() {
    static const std::vector<ButtonEntry> buttons = {
        FileNew,    FileOpen,   kGap,    EditCopy,   kGap,      EditUndo,   EditRedo,
        kGap,       ToggleGrid, kGap,    ToolSelect, ToolAdd,   ToolInsert, ToolTranslate,
        ToolRotate, ToolScale,  XMirror, YMirror,    OpenClose,
    };
    return buttons;
}

// These five commands are found in none of the menus below or above, only on this bar.
const std::vector<ButtonEntry>& PreviewBarButtons() {
    static const std::vector<ButtonEntry> buttons = {FlipNormals, GridPlane, SmoothShading, Lathe,
                                                     Prism};
    return buttons;
}

// Unlike the main menus, each entry brings its own text, and the part after the tab is the
// shortcut shown beside it. An entry with neither id nor text is a gap, so check the id before
// using the text.
const std::vector<ContextEntry>& EditorContextMenu() {
    static const std::vector<ContextEntry> entries = {
        {OpenClose, "Close Spline"},    {EditCopy, "&Copy"},
        {std::nullopt, nullptr},        {SelectAll, "Select All\tA"},
        {SelectNone, "Select None\tN"}, {std::nullopt, nullptr},
        {FileNew, "&New\tCtrl+N"},      {FileOpen, "&Open...\tCtrl+O"},
        {FileSave, "&Save\tCtrl+S"},
    };
    return entries;
}
