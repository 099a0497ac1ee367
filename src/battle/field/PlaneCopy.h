#pragma once

#include "framework/Prelude.h"

/// What the see-through copies of the plane share.
class PlaneCopy {
public:
    /// A copy of the model that touches nothing, upright in the middle of the parent. Empty without such a model.
    static Handle<Node> Make(std::string_view modelAddress, Node& parent);
    /// And its contrails.
    static void SwitchOffParticles(Node& model);
};
