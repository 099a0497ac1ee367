#pragma once

#include <memory>
#include <optional>

#include "data/rewards/Reward.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseEquipmentData;
class BaseItemData;
class ItemData;
class ItemEquip;
class ItemNormal;
class PlayerPlaneData;

/// A chest of the sign-in's row: what it gives, the days signed that open it, and the claim once per cycle. The
/// page's chest asks the server; the window's claims on the device.
class SignInChestCell : public Component {
public:
    /// Before the cell starts; `index` is its place in its table, and its bit among the claimed chests.
    void InitWithData(const Reward& data, int goalCount, int index);
    void RefreshStatus();
    enum class State { eLocked, eOpen, eClaimed };
    State CurrentState() const;
    int Index() const { return mIndex; }
    int Goal() const { return mGoalCount; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Text> Text_TotalReward_Chest{this, "Text_TotalReward_Chest"};
    View<Image> Img_Glow{this, "Img_Glow"};
    View<Node> RewardPos{this, "RewardPos"};
    View<Node> PlaneBg{this, "PlaneBg"};
    View<Image> PlaneIcon{this, "PlaneIcon"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Node> ImgEpicKey{this, "ImgEpicKey"};
    View<Text> Text_KeyNum{this, "Text_KeyNum"};
    View<Button> BtnBox{this, "BtnBox"};
    View<Node> Text_Claim{this, "Text_Claim"};
    View<Node> Mark_Hint_Claim_TotalReward{this, "Mark_Hint_Claim_TotalReward"};

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual void Claim() = 0;
    virtual Handle<Node> ClaimedText() const = 0;
    /// Marks the chest claimed with these bits, grants a plane or shows the goods, and reports the claim.
    void GetRewardsWith(int bits, const SharedList<BaseItemData>* items, bool acceptListedPlane);

    int mIndex = 0;
    int mGoalCount = 0;
    std::optional<Reward> mData;
    std::shared_ptr<ItemData> mItemData;
    std::shared_ptr<PlayerPlaneData> mPlaneData;
    std::shared_ptr<BaseEquipmentData> mEquipData;
    Handle<ItemNormal> mItemObj;
    Handle<ItemEquip> mEquipObj;

private:
    void Draw();
    void Preview() const;
    void TrackClaim() const;
    bool GrantPlane(bool acceptListedPlane, const SharedList<BaseItemData>* items);
};

/// The sign-in page's chest: the server books the claim.
class Icon_TotalReward_Chest1SAComponent final : public SignInChestCell {
public:
    /// `bits` -1 sets this chest's bit in the current ones.
    void GetRewards(const SharedList<BaseItemData>* items, int bits);

    View<Node> Text_Claimed_re_0{this, "Text_Claimed_re_0"};

private:
    void Claim() override;
    Handle<Node> ClaimedText() const override { return Text_Claimed_re_0; }
};

/// The stand-alone sign-in window's chest: claimed on the device.
class Icon_TotalReward_ChestSAComponent final : public SignInChestCell {
public:
    void GetRewards();

    View<Node> Text_Claimed{this, "Text_Claimed"};

private:
    void Claim() override;
    Handle<Node> ClaimedText() const override { return Text_Claimed; }
};
