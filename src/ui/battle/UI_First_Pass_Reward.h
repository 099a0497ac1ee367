#pragma once

#include <memory>
#include <string_view>

#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class ItemEquip;
class ItemNormal;

/// A banner that shows the reward of a stage's first clear while the battle goes on, and closes by itself after two
/// seconds. Granting the reward is the battle's business; the banner shows each reward once.
class UI_First_Pass_Reward final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_First_Pass_Reward";
    static constexpr float kBannerSeconds = 0.4f;
    static constexpr float kTitleSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.f;

    void Init() override;

    View<Node> First_Pass{this, "First_Pass"};
    View<Node> First_Pass_Title{this, "First_Pass_Title"};
    View<Node> EquipPos{this, "EquipPos"};

private:
    void OnDisposed() override;
    Routine Present();

    std::shared_ptr<BaseItemData> mData;
    Handle<ItemEquip> mEquipItem;
    Handle<ItemNormal> mNormalItem;
};
