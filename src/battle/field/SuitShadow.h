#pragma once

#include "framework/Prelude.h"

/// An after-image of the plane, which lags behind what it follows. The higher its index, the fainter it is.
class SuitShadow final : public Component {
public:
    Routine Init(Handle<Node> follow, std::string modelAddress, int index);

private:
    void Update() override;

    int mIndex = 0;
    Handle<Node> mFollowTrans_;
    int mFollowSpeed_ = 20;
};
