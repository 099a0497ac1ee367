/*
 * Passes the camera on its own node to UI_Manager at start; a node without one leaves the default
 * unchanged.
 */
#include "framework/windows/UI_DefaultCameraRegister.h"

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "framework/windows/UI_Manager.h"

void UI_DefaultCameraRegister::OnStart() {
    if (const auto camera = GetComponent<Camera>()) UI_Manager::GetInstance()->SetUIDefaultCamera(camera);
}

REGISTER_CLASS(UI_DefaultCameraRegister, Component);
