#pragma once

#include <vector>

#include "framework/Prelude.h"

/// Moves some nodes by a fixed offset, once, at its start.
class UI_ChangePosition final : public Component {
public:
    std::vector<Handle<Node>> mGameOjectList_;
    Vec2 mOffset_{0.f};

private:
    void OnStart() override;
};
