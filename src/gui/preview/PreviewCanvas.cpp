#include "gui/preview/PreviewCanvas.h"

#include "gui/preview/GLView.h"

PreviewCanvas::PreviewCanvas(CGLView& pane) : QOpenGLWidget(&pane), m_pane(pane) {
    // Mouse and keys go to the pane, which also sets the cursor this surface shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PreviewCanvas::initializeGL() {
    m_pane.InitializeGl();
}

void PreviewCanvas::resizeGL(int width, int height) {
    m_pane.ResizeGl(width, height);
}

void PreviewCanvas::paintGL() {
    m_pane.OnDraw();
}
