#pragma once

#include <EGL/egl.h>

struct SDL_Window;

namespace engine {

/// An OpenGL ES 3 context that needs no display. It is current from its making until it is released or destroyed.
/// A thread has one current context whatever made it, so a window's context is let go meanwhile and then made current
/// again.
class OffscreenContext {
public:
    /// Throws std::runtime_error when the machine has no driver for one.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    ~OffscreenContext();

    /// False if it could not be made current.
    [[nodiscard]] bool MakeCurrent();
    void Release();

private:
    EGLDisplay mDisplay_;
    EGLContext mContext_ = EGL_NO_CONTEXT;
    /// The window whose context was current before, and that context.
    SDL_Window* mWindow_ = nullptr;
    void* mWindowContext_ = nullptr;
};

}  // namespace engine
