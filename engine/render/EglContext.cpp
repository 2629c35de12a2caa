/*
 * Brings up OpenGL through EGL with no window surface, one step at a time: display,
 * initialisation, API choice, context, then making it current. A step that fails after
 * initialisation terminates the display again, since no object exists yet whose destructor could
 * do it. Once every step has succeeded, the display and context pass into an EglContext, which
 * releases them in reverse order when destroyed. MakeCurrent repeats only the last step, and
 * Describe uses the renderer name read during creation.
 */
#include "engine/render/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "engine/render/detail/DriverThreads.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The leak checker runs after the driver has been unloaded at exit, and could then name neither
// the driver nor its functions in what it reports: keep Mesa's driver libraries loaded, so that
// the suppression file can match them by name.
void KeepDriverLoaded() {
    // Each line of this file describes one mapped region, and a file-backed region ends in an
    // absolute path, so the first '/' marks where the path starts. Regions without one are
    // skipped.
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return;
    char line[1024];
    while (std::fgets(line, sizeof line, maps)) {
        const char* path = std::strchr(line, '/');
        if (!path) continue;
        std::string file(path);
        while (!file.empty() && (file.back() == '\n' || file.back() == ' ')) file.pop_back();
        if (file.find("_dri.so") == std::string::npos &&
            file.find("libgallium") == std::string::npos &&
            file.find("libEGL_mesa") == std::string::npos &&
            file.find("libglapi") == std::string::npos && file.find("libLLVM") == std::string::npos)
            continue;
        // RTLD_NOLOAD loads nothing new and only finds a library already in the process;
        // RTLD_NODELETE then pins it until exit. A library has several mapped regions and so comes
        // up several times, which merely repeats the same request.
        dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    std::fclose(maps);
}
#endif

std::string EglError(const char* what) {
    char line[96];
    std::snprintf(line, sizeof line, "%s failed (EGL error 0x%04x)", what,
                  static_cast<unsigned>(eglGetError()));
    return line;
}

}  // namespace

Result<std::unique_ptr<EglContext>> EglContext::Create() {
    detail::KeepDriverInCallingThread();
    // Extension entry points need not be exported by the EGL library, so this one is looked up by
    // name at run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return Fail("EGL has no platform displays (eglGetPlatformDisplayEXT is missing)");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return Fail("EGL has no surfaceless display (Mesa's EGL is missing)");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return Fail(EglError("eglInitialize"));
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        return Fail(EglError("eglBindAPI(OpenGL)"));
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No EGL config is named because the context never gets an EGL surface whose pixel format
    // would have to match.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return Fail(EglError("eglCreateContext(OpenGL 3.3 core)"));
    }
    // Both surfaces are EGL_NO_SURFACE, so there is no default framebuffer to draw into.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return Fail(EglError("eglMakeCurrent"));
    }
#if defined(__SANITIZE_ADDRESS__)
    // The context is current by now, so the driver libraries it needed are already among the
    // mapped files.
    KeepDriverLoaded();
#endif
    // From here the object owns the display and the context. The constructor is private, which is
    // why this is a plain new and not std::make_unique.
    std::unique_ptr<EglContext> result(new EglContext());
    result->m_display = display;
    result->m_context = context;
    // glGetString needs a current context and may return null, which std::string must not be
    // given.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    result->m_renderer = renderer ? renderer : "unknown renderer";
    return result;
}

EglContext::~EglContext() {
    if (!m_display) return;
    // The context is released first because EGL puts off destroying a context for as long as it is
    // current.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context) eglDestroyContext(m_display, m_context);
    eglTerminate(m_display);
}

bool EglContext::MakeCurrent() {
    // Binds the context to the calling thread. A context can be current in one thread at a time,
    // so this fails while another thread holds it.
    return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) == EGL_TRUE;
}

std::string EglContext::Describe() const {
    return "headless (EGL, " + m_renderer + ")";
}

}  // namespace engine
