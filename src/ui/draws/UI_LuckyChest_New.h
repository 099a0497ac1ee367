#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class BaseItemData;
class LuckyCardSAComponent;
class LuckyChestConfig30;
class LuckyChestDataThirty;
class LuckyEquipItemSAComponent;
class FlopRewardTaskItemSAComponent;
class ItemNormal;

/// The lucky chest: the player chooses one prize from the board's list, then turns cards, each paid with a lucky stone
/// or gems after the free first one, until the chosen prize shows; the server says what each card shows. Every card
/// counts towards the tiers of the running total. The window works on the running record of the event, which every
/// reply replaces, so it never holds a board of its own.
class UI_LuckyChest_New final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_LuckyChest_New";
    /// The prizes are listed in these groups: weapons, armor, chips, wingmen, items; a group lists at most ten.
    static constexpr int kGroups = 5;
    static constexpr int kPerGroup = 10;
    /// Gems for a card after the first of a cycle, when no lucky stone pays for it.
    static constexpr int kGemCost = 200;
    /// A replacement of the chosen prize waits this long for the next one, in seconds.
    static constexpr int64_t kReplaceCoolDown = 7200;
    /// After a card turns, what it gave comes up this much later.
    static constexpr float kRewardDelay = 0.8f;
    static constexpr int kNotEnoughGemsTip = 7;
    static constexpr int kEndedText = 75;

    void Init() override;
    void Update() override;

    /// The chosen prize's place as the server names it: its group times ten plus its place in the group.
    static int PositionCode(int group, int index) { return group * kPerGroup + index; }
    /// The prizes that can be chosen from a row of the board table, by group.
    static std::map<int, std::vector<std::shared_ptr<BaseItemData>>> TargetsOf(int rewardList);
    /// The other prizes of the row by their number, from 1.
    static std::map<int, std::shared_ptr<BaseItemData>> PoolOf(int rewardList);

    int GroupIndex() const { return mGroupIndex; }
    int SelectedIndex() const { return mSelectdIndex; }
    /// Steps of the choice, as the widgets do them.
    void FitTargetList();
    void FitDetails(float height);
    void SelectGroup(int group);
    void SelectTarget(int index);
    void SelectReplaceGroup(int group);
    void SelectReplaceTarget(int index);
    void ChooseTarget();
    void OpenReplace();
    void ConfirmReplace();
    void ConfirmReset();
    /// A card's tap: pays for it as the player can, or says what is missing.
    void TurnCard(int place);

    const std::vector<Handle<LuckyCardSAComponent>>& Cards() const { return mLuckyCardItemList; }
    const std::vector<Handle<FlopRewardTaskItemSAComponent>>& TierRows() const { return mFlopRewardItemList; }
    bool InSelection() const;

    // The frame.
    View<Node> Panel_Bg{this, "Panel_Bg"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Text> Text_Chest_Activity{this, "Text_Chest_Activity"};
    View<UI_EventExtend> Panel_Rule{this, "Panel_Rule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    // The choice.
    View<Node> Panel_Select{this, "Panel_Select"};
    View<Node> Equip_Group{this, "Equip_Group"};
    View<Node> LuckyEquipItem{this, "LuckyEquipItem"};
    View<Node> Img_Selected{this, "Img_Selected"};
    View<Text> Text_EquipName{this, "Text_EquipName"};
    View<Text> Text_EquipDesc{this, "Text_EquipDesc"};
    View<Node> Stats{this, "Details/Stats"};
    View<Text> Text_EquipNum{this, "Text_EquipNum"};
    View<Node> Item_Equip{this, "Item_Equip"};
    View<Image> Item_Icon{this, "Item_Icon"};
    View<Node> Model_Equip{this, "Model_Equip"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Node> ShowTypeToggles{this, "ShowTypeToggles"};
    // The replacement.
    View<Button> Btn_Replace{this, "Btn_Replace"};
    View<Button> Btn_Replace_CD{this, "Btn_Replace_CD"};
    View<Text> Text_Replace_CD{this, "Text_Replace_CD"};
    View<UI_EventExtend> Panel_Replace{this, "Panel_Replace"};
    View<Button> Btn_Close_Replace{this, "Btn_Close_Replace"};
    View<Node> Img_Selected_Replace{this, "Img_Selected_Replace"};
    View<Node> Replace_Group{this, "Replace_Group"};
    View<Button> Btn_Replace_R{this, "Btn_Replace_R"};
    View<Node> ShowTypeToggles_Replace{this, "ShowTypeToggles_Replace"};
    // The reset.
    View<Button> Btn_Reset{this, "Btn_Reset"};
    View<UI_EventExtend> Panel_Reset{this, "Panel_Reset"};
    View<Button> Btn_Close_Reset{this, "Btn_Close_Reset"};
    View<Button> Btn_Reset_R{this, "Btn_Reset_R"};
    // The cards.
    View<Node> Panel_OpenCard{this, "Panel_OpenCard"};
    View<Node> OpenCard_Frame{this, "OpenCard_Frame"};
    View<Node> LuckyCard{this, "LuckyCard"};
    View<Image> GoalEquipIcon{this, "GoalEquipIcon"};
    View<Node> OpenCard_First{this, "OpenCard_First"};
    View<Node> OpenCard{this, "OpenCard"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    View<Text> Text_TMP_StoneNum{this, "Text_TMP_StoneNum"};
    View<Node> Text_OpenBoxTips{this, "Text_OpenBoxTips"};
    // The lucky stones for sale.
    View<Node> StoneGiftPack{this, "StoneGiftPack"};
    View<Button> Btn_Buy_StoneGiftPack{this, "Btn_Buy_StoneGiftPack"};
    View<Text> Text_Price_StoneGiftPack{this, "Text_Price_StoneGiftPack"};
    View<Node> StoneGiftPack_Items{this, "StoneGiftPack_Items"};
    // The running total.
    View<Text> Text_OpenCardCount{this, "Text_OpenCardCount"};
    View<Slider> Bg_Fill{this, "Bg_Fill"};
    View<Node> Mark_Hint_OpenCard{this, "Mark_Hint_OpenCard"};
    View<Button> Bg_OpenCardCount{this, "Bg_OpenCardCount"};
    View<Button> Btn_Preview{this, "Btn_Preview"};
    // The menu: the tiers and the preview of the prizes.
    View<UI_EventExtend> Panel_Menu{this, "Panel_Menu"};
    View<Button> Btn_Close_Menu{this, "Btn_Close_Menu"};
    View<Toggle> Btn_RewardPreview{this, "Btn_RewardPreview"};
    View<Toggle> Btn_FlopReward{this, "Btn_FlopReward"};
    View<Node> Bg_RewardPreview{this, "Bg_RewardPreview"};
    View<Button> Jackpot_Item{this, "Jackpot_Item"};
    View<Image> Jackpot_Icon{this, "Jackpot_Icon"};
    View<Node> LuckyRewardItem{this, "LuckyRewardItem"};
    View<Node> Bg_FlopReward{this, "Bg_FlopReward"};
    View<Node> FlopReward_ItemList{this, "FlopReward_ItemList"};
    View<Node> FlopRewardTaskItem{this, "FlopRewardTaskItem"};
    // Where lucky stones come from: a tab of the menu, which the stones' plus sign opens.
    View<Toggle> Btn_WaysToObtain{this, "Btn_WaysToObtain"};
    View<Node> Bg_WaysToObtain{this, "Bg_WaysToObtain"};
    View<Node> WaysToObtain_ItemList{this, "WaysToObtain_ItemList"};
    View<Node> WaysToObtainItem{this, "WaysToObtainItem"};
    View<Button> Btn_Stone_Add{this, "Btn_Stone_Add"};
    /// The stone pack's highlight, which a way to it lights.
    View<CanvasGroup> Bg_StoneGiftPack{this, "Bg_StoneGiftPack"};
    // The captions that the menu's tabs show while they are off.
    View<Node> Text_PreviewOff{this, "Text_PreviewOff"};
    View<Node> Text_FlopRewardOff{this, "Text_FlopRewardOff"};
    View<Node> Text_WaysToObtainOff{this, "Text_WaysToObtainOff"};

private:
    void OnDisposed() override;
    void RegisterBackKey();
    void ShowRule(bool shown);

    void AdaptToNotch();
    void InitModelObj();
    void RestoreModelObj();
    Routine RefreshEquipModel(std::shared_ptr<BaseEquipmentData> piece);
    void InitSelectItemData();
    void InitSelectEquipInfo();
    void RefreshSelectedInfo(int index);
    void InitReplacePanel();
    void StoreBoard(const LuckyChestDataThirty& board);
    void TrackChoice(const BaseItemData& target) const;
    const std::shared_ptr<BaseItemData>* TargetAt(int group, int index) const;

    void InitOpenChestInfo();
    void RefreshAfterOpenCard();
    void RefreshCardList();
    void RebuildOpenRecord();
    bool TargetTurned() const;
    void RefreshTotalRewardsState();
    void InitChargeInfo();
    void InitTotalRewardsData();
    void InitTotalRewardItems();
    void RefreshTotalRewardItems();
    void RefreshPreviewRewards();
    void ShowPreviewTab();
    void ShowTiersTab();
    /// The ways to lucky stones that this window has: its stone pack, and the tiers that pay stones.
    void ShowWaysTab();
    void InitWaysToObtain();
    void ShowTab(Node* shown);
    void LightStonePack();
    void ClaimTier(int tier);
    void ShowStones();

    void Tick();
    void RefreshReplaceButton(int64_t now);
    void RefreshRemainingTime(int64_t now);

    std::shared_ptr<LuckyChestConfig30> mLuckyData;
    std::map<int, std::vector<std::shared_ptr<BaseItemData>>> mItemDataDic;
    std::map<int, std::vector<Handle<LuckyEquipItemSAComponent>>> mItemDic;
    std::map<int, std::vector<Handle<LuckyEquipItemSAComponent>>> mReplaceEquipItemDic;
    std::vector<Handle<Toggle>> mShowTypeToggleList, mShowTypeToggleList_Replace;
    std::vector<Handle<Node>> mShowTypeOnImgList, mShowTypeOnImgList_Replace;
    int mGroupIndex = 0, mSelectdIndex = 0;
    int mReplaceGroupIndex = 0, mReplaceSelectdIndex = 0;
    int64_t mEndTime = 0;
    float mTimeInterval = 1.f;
    std::string mTimeStr;
    bool hasInitSelectItemData = false;
    bool hasInitSelectEquipInfo = false;
    bool hasInitReplace = false;

    Handle<Node> mPlaneObj_Equip, mPlaneObj_Select, mPlaneObj_Show, mEquipObj_Show;
    Vec3 mPlaneEquipObjPos{0.f}, mPlaneSeleceAndShowObjPos{0.f};
    RoutineHandle mModelLoad;

    std::shared_ptr<BaseItemData> mGoalItemData;
    std::map<int, std::shared_ptr<BaseItemData>> mRewardDic;
    std::map<int, int> mOpenRecordDic;
    std::vector<Handle<LuckyCardSAComponent>> mLuckyCardItemList;
    bool isWaitingShowRewards = false;
    /// Cards sent to the server and not yet answered: a second tap on one would be refused as claimed. A refusal or a
    /// request lost lets the card go, to be tapped again.
    std::set<int> mTurning_;
    bool hasInitOpenChestInfo = false;
    std::string mOpenTimesStr;
    std::vector<Handle<ItemNormal>> mChargeNormalItems;
    std::vector<std::pair<int, std::vector<std::shared_ptr<BaseItemData>>>> mTotalRewardDic;
    std::vector<Handle<FlopRewardTaskItemSAComponent>> mFlopRewardItemList;
    bool hasInitTotalRewardItems = false;
    bool hasInitPreviewRewards = false;
    bool hasInitWaysToObtain = false;
};
