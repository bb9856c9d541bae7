// Answers the modal windows that a command opens: the test says what to do with the next one
// of a type, and a window that never comes fails the test instead of leaving it waiting.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

template <class Window> void WhenModal(std::function<void(Window*)> answer) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, answer] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(window);
            return;
        }
        if (clock->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected modal window never showed";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
        }
    });
    timer->start(20);
}
