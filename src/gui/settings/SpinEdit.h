// An edit box with an optional spin at its right edge. The box holds any text, so that the
// page can refuse what is no number with its own message; the spin steps the whole number it
// finds there within its own range, which may be wider than the range the page accepts.
#pragma once

#include "core/sheet/SheetRules.h"

#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <optional>

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(std::optional<SpinRange> spin, QWidget* parent = nullptr);

    void SetText(const QString& text);
    void SetMaxLength(int length);
    // Selects the whole text, as a refused box shows it.
    void SelectText();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<SpinRange> m_spin;
    int m_position = 0;
    // Since when an arrow has been held, for the acceleration.
    QElapsedTimer m_held;
};
