// The import's question when a POV-Ray text holds several objects: which one, by its name.
#pragma once

#include <QDialog>
#include <QStringList>

class QTreeWidget;

class ObjectChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // Each object by its name, and what it is beside it.
    ObjectChoiceDialog(const QString& source, const QStringList& names,
                       const QStringList& descriptions, QWidget* parent);
    QString Chosen() const;

private:
    QTreeWidget* m_list;
};
