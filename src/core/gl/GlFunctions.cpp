// The buffer functions are taken by address from the library, which declares them only on
// request.
#define GL_GLEXT_PROTOTYPES 1
#include "core/gl/GlFunctions.h"

const GlFunctions& LinkedGl() {
    static const GlFunctions functions{
#define VORLAN_GL_LINKED(name, type) .name = &gl##name,
        VORLAN_GL_FUNCTIONS(VORLAN_GL_LINKED)
#undef VORLAN_GL_LINKED
    };
    return functions;
}
