/*
 * Brings a curve from a file or the clipboard into the document. ImportFile and Paste differ in
 * where the text comes from and how its format is chosen; both end in ImportText, which asks for
 * an object if there are several, parses the text and replaces the curve. ReplaceCurve is the last
 * step, so a cancelled question or a failed read leaves the document as it was. Questions go
 * through m_dialogs and refusals through m_prompt.
 */
#include "gui/import/ImportCommands.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/import/CurveImport.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Prompt.h"
#include "gui/import/ObjectChoiceDialog.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>

namespace {

// No curve anyone measured or exported comes near this.
constexpr std::uint64_t kMostImportBytes = 64u << 20;

// Builds the file dialog's filter string from the known formats. With extensions pov and txt it
// reads "Curves (*.pov *.txt);;... (*.pov);;... (*.txt)", each single filter led by its format's
// description.
QString Filters() {
    QStringList patterns;
    QStringList filters;
    for (const ImportFormat& format : ImportFormats()) {
        const QString pattern =
            "*." + QString::fromUtf8(format.extension.data(),
                                     static_cast<qsizetype>(format.extension.size()));
        patterns << pattern;
        filters << QString::fromUtf8(format.description.data(),
                                     static_cast<qsizetype>(format.description.size())) +
                       " (" + pattern + ")";
    }
    // Put in front once all patterns are collected, so that the filter matching every format is
    // the first offered.
    filters.prepend("Curves (" + patterns.join(' ') + ")");
    return filters.join(";;");
}

// Leaves the object's name at its default; ImportText sets it only after the user has chosen among
// several.
ImportOptions OptionsOf(const CVorlanEditorDoc& doc) {
    ImportOptions options;
    options.mapping = doc.povOptions.mapping;
    options.proportionalFactor = doc.povOptions.proportionalFactor;
    return options;
}

} // namespace

std::optional<QString> ImportDialogs::FileName(QWidget* parent) {
    const QString name = QFileDialog::getOpenFileName(parent, "Import", {}, Filters());
    // Qt returns an empty name when the user cancels.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> ImportDialogs::ChooseObject(QWidget* parent, const QString& source,
                                                   const QStringList& names,
                                                   const QStringList& descriptions) {
    ObjectChoiceDialog dialog(source, names, descriptions, parent);
    // An accepted dialog without a current row counts as a cancel, so the caller never gets an
    // empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty())
        return std::nullopt;
    return dialog.Chosen();
}

// The window becomes the QObject parent: it deletes this object, and Of finds the object among its
// children. The document and the prompt are held by reference and must outlive it.
ImportCommands::ImportCommands(QMainWindow& window, CVorlanEditorDoc& document, Prompt& prompt)
    : QObject(&window), m_window(window), m_document(document), m_prompt(prompt),
      m_dialogs(std::make_unique<ImportDialogs>()) {}

ImportCommands& ImportCommands::Of(QMainWindow& window, CVorlanEditorDoc& document,
                                   Prompt& prompt) {
    // The empty name matches any child of this type. The document and prompt passed in count only
    // when the object is made; later calls get the existing one with the references it already
    // holds.
    auto* commands = window.findChild<ImportCommands*>(QString(), Qt::FindDirectChildrenOnly);
    if (commands == nullptr)
        commands = new ImportCommands(window, document, prompt);
    return *commands;
}

bool ImportCommands::ImportFile() {
    const std::optional<QString> name = m_dialogs->FileName(&m_window);
    if (!name)
        return false;
    const std::string path = name->toStdString();
    const ImportFormat* format = ImportFormatFor(path);
    if (format == nullptr) {
        m_prompt.Warn("Import reads POV-Ray scenes and include files (.pov, .inc) and lists of "
                      "points (.txt).");
        return false;
    }
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(path, error, kMostImportBytes);
    if (!text) {
        m_prompt.Warn("Cannot read " + QuotedFileName(path) + ": " + error);
        return false;
    }
    // Messages and the choice dialog show the file's name without its directories.
    return ImportText(*text, QFileInfo(*name).fileName(), *format);
}

// The file name "clipboard.pov" only selects the format by its extension; no such file is read.
// The format is dereferenced unchecked, so .pov must stay among the known formats.
bool ImportCommands::Paste() {
    // The clipboard holds POV-Ray text, as Copy puts it there.
    return ImportText(QGuiApplication::clipboard()->text().toStdString(), "The clipboard",
                      *ImportFormatFor("clipboard.pov"));
}

bool ImportCommands::ClipboardHoldsCurve() {
    // Asked at every refresh of the commands, after every edit: the text is read again only
    // when it has changed.
    static QString read;
    // Agrees with the empty text that `read` starts with: an empty clipboard answers false without
    // being parsed.
    static bool holds = false;
    const QString text = QGuiApplication::clipboard()->text();
    if (text != read) {
        // Stored whether or not the parse succeeds, so that a text that fails is not parsed again
        // at each refresh.
        read = text;
        const Imported<std::vector<PovBlock>> blocks = ReadPovBlocks(text.toStdString());
        holds = blocks && !blocks.value->empty();
    }
    return holds;
}

bool ImportCommands::ImportText(const std::string& text, const QString& source,
                                const ImportFormat& format) {
    ImportOptions options = OptionsOf(m_document);
    if (format.objects != nullptr) {
        const auto objects = format.objects(text);
        // A failed listing is not reported here, and neither is an empty one: the read below then
        // runs without a chosen name and supplies the error, if any. A single object needs no
        // question.
        if (objects && objects.value->size() > 1) {
            QStringList names;
            QStringList descriptions;
            for (const ImportObject& object : *objects.value) {
                names << QString::fromStdString(object.name);
                descriptions << QString::fromStdString(object.description);
            }
            const std::optional<QString> chosen =
                m_dialogs->ChooseObject(&m_window, source, names, descriptions);
            // A cancel is no refusal, so it ends without a message.
            if (!chosen)
                return false;
            options.name = chosen->toStdString();
        }
    }
    const Imported<Curve> curve = format.read(text, options);
    if (!curve) {
        m_prompt.Warn(source.toStdString() + ": " + curve.error.Text());
        return false;
    }
    m_document.ReplaceCurve(*curve.value);
    return true;
}
