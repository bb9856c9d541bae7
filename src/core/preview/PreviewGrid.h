// The grid plane: a display list of 13 by 13 lines over -1.2 ... 1.2 in the plane z = 0 of
// the solid's coordinates, so it turns with the solid.
#pragma once

#include <GL/gl.h>

class GlSink;

// Compiles the grid into `grid`, allocating the handle first when it is 0.
void BuildGridList(GlSink& sink, GLuint& grid);
