#pragma once

#include <string>
#include <string_view>

#include "framework/windows/UI_Manager.h"

/// What can be done to any window.
class IWindow {
public:
    virtual Handle<Node> Transform() const = 0;
    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close(bool destroy = true) = 0;
    virtual void ClearUIComponents() = 0;

protected:
    ~IWindow() = default;
};

/// The base of every window. Init runs once, when the window starts: after whoever opened it has set its fields, and
/// before its first frame. From then until its destruction the window shields what lies beneath it from input.
/// docs/windows.md shows a whole one.
class UI_WindowBase : public Component, public IWindow {
public:
    /// Hears "Close" when a window starts and "Open" when it is destroyed.
    static constexpr std::string_view kShieldGroup = "ShieldAllInput";

    Handle<Node> Transform() const final { return GetNode(); }
    void Show() final;
    void Hide() final;
    /// The window is always destroyed, at the end of the frame. Closing one that is gone does nothing.
    void Close(bool destroy = true) final;
    /// Views need no clearing: they are handles.
    void ClearUIComponents() override {}

    /// Fires when the window is destroyed, unless the game is quitting.
    Event<> OnDestroyCallBack;
    /// False for a window that leaves the input beneath it alone.
    bool InputControlTag = true;

protected:
    /// Listens to a refresh event for as long as the window lives.
    void Listen(std::string_view group, RefreshListener listener) {
        UI_Manager::Listen(this, group, std::move(listener));
    }
    /// The same with a method, which takes the event's text or nothing.
    template <class Window, class... Text>
    void Listen(std::string_view group, void (Window::*method)(Text...)) {
        Listen(group, [window = static_cast<Window*>(this), method](Text... text) { (window->*method)(text...); });
    }

    virtual void OnStarted();
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnClose() {}
    /// The destruction hook. The base's steps run after an override, unless it has called them itself.
    virtual void OnDisposed();

private:
    void OnStart() final { OnStarted(); }
    void OnDestroy() final;

    bool mShielding_ = false;
    bool mDisposed_ = false;
};
