#include "gui/settings/SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

SpinEdit::SpinEdit(std::optional<SpinRange> spin, QWidget* parent)
    : QAbstractSpinBox(parent), m_spin(spin) {
    setButtonSymbols(m_spin ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    if (m_spin)
        m_position = m_spin->min;
}

void SpinEdit::SetText(const QString& text) {
    lineEdit()->setText(text);
}

void SpinEdit::SetMaxLength(int length) {
    lineEdit()->setMaxLength(length);
}

void SpinEdit::SelectText() {
    lineEdit()->selectAll();
}

// Any text is kept as typed; the page decides what it accepts.
QValidator::State SpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

// Qt sizes a spin box by texts it does not have here; room for a height such as "0.001" or a
// number up to 10000, whatever the font.
QSize SpinEdit::sizeHint() const {
    QSize hint = QAbstractSpinBox::sizeHint();
    hint.rwidth() += fontMetrics().horizontalAdvance(QStringLiteral("0.0001"));
    return hint;
}

QSize SpinEdit::minimumSizeHint() const {
    return sizeHint();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    return m_spin ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

void SpinEdit::stepBy(int steps) {
    if (!m_spin)
        return;
    const bool heldASecond = m_held.isValid() && m_held.elapsed() >= kAccelerationDelayMs;
    const int start = SpinStart(text().toStdString(), m_position, *m_spin);
    m_position = SpinStepped(start, steps, heldASecond, *m_spin);
    // A whole number without thousands separators, which the page reads back as it is.
    lineEdit()->setText(QString::number(m_position));
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !event->isAutoRepeat())
        m_held.start();
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        m_held.invalidate();
    QAbstractSpinBox::keyReleaseEvent(event);
}

void SpinEdit::mousePressEvent(QMouseEvent* event) {
    m_held.start();
    QAbstractSpinBox::mousePressEvent(event);
}

void SpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    m_held.invalidate();
    QAbstractSpinBox::mouseReleaseEvent(event);
}
