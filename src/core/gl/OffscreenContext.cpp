/*
 * Loads the renderer's library, looks up its calls by name and makes a context that draws into a
 * byte buffer owned by the object. The constructor stops at the first step that fails and leaves
 * the reason in m_problem, so an empty text means that the context is current and the table
 * complete. RgbPixels then turns the buffer into top-down RGB rows.
 */
#include "core/gl/OffscreenContext.h"

#include <GL/osmesa.h>
#include <cstring>
#include <dlfcn.h>

namespace {

// Loaded once and kept for the program's life: the renderer starts threads and a code
// generator of its own, which are not worth unloading from under a process about to end.
void* Renderer(std::string& problem) {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of drawing; RTLD_LOCAL
    // keeps the library's gl names from serving other libraries' lookups.
    static void* const library = dlopen(VORLAN_OSMESA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // Read straight after dlopen, since a later dl call may replace the message. Both statics are
    // set once, so a failed load is not tried again and later callers get the same reason.
    static const std::string failure = library == nullptr ? dlerror() : "";
    problem = failure;
    return library;
}

template <typename Function> Function Entry(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

OffscreenContext::OffscreenContext(int width, int height) : m_width(width), m_height(height) {
    std::string reason;
    void* library = Renderer(reason);
    if (library == nullptr) {
        m_problem = "cannot load Mesa's off-screen renderer: " + reason;
        return;
    }
    const auto create = Entry<decltype(&OSMesaCreateContextExt)>(library, "OSMesaCreateContextExt");
    const auto makeCurrent = Entry<decltype(&OSMesaMakeCurrent)>(library, "OSMesaMakeCurrent");
    m_destroy = Entry<decltype(m_destroy)>(library, "OSMesaDestroyContext");
    if (create == nullptr || makeCurrent == nullptr || m_destroy == nullptr || !LoadGl(library)) {
        m_problem = std::string(VORLAN_OSMESA_LIBRARY) + " lacks the off-screen renderer's calls";
        return;
    }
    m_context = create(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (m_context == nullptr) {
        m_problem = "Mesa's off-screen renderer made no context";
        return;
    }
    // Sized before the context is made current because the renderer draws straight into this
    // memory; resizing it later would leave the renderer with a stale pointer. Four bytes a pixel:
    // 200 by 100 takes 80000.
    m_rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (makeCurrent(m_context, m_rgba.data(), GL_UNSIGNED_BYTE, width, height) != GL_TRUE)
        m_problem = "Mesa's off-screen renderer cannot draw " + std::to_string(width) + " by " +
                    std::to_string(height) + " pixels";
}

OffscreenContext::~OffscreenContext() {
    // The destructor's body runs before the members go, so the context is destroyed while its
    // pixel buffer still exists.
    if (m_context != nullptr)
        m_destroy(m_context);
}

bool OffscreenContext::LoadGl(void* library) {
    bool complete = true;
#define VORLAN_GL_LOADED(name, type)                                                               \
    m_gl.name = Entry<type>(library, "gl" #name);                                                  \
    complete = complete && m_gl.name != nullptr;
    VORLAN_GL_FUNCTIONS(VORLAN_GL_LOADED)
#undef VORLAN_GL_LOADED
    return complete;
}

std::vector<unsigned char> OffscreenContext::RgbPixels() const {
    // The renderer keeps the bottom row first, as OpenGL counts rows.
    const auto width = static_cast<std::size_t>(m_width);
    std::vector<unsigned char> rgb(width * static_cast<std::size_t>(m_height) * 3);
    unsigned char* out = rgb.data();
    for (int y = m_height - 1; y >= 0; --y) {
        const unsigned char* in = m_rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (std::size_t x = 0; x < width; ++x, in += 4, out += 3)
            std::memcpy(out, in, 3);
    }
    return rgb;
}
