#pragma once

#include <string_view>

#include "framework/Prelude.h"

/// The hub's tab of timed activities. It shows while the activities are open to the player, or in the store's review
/// build, and keeps its red dot current.
class WonderfulActivity_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "WonderfulActivity_ItemSAComponent";
    static constexpr int kRedDotFrames = 30;

    View<Node> RedPoint{this, "RedPoint"};

private:
    void OnStart() override;
    void Update() override;
};
