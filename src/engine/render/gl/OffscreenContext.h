#pragma once

#include <EGL/egl.h>

namespace engine {

/// An OpenGL ES 3 context that needs no display. It is current from its making.
class OffscreenContext {
public:
    /// Throws std::runtime_error when the machine has no driver for one.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    ~OffscreenContext();

    void MakeCurrent() const;

private:
    EGLDisplay mDisplay_;
    EGLContext mContext_ = EGL_NO_CONTEXT;
};

}  // namespace engine
