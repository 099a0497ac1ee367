#include "engine/render/gl/OffscreenContext.h"

#include <EGL/eglext.h>
#include <fmt/format.h>

#include <stdexcept>

namespace engine {

OffscreenContext::OffscreenContext()
    : mDisplay_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    if (eglInitialize(mDisplay_, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
        mContext_ = eglCreateContext(mDisplay_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    }
    if (mContext_ == EGL_NO_CONTEXT) {
        throw std::runtime_error(
            fmt::format("cannot draw off screen: no OpenGL ES 3 context (EGL error {:#x})", eglGetError()));
    }
    MakeCurrent();
}

OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(mDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(mDisplay_, mContext_);
}

void OffscreenContext::MakeCurrent() const {
    eglMakeCurrent(mDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext_);
}

}  // namespace engine
