#pragma once

#include "framework/Prelude.h"

/// A prize on a prize wheel: it rides round with the wheel and stays upright on the screen at every angle, spinning or
/// at rest, so that its picture and count never read sideways or upside down. Every wheel's prizes carry it.
class UprightOnWheel final : public Component {
private:
    void LateUpdate() override;
};
