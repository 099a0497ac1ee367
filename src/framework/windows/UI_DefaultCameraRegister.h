#pragma once

#include "framework/Prelude.h"

/// Makes the camera on its node the one that draws the scene's windows.
class UI_DefaultCameraRegister final : public Component {
    void OnStart() override;
};
