/*
 * Takes the curve out of the program through modal questions: a path, then for POV and VRML a
 * dialog of options, then the core writer; a cancel at any step returns before the writer is
 * called. POV options travel through the document, because the settings sheet is run on it and the
 * writer reads it afterwards, while VRML options live only in their dialog. Copying uses the same
 * document options and asks nothing. No state is kept here between calls.
 */
#include "gui/export/ExportCommands.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/export/ExportFile.h"
#include "core/export/Identifiers.h"
#include "core/export/PovExport.h"
#include "core/export/PovWriter.h"
#include "core/export/VrmlWriter.h"
#include "core/render/PreviewStyle.h"
#include "gui/export/VrmlExportDlg.h"
#include "gui/preview/GLView.h"
#include "gui/settings/EditSettings.h"
#include "gui/settings/SettingSheet.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <optional>

namespace {

// The writers are reached through these three alone, so that their arguments can change in
// one place.
bool WritePov(const CVorlanEditorDoc& doc, const PreviewSettings& look, const std::string& path,
              Prompt& prompt) {
    return WritePovFile(doc.CurveValue(), doc.curveSettings, doc.povOptions, PreviewStyle(look),
                        path, prompt);
}

bool WriteVrml(const CVorlanEditorDoc& doc, const std::string& path, const VrmlOptions& options,
               Prompt& prompt) {
    // The world's name is derived from the path, so a file name changed in the dialog changes it
    // too.
    return WriteVrmlFile(doc.CurveValue(), path, VrmlNameForFile(path), options, prompt);
}

std::optional<std::string> ClipboardText(const CVorlanEditorDoc& doc, Solid shape, Prompt& prompt) {
    return PovClipboardText(doc.CurveValue(), doc.curveSettings, doc.povOptions, shape, prompt);
}

// A save dialog that starts at the suggested name in the current folder and asks before
// replacing a file.
std::optional<std::string> AskExportPath(QWidget* parent, const QString& title,
                                         const QStringList& filters, const QString& suffix,
                                         const QString& suggested = "untitled") {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // Qt adds this when the typed name has no extension: "vase" with "inc" comes back as
    // "vase.inc".
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggested);
    // An accepted dialog with no file counts as a cancel, since front() needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

} // namespace

void ExportPov(QWidget* parent, CVorlanEditorDoc& doc, CVorlanEditorView& editor, CGLView& preview,
               Prompt& prompt) {
    const auto path = AskExportPath(
        parent, "POV-Ray Export",
        {"POV Include Files (*.inc)", "POV Scene Files (*.pov)", "All Files (*)"}, "inc");
    // Tested before the object name below is changed, so a cancelled or refused path leaves the
    // document's options as they were.
    if (!path || RefuseExportOverDocument(doc.PathName(), *path, prompt))
        return;
    // A name that POV-Ray can declare, kept also when the sheet is cancelled.
    doc.povOptions.objectName = PovIdentifierForFile(*path);
    CSettingSheet sheet(prompt, parent);
    sheet.SetActivePage(SheetPage::Pov);
    if (EditSettings(sheet, doc, editor, preview) != QDialog::Accepted)
        return;
    // The preview's settings are read only now, because EditSettings was given the preview and may
    // have changed its look.
    WritePov(doc, preview.Settings(), *path, prompt);
}

void ExportVrml(QWidget* parent, CVorlanEditorDoc& doc, Prompt& prompt) {
    const auto path =
        AskExportPath(parent, "VRML 2.0 Export", {"VRML Files (*.wrl)", "All Files (*)"}, "wrl");
    if (!path || RefuseExportOverDocument(doc.PathName(), *path, prompt))
        return;
    // The document supplies only the starting value for flipped normals; the choices made here go
    // to the writer and not back to the document.
    CVrmlExportDlg dialog(VrmlOptions::Presets(doc.solidSettings.flipNormals), prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    WriteVrml(doc, *path, dialog.Options(), prompt);
}

void ExportPreviewPicture(QWidget* parent, const CVorlanEditorDoc& doc, CGLView& preview,
                          Prompt& prompt) {
    // Only the last extension is dropped: a title "vase.v2.abc" suggests "vase.v2".
    const QString name = QFileInfo(QString::fromStdString(doc.Title())).completeBaseName();
    const auto path = AskExportPath(parent, "Save Preview Picture",
                                    {"PNG Images (*.png)", "All Files (*)"}, "png", name);
    if (!path)
        return;
    const QImage picture = preview.GrabFramebuffer();
    // The PNG is encoded in memory first, so that a null picture or a failed encoding ends with
    // the warning before anything is written to the path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) {
        prompt.Warn("   Cannot make the preview's picture!");
        return;
    }
    WriteExportBytes(*path,
                     {reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())},
                     prompt);
}

void CopyToClipboard(const CVorlanEditorDoc& doc, Solid shape, Prompt& prompt) {
    // When there is no text, the clipboard keeps what it held.
    if (const auto text = ClipboardText(doc, shape, prompt))
        QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}
