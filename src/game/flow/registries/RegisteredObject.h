#pragma once

#include <string>

#include "framework/Prelude.h"

/// Keeps its node in the SceneRegistry for as long as it lives, active or not.
class RegisteredObject final : public Component {
public:
    /// Empty for the node's own name.
    std::string mName_;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
