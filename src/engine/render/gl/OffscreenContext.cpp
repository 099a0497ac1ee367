/*
 * Makes an OpenGL ES 3 context current without any surface, setting a window's SDL context aside
 * meanwhile. MakeCurrent stores the window and its context, and Release hands them back. The
 * destructor releases too, so the window gets its context back either way.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <EGL/eglext.h>
#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace engine {

OffscreenContext::OffscreenContext()
    : mDisplay_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    if (eglInitialize(mDisplay_, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
        mContext_ = eglCreateContext(mDisplay_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    }
    if (mContext_ == EGL_NO_CONTEXT || !MakeCurrent()) {
        throw std::runtime_error(
            fmt::format("cannot draw off screen: no OpenGL ES 3 context (EGL error {:#x})", eglGetError()));
    }
}

OffscreenContext::~OffscreenContext() {
    // A context that is still current is only marked here and goes once Release lets it go.
    eglDestroyContext(mDisplay_, mContext_);
    Release();
}

bool OffscreenContext::MakeCurrent() {
    // The window's context is let go through SDL, which would otherwise take it to be current still.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        mWindow_ = window;
        mWindowContext_ = SDL_GL_GetCurrentContext();
        SDL_GL_MakeCurrent(window, nullptr);
    }
    return eglMakeCurrent(mDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext_) == EGL_TRUE;
}

void OffscreenContext::Release() {
    eglMakeCurrent(mDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // The stored pair is emptied as it is used, so a second release leaves SDL alone.
    if (mWindow_) SDL_GL_MakeCurrent(std::exchange(mWindow_, nullptr), std::exchange(mWindowContext_, nullptr));
}

}  // namespace engine
