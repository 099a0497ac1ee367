#pragma once

#include <memory>
#include <vector>

#include "engine/animation/skeleton/Skeleton.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class BaseEquipmentData;
class ChargePointInfo;
class GrandTotalAward;
class ItemData;
class ItemEquip;
class ItemNormal;

/// What a wheel segment or a chest's preview shows of its goods: the icon on its quality, and the count.
namespace loot_pictures {
void Draw(const BaseItemData& goods, const Handle<Image>& back, const Handle<Image>& icon,
          const Handle<Image>& skillBack, const Handle<Image>& skillIcon, bool hideSkillBack);
}

/// A segment of the epic treasure wheel: its goods and their count.
class LootEpic_Wheel_ItemSAComponent final : public Component {
public:
    void InitWithData(int index, std::shared_ptr<BaseItemData> data);
    void ShowLog(std::string_view text) const;

    int mIndex = -1;
    std::shared_ptr<BaseItemData> mData;

    View<Text> Text_TMP{this, "Text_TMP"};
    View<Image> Img_Bg{this, "Img_Bg"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Image> SkillBg{this, "SkillBg"};
    View<Image> SkillIcon{this, "SkillIcon"};

private:
    void OnStart() override;
    void Redraw();
    bool mStarted_ = false;
};

/// The results of a spin or a run: pops the prizes in one by one and grants them as it shows them.
class Panel_GetRewardSAComponent final : public Component {
public:
    /// Sorts, shows and grants the prizes; random items are rolled once here.
    void RefreshRewards(const std::vector<std::shared_ptr<BaseItemData>>& rewards);
    void PlayEffect();
    /// The gold, gems, power and experience shown, flying to the top bar.
    void ShowFlyEffect();
    void Clear();
    void ClearImmediately();
    void ShowLog(std::string_view text) const;
    int CellCount() const { return static_cast<int>(mItemList.size() + mEquipList.size()); }

    std::vector<std::shared_ptr<ItemData>> mItemDataList;
    std::vector<std::shared_ptr<BaseEquipmentData>> mEquipDataList;
    std::vector<Handle<ItemNormal>> mItemList;
    std::vector<Handle<ItemEquip>> mEquipList;
    std::vector<Handle<Node>> mEquipBgPtcList;

    View<Node> ShowParticle{this, "ShowParticle"};
    View<Node> Popup{this, "Popup"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Node> GetReward_List_0{this, "GetReward_List_0"};
    View<Node> GetReward_List_01{this, "GetReward_List_01"};
    View<Node> GetReward_List_1{this, "GetReward_List_1"};
    View<Node> GetReward_List_11{this, "GetReward_List_11"};
    View<Node> GetReward_List_12{this, "GetReward_List_12"};
    View<Node> GetReward_List_13{this, "GetReward_List_13"};
    View<Button> Btn_Turn_1{this, "Btn_Turn_1"};
    View<Button> Btn_Turn_5{this, "Btn_Turn_5"};
    View<Button> Btn_Turn_1_Gem{this, "Btn_Turn_1_Gem"};
    View<Button> Btn_Turn_5_Gem{this, "Btn_Turn_5_Gem"};

private:
    void DealData();
    Handle<Node> RowFor(bool few, int cell) const;
    Routine ShowEffect();
};

/// A chest of the run's spins on the progress bar: locked, ready or opened.
class Icon_TurnChestSAComponent final : public Component {
public:
    static constexpr int kLocked = 1;
    static constexpr int kReady = 3;
    static constexpr int kOpened = 5;

    void InitWithData(std::shared_ptr<GrandTotalAward> data);
    void RefreshStatus(bool transition);
    void GetRewards(bool popGotUI, const std::vector<std::shared_ptr<BaseItemData>>* rewardData);
    void ShowLog(std::string_view text) const;
    int Look() const { return mLook_; }

    std::shared_ptr<GrandTotalAward> mData;
    bool mGotTag = false;

    View<Text> Text_TurnNum_Chest{this, "Text_TurnNum_Chest"};
    View<engine::Skeleton> Chest{this, "Chest"};
    View<Button> BtnBox{this, "BtnBox"};

private:
    void OnStart() override;
    void Tap();
    int mLook_ = -1;
};

/// A good of a chest's preview.
class GrandRewardSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> data, int index);
    void ShowLog(std::string_view text) const;

    std::shared_ptr<BaseItemData> mData;
    int mIndex = -1;

    View<Text> Text_rNum{this, "Text_rNum"};
    View<Image> Img_Bg{this, "Img_Bg"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Image> SkillBg{this, "SkillBg"};
    View<Image> SkillIcon{this, "SkillIcon"};

private:
    void OnStart() override;
};

/// The three parts of a reward cell, for whoever lays one out.
class TotalReward_GrandRewardSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;

    View<Text> Text_rNum{this, "Text_rNum"};
    View<Image> Img_Bg{this, "Img_Bg"};
    View<Image> Img_Icon{this, "Img_Icon"};
};

/// The cell that sells the ticket pack, or, in free mode, gives one ticket a day.
class LootTicket_ItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<ChargePointInfo> info) { mChargeInfo = std::move(info); }
    void SetFree(bool free) { mFreeTag = free; }
    void ShowLog(std::string_view text) const;

    std::shared_ptr<ChargePointInfo> mChargeInfo;
    bool mFreeTag = false;
    std::vector<Handle<ItemNormal>> mNormalItems;
    std::vector<Handle<ItemEquip>> mEquipItems;

    View<Node> LootTicket_Content{this, "LootTicket_Content"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_Price1{this, "Text_Price1"};
    View<Button> Btn_Free{this, "Btn_Free"};
    View<Text> Text_Free{this, "Text_Free"};
    View<Node> Mark_Hint_FreeClaim{this, "Mark_Hint_FreeClaim"};
    View<Button> Btn_Claimed{this, "Btn_Claimed"};
    View<Text> Text_Claimed{this, "Text_Claimed"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void Buy();
    void ClaimFree();
};

/// The ticket panel of the wheel window.
class Panel_LootTicketSAComponent final : public Component {
public:
    void InitPaymentItems();
    void ShowLog(std::string_view text) const;

    View<Node> PopupTicket{this, "PopupTicket"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> LootTicket_Item{this, "LootTicket_Item"};

private:
    void OnStart() override;
};

/// The end of the running epic treasure, in seconds, or -1 without one.
int64_t LootEpicEndTime();
