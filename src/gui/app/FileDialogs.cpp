/*
 * Both dialogs set their own mode and then share Run, which adds the filters and the suffix, shows
 * the dialog and waits for the answer.
 */
#include "gui/app/FileDialogs.h"

#include <QFileDialog>

namespace {

const QString kFilters = QStringLiteral("Vorlan Files (*.vor);;All Files (*)");

std::optional<QString> Run(QFileDialog& dialog) {
    dialog.setNameFilter(kFilters);
    dialog.setDefaultSuffix("vor");
    // Cancelling and accepting without a file both give no name; the default suffix is added to a
    // name typed without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> FileDialogs::OpenDocumentName(QWidget* parent) {
    QFileDialog dialog(parent, "Open");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

std::optional<QString> FileDialogs::SaveDocumentName(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, "Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggested);
    return Run(dialog);
}
