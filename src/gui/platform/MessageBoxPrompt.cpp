/*
 * Shows a prompt as a modal message box and waits for the answer, translating the program's icons
 * and buttons to Qt's and the pressed button back. The OpenGL context that was current before the
 * box ran is made current again afterwards, so a caller can ask in the middle of OpenGL work.
 */
#include "gui/platform/MessageBoxPrompt.h"

#include <QMessageBox>
#include <QOpenGLContext>

namespace {

// The preview's builders report a memory failure from inside their OpenGL work: painting the
// box may make another context current, and the builders' remaining calls must still reach
// the preview's.
class KeepCurrentGlContext {
public:
    // Both pointers are borrowed, so the context and its surface must still exist when the
    // destructor runs. With no context current both are null and nothing is restored.
    KeepCurrentGlContext()
        : m_context(QOpenGLContext::currentContext()),
          m_surface(m_context != nullptr ? m_context->surface() : nullptr) {}
    ~KeepCurrentGlContext() {
        if (m_context != nullptr && QOpenGLContext::currentContext() != m_context)
            m_context->makeCurrent(m_surface);
    }
    KeepCurrentGlContext(const KeepCurrentGlContext&) = delete;
    KeepCurrentGlContext& operator=(const KeepCurrentGlContext&) = delete;

private:
    QOpenGLContext* m_context;
    QSurface* m_surface;
};

} // namespace

PromptAnswer MessageBoxPrompt::Show(std::string_view text, PromptIcon icon, PromptButtons buttons) {
    QMessageBox box(m_parent);
    box.setWindowTitle("VorlanEditor");
    // A string_view need not end in a zero, so its length is passed along.
    box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    switch (icon) {
    case PromptIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case PromptIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case PromptIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case PromptIcon::None:
        break;
    }
    switch (buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Enter answers Yes here; for the other button sets Qt picks the default.
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // The lambda bounds the life of `keep`: the context is restored as soon as exec returns,
    // before the answer is worked out.
    const int pressed = [&box] {
        const KeepCurrentGlContext keep;
        return box.exec();
    }();
    switch (pressed) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        // Closing the box with Escape or its close button.
        return buttons == PromptButtons::YesNoCancel ? PromptAnswer::Cancel : PromptAnswer::Ok;
    }
}
