// File > Import... and Edit > Paste: a curve from a POV-Ray text or a list of points in place
// of the document's, as one undo step, read with the document's mapping and factor.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CVorlanEditorDoc;
struct ImportFormat;
class Prompt;
class QMainWindow;
class QWidget;

// The questions an import asks, which the tests answer.
class ImportDialogs {
public:
    virtual ~ImportDialogs() = default;
    virtual std::optional<QString> FileName(QWidget* parent);
    // The object to read of several; nothing when the user cancels.
    virtual std::optional<QString> ChooseObject(QWidget* parent, const QString& source,
                                                const QStringList& names,
                                                const QStringList& descriptions);
};

class ImportCommands : public QObject {
    Q_OBJECT
public:
    // The window's own, made at the first use.
    static ImportCommands& Of(QMainWindow& window, CVorlanEditorDoc& document, Prompt& prompt);

    void SetDialogs(std::unique_ptr<ImportDialogs> dialogs) { m_dialogs = std::move(dialogs); }

    // Each returns whether the curve was replaced; a refusal is shown.
    bool ImportFile();
    bool Paste();

    // Whether the clipboard holds a POV-Ray text with an object in it.
    static bool ClipboardHoldsCurve();

private:
    ImportCommands(QMainWindow& window, CVorlanEditorDoc& document, Prompt& prompt);
    bool ImportText(const std::string& text, const QString& source, const ImportFormat& format);

    QMainWindow& m_window;
    CVorlanEditorDoc& m_document;
    Prompt& m_prompt;
    std::unique_ptr<ImportDialogs> m_dialogs;
};
