#include "core/preview/PreviewGrid.h"

#include "core/preview/GlSink.h"

void BuildGridList(GlSink& sink, GLuint& grid) {
    constexpr float kExtent = 1.2f;
    constexpr float kSpacing = 0.2f;
    if (grid == 0)
        grid = sink.GenLists(1);
    sink.NewList(grid, GL_COMPILE);
    sink.Begin(GL_LINES);
    // The single-precision sum is what decides the last line; it stays below 1.2f.
    for (float a = -kExtent; a <= kExtent; a += kSpacing) {
        sink.Vertex3f(a, -kExtent, 0.0f);
        sink.Vertex3f(a, kExtent, 0.0f);
        sink.Vertex3f(-kExtent, a, 0.0f);
        sink.Vertex3f(kExtent, a, 0.0f);
    }
    sink.End();
    sink.EndList();
}
