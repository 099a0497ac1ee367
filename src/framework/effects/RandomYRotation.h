#pragma once

#include "framework/Prelude.h"

/// Turns its node to a random angle about the vertical axis each time that it is enabled.
class RandomYRotation final : public Component {
private:
    void OnEnable() override;
};
