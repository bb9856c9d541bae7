// The program's message boxes: answers, and the OpenGL context a box finds current.
#include "gui/platform/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Presses `button` of the next message box once it is on the screen, after running `meanwhile`.
void AnswerNextBox(QMessageBox::StandardButton button, std::function<void()> meanwhile = {}) {
    QTimer::singleShot(50, [button, meanwhile] {
        if (meanwhile)
            meanwhile();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                box->button(button)->click();
    });
}

TEST(MessageBoxPrompt, AnswersWithTheButtonPressed) {
    MessageBoxPrompt prompt;
    AnswerNextBox(QMessageBox::No);
    EXPECT_EQ(
        prompt.Show("Save changes to a?", PromptIcon::Exclamation, PromptButtons::YesNoCancel),
        PromptAnswer::No);
    AnswerNextBox(QMessageBox::Ok);
    EXPECT_EQ(prompt.Show("plain", PromptIcon::None, PromptButtons::Ok), PromptAnswer::Ok);
}

TEST(MessageBoxPrompt, LeavesTheCurrentGlContextCurrent) {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext ours;
    QOpenGLContext other;
    ASSERT_TRUE(ours.create() && other.create() && ours.makeCurrent(&surface))
        << "the test display has OpenGL (Mesa under Xvfb)";
    MessageBoxPrompt prompt;
    // Painting may switch contexts while the box is up; the builders' context must be back.
    AnswerNextBox(QMessageBox::Ok, [&] { other.makeCurrent(&surface); });
    prompt.Show("   Insufficient Memory for Preview!", PromptIcon::Exclamation, PromptButtons::Ok);
    EXPECT_EQ(QOpenGLContext::currentContext(), &ours);
    ours.doneCurrent();
}

} // namespace
