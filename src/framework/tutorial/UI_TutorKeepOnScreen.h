#pragma once

#include "framework/Prelude.h"

/// Pushes a part of a hint back into view when the control that it belongs to is near the screen's edge.
class UI_TutorKeepOnScreen final : public Component {
    void LateUpdate() override;
};
