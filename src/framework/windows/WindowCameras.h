#pragma once

#include <string>
#include <string_view>

#include "framework/Prelude.h"

namespace engine {
class Camera;
}

/// The part of UI_Manager that knows the scene's cameras by name, and which of them draws windows.
class WindowCameras {
public:
    /// Files every enabled camera under its node's name.
    void RefreshRegisterCamera();
    bool IsCameraRegister(Handle<Camera> camera) const;
    bool IsCameraRegister(std::string_view name) const { return static_cast<bool>(GetRegisterCamera(name)); }
    Handle<Camera> GetRegisterCamera(std::string_view name) const;
    /// The registered camera that is tagged "MainCamera", or else the scene's first.
    Handle<Camera> GetDefaultRegisterCamera() const;

    /// The main camera while none is set.
    Handle<Camera> GetUIDefaultCamera() const;
    void SetUIDefaultCamera(Handle<Camera> camera) { mUI_DefaultCamera_ = camera; }
    void ResetDefaultCamera() { mUI_DefaultCamera_ = nullptr; }

protected:
    Handle<Camera> mUI_DefaultCamera_;

private:
    OrderedMap<std::string, Handle<Camera>> cameraRegisterDic_;
};
