// The Open and Save As file dialogs for documents ("Vorlan Files (*.vor)", extension ".vor").
// The tests replace them with scripted names.
#pragma once

#include <QString>
#include <optional>

class QWidget;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> OpenDocumentName(QWidget* parent);
    virtual std::optional<QString> SaveDocumentName(QWidget* parent, const QString& suggested);
};
