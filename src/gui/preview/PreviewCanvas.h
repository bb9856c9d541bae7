// The OpenGL surface inside the preview pane. It only hands Qt's GL entry points to the
// pane; the pane creates it only once it knows that OpenGL works, because a window holding
// an OpenGL widget on a display without OpenGL cannot even be shown.
#pragma once

#include <QOpenGLWidget>

class CGLView;

class PreviewCanvas : public QOpenGLWidget {
public:
    explicit PreviewCanvas(CGLView& pane);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    CGLView& m_pane;
};
