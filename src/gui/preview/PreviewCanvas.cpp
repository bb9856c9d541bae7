#include "gui/preview/PreviewCanvas.h"

#include "gui/preview/GLView.h"

CPreviewCanvas::CPreviewCanvas(CGLView& pane) : QOpenGLWidget(&pane), m_pane(pane) {
    // Mouse and keys go to the pane, which also sets the cursor this surface shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void CPreviewCanvas::initializeGL() {
    m_pane.InitializeGl();
}

void CPreviewCanvas::resizeGL(int width, int height) {
    m_pane.ResizeGl(width, height);
}

void CPreviewCanvas::paintGL() {
    m_pane.OnDraw();
}
