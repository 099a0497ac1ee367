#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;
class ItemEquip;

/// The shared form of the packs that a level, a login day or a stage failed twice offers for a while: the pack of the
/// record, its count-down, and for some packs a piece of equipment to choose before buying.
class TimedPackWindow : public OfferWindow {
public:
    void Init() override;

    /// Gold of the level and login packs: 72 hours of income with the third gold pack, doubled for the level pack,
    /// to the thousand and at least 1000; 0 for the base without three gold packs.
    static int GoldBase(int thirdPackGold, float ratePerMinute, size_t goldPacks);
    static int Rounded(int gold);

    std::shared_ptr<ChargePointInfo> mChargeInfo;
    SharedList<BaseItemData> mRewards;
    offer::PooledRewardViews mRewardItems;
    SharedList<BaseItemData> mSelfSelectDatas;
    int mSelfSelectIndex = -1;
    Handle<ItemEquip> mSelectedEquip;
    std::string leftTimeStr;
    offer::SecondTicker updateTimeInterval;
    bool mNeedsChoice = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Text> Text_Title{this, "Text_Title"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Node> Gift_ItemList{this, "Gift_ItemList"};
    View<Node> Btn_Buy_dis{this, "Btn_Buy_dis"};
    View<Text> Text_Price2{this, "Text_Price2"};
    View<Button> Bg_Epic_Item{this, "Bg_Epic_Item"};
    View<Node> Text_EpicTitle{this, "Text_EpicTitle"};

protected:
    /// The pack of the record; none closes the window.
    virtual ChargeType PackType() const = 0;
    virtual int64_t& StartTime() const = 0;
    virtual int64_t Duration() const = 0;
    /// The item button that opens the choice, when the pack asks for one.
    virtual Button* ChoiceButton() { return nullptr; }
    virtual bool TakesEquipment() const { return true; }
    /// A plain item as the pack sells it.
    virtual std::shared_ptr<BaseItemData> ItemOf(const std::shared_ptr<BaseItemData>& reward) const { return reward; }
    virtual void DrawOwn() {}
    /// What the pack holds, once its rewards are read.
    virtual void DrawContents() {}
    /// Names what the tiles hold, by name and count, in the pack's line of contents.
    void NameContents(const View<Text>& line) const;
    virtual void ShowMascot() {}

private:
    void Update() override;
    void OnOfferDisposed() override;
    void InitRewards();
    void OpenChoice();
    void Choose(int index);
    void Buy() const;
};

/// Two hours of a pack for reaching level 5, 10, 20, 30, 40 or 50.
class UI_OfferGift_LevelPack final : public TimedPackWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_LevelPack";
    static ChargeType PackOf(int level);

    View<Button> Bg_Mythical_Item{this, "Bg_Mythical_Item"};
    View<Node> Text_MythicalTitle{this, "Text_MythicalTitle"};
    View<Text> Text_LevelPack_Info{this, "Text_LevelPack_Info"};
    View<Node> SkeletonView_npc_1{this, "SkeletonView_npc_1"};
    View<Node> SkeletonView_npc_1_en{this, "SkeletonView_npc_1_en"};

private:
    ChargeType PackType() const override;
    int64_t& StartTime() const override;
    int64_t Duration() const override { return 7200; }
    Button* ChoiceButton() override;
    std::shared_ptr<BaseItemData> ItemOf(const std::shared_ptr<BaseItemData>& reward) const override;
    void DrawOwn() override;
    void ShowMascot() override;
};

/// A day of a pack on the third and the seventh login day.
class UI_OfferGift_LoginPack final : public TimedPackWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_LoginPack";
    static ChargeType PackOf(int day);

    View<Text> Text_LoginPack_Info{this, "Text_LoginPack_Info"};
    /// The pack's contents named in a line under its tiles.
    View<Text> Text_Contents{this, "Text_Contents"};
    View<Node> SkeletonView_npc_2{this, "SkeletonView_npc_2"};
    View<Node> SkeletonView_npc_2_en{this, "SkeletonView_npc_2_en"};

private:
    ChargeType PackType() const override;
    int64_t& StartTime() const override;
    int64_t Duration() const override { return 86400; }
    bool TakesEquipment() const override { return false; }
    std::shared_ptr<BaseItemData> ItemOf(const std::shared_ptr<BaseItemData>& reward) const override;
    void DrawOwn() override;
    void ShowMascot() override;
    void DrawContents() override { NameContents(Text_Contents); }
};

/// A day of a pack after the furthest stage failed twice; a player who has paid gets one by the stage.
class UI_OfferGift_BoostPack final : public TimedPackWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_BoostPack";
    /// None for a paying player's stage of 2 or less.
    static ChargeType PackOf(int stage, bool paid);

    /// The pack's contents named in a line under its tiles.
    View<Text> Text_Contents{this, "Text_Contents"};

private:
    ChargeType PackType() const override;
    int64_t& StartTime() const override;
    int64_t Duration() const override { return 86400; }
    Button* ChoiceButton() override;
    void DrawContents() override;
};
