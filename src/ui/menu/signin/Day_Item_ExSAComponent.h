#pragma once

#include <memory>

#include "data/rewards/Reward.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;
class ItemData;

/// A day of the sign-in page, Monday to Saturday: its title and reward, and on today's cell the claim, which the
/// server books.
class Day_Item_ExSAComponent final : public Component {
public:
    /// Before the cell starts; days 1 to 6.
    void InitWithData(const Reward& data, int day);
    /// `act` plays the stamp of a day just signed.
    void RefreshStatus(bool act);
    /// Signs the day with the server's marks and count, or, when either is negative, on the device, and shows the
    /// goods: these, or the day's own.
    void SignAndGetRewards(const SharedList<BaseItemData>* items, int sBit, int sDays);

    int Day() const { return mIndex; }
    const std::shared_ptr<ItemData>& Item() const { return mItemData; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Button> BtnReward{this, "BtnReward"};
    View<Image> ImgIcon{this, "ImgIcon"};
    View<Text> Text_RewardNum{this, "Text_RewardNum"};
    View<Node> Bg_Got{this, "Bg_Got"};
    View<CanvasGroup> Icon_Got{this, "Icon_Got"};
    View<Text> Text_DayX{this, "Text_DayX"};
    View<Node> Text_Today{this, "Text_Today"};
    View<Button> Btn_Today{this, "Btn_Today"};
    View<Node> Mark_Hint_Claim_DayX{this, "Mark_Hint_Claim_DayX"};
    View<Node> WBg{this, "WBg"};
    View<Node> Glow{this, "Glow"};

private:
    void OnStart() override;
    void InitUI();
    void Sign();
    void Preview() const;
    void StopAttention();

    int mIndex = 1;
    Reward mData{};
    std::shared_ptr<ItemData> mItemData;
    Tween mAttention_;
};
