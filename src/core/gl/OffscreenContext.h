// OpenGL without a window or a display: a context of Mesa's off-screen renderer, drawing into
// memory. The renderer (with the code generator it brings) is loaded only when a context is
// made, so that a program which never draws does not pay for loading it.
#pragma once

#include "core/gl/GlFunctions.h"

#include <string>
#include <vector>

struct osmesa_context;

class OffscreenContext {
public:
    // A width by height RGBA context with a depth buffer, current on this thread; where none
    // can be had, Problem() says why.
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    const std::string& Problem() const { return m_problem; }
    // The renderer's entry points; only while Problem() is empty.
    const GlFunctions& Gl() const { return m_gl; }
    // What has been drawn, once finished: rows from the top, red, green and blue per pixel.
    std::vector<unsigned char> RgbPixels() const;

private:
    // Fills the table from the renderer's library; false when an entry is missing.
    bool LoadGl(void* library);

    int m_width;
    int m_height;
    std::vector<unsigned char> m_rgba;
    GlFunctions m_gl;
    osmesa_context* m_context = nullptr;
    void (*m_destroy)(osmesa_context* context) = nullptr;
    std::string m_problem;
};
