#include "ui/widgets/wheel/UprightOnWheel.h"

#include "engine/core/data/Register.h"

void UprightOnWheel::LateUpdate() {
    // After the wheel's turn of the frame, whether a tween or a spin step made it.
    GetNode().SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
}

REGISTER_CLASS(UprightOnWheel, Component);
