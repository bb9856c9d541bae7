// A preview pane in a top-level window of its own, over a document with an in-memory
// profile and a scripted prompt, with helpers to feed it mouse and keys and read its pixels.
#pragma once

#include "ScriptedPrompt.h"
#include "core/doc/DocumentViews.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Point.h"
#include "core/platform/MemoryProfile.h"
#include "gui/preview/GLView.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

// The document's view hooks, routed to the one pane as the main window routes them.
class PaneViews : public DocumentViews {
public:
    CGLView* view = nullptr;
    void RedrawPreview() override { view->Redraw(); }
    void UpdateAllViews() override { view->OnUpdate(); }
    void ResetPreviewSolid() override { view->SetSolidChoice(PreviewSolid::Lathe); }
    void ForgetPreviewLists() override { view->ForgetLists(); }
};

struct PreviewHarness {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CVorlanEditorDoc> doc;
    PaneViews views;
    std::unique_ptr<QMainWindow> window;
    CGLView* view = nullptr;

    explicit PreviewHarness(int width = 400, int height = 400,
                            const std::function<void(MemoryProfile&)>& prepare = {}) {
        if (prepare)
            prepare(profile);
        doc = std::make_unique<CVorlanEditorDoc>(profile, prompt);
        window = std::make_unique<QMainWindow>();
        view = new CGLView(*doc, profile, prompt, window.get());
        views.view = view;
        doc->SetViews(&views);
        window->setCentralWidget(view);
        window->resize(width, height);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        doc->OnNewDocument();
        view->OnUpdate();
        view->setFocus();
    }

    ~PreviewHarness() {
        doc->SetViews(nullptr);
        window.reset();
    }

    void Open(const std::string& path) {
        doc->OnOpenDocument(path);
        doc->UpdateAllViews();
    }

    void Lay(std::initializer_list<Point> points, bool closed = false) {
        for (const Point& point : points)
            doc->AddNode(point);
        if (closed)
            doc->ToggleOpenClose();
    }

    QImage Grab() const { return view->GrabFramebuffer(); }

    // Keys and mouse go in through the window, as the window system delivers them: keys to
    // the focus widget, the mouse to the widget under it.
    void Key(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(view->window()->windowHandle(), key);
    }

    // `held` is every button down after the press; by default only the pressed one.
    void Press(Qt::MouseButton button, QPoint at, Qt::MouseButtons held = {}) {
        Send(QEvent::MouseButtonPress, button, held == Qt::NoButton ? button : held, at);
    }
    void Release(Qt::MouseButton button, QPoint at) {
        Send(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
    void MoveTo(Qt::MouseButtons held, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        Send(QEvent::MouseMove, Qt::NoButton, held, at, modifiers);
    }
    // A whole drag with one button, in `steps` equal moves.
    void Drag(Qt::MouseButton button, QPoint from, QPoint to, int steps = 4) {
        Press(button, from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(button, from + (to - from) * i / steps);
        Release(button, to);
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
              Qt::KeyboardModifiers modifiers = {}) {
        QWidget* top = view->window();
        const QPointF inWindow(view->mapTo(top, at));
        QMouseEvent event(type, inWindow, inWindow, QPointF(view->mapToGlobal(at)), button, held,
                          modifiers);
        QApplication::sendEvent(top->windowHandle(), &event);
    }
};

// Pixels counted by a test on their colour.
inline int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += test(rgb.pixel(x, y)) ? 1 : 0;
    return count;
}

inline bool IsColour(QRgb pixel, int red, int green, int blue, int tolerance = 2) {
    return std::abs(qRed(pixel) - red) <= tolerance &&
           std::abs(qGreen(pixel) - green) <= tolerance &&
           std::abs(qBlue(pixel) - blue) <= tolerance;
}
