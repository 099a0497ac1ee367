/*
 * Keeps a map from node names to cameras and picks a fallback when no name is given. The map is a
 * snapshot: a camera enabled later is unknown until RefreshRegisterCamera runs again.
 */
#include "framework/windows/WindowCameras.h"

#include <algorithm>
#include <ranges>

#include "engine/render/Camera.h"

void WindowCameras::RefreshRegisterCamera() {
    cameraRegisterDic_.clear();
    for (const Handle<Camera>& camera : Camera::All()) {
        const std::string& name = camera->GetNode().Name();
        // The first camera of a name stays; a later namesake is only logged.
        if (!cameraRegisterDic_.try_emplace(name, camera).second) {
            Log::Error("当前场景中存在同名Camera {0},UI管理器中Camera注册异常", name);
        }
    }
}

bool WindowCameras::IsCameraRegister(Handle<Camera> camera) const {
    return camera && std::ranges::count(cameraRegisterDic_ | std::views::values, camera) > 0;
}

Handle<Camera> WindowCameras::GetRegisterCamera(std::string_view name) const {
    const Handle<Camera>* camera = name.empty() ? nullptr : cameraRegisterDic_.TryGet(std::string(name));
    return camera ? *camera : nullptr;
}

Handle<Camera> WindowCameras::GetDefaultRegisterCamera() const {
    for (const auto& [name, camera] : cameraRegisterDic_) {
        if (camera && camera->GetNode().Tag() == Camera::kMainTag) return camera;
    }
    const std::vector<Handle<Camera>> all = Camera::All();
    // The first camera is looked up by name, so the result is null if it was not there at the last
    // refresh.
    return all.empty() ? nullptr : GetRegisterCamera(all.front()->GetNode().Name());
}

Handle<Camera> WindowCameras::GetUIDefaultCamera() const {
    return mUI_DefaultCamera_ ? mUI_DefaultCamera_ : Camera::Main();
}
