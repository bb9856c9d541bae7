// The small dialog a double click on a node opens: its x and y to type, checked by the rule
// the Nodes panel applies before the dialog closes.
#pragma once

#include "core/model/Point.h"

#include <QDialog>

class Prompt;
class QLineEdit;

class NodeCoordinatesDialog : public QDialog {
    Q_OBJECT
public:
    // `number` counts from 1 in chain order, of `count` nodes.
    NodeCoordinatesDialog(Point position, int number, int count, Prompt& prompt, QWidget* parent);

    // The typed position, once accepted.
    Point Position() const { return m_position; }
    QLineEdit* XBox() const { return m_x; }
    QLineEdit* YBox() const { return m_y; }

    void accept() override;

private:
    Prompt& m_prompt;
    QLineEdit* m_x;
    QLineEdit* m_y;
    Point m_position;
};
