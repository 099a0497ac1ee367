#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class GrandTotalAward;
class Icon_TurnChestSAComponent;
class Panel_GetRewardSAComponent;

/// The epic treasure: a wheel of ten segments, spun once or five times for lottery tickets or gems, whose prizes
/// the server draws. Around it the run's remaining time, the tickets held, the chests of the run's spins, the
/// results of the last spin, a panel that sells tickets and the rules.
class UI_OfferGift_LootEpic final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_LootEpic";
    static constexpr int kSegmentDegrees = 36;

    enum class CostType { eOneTicket, eOneGem, eFiveTicket, eFiveGem };

    void Init() override;
    void ShowLog(std::string_view text) const;

    /// The tickets held, and the pay buttons that they allow.
    void RefreshTickets();
    /// The gem spins' prices, on the window and on the rewards panel, for the gems held now.
    void ShowGemPrices();
    /// The draw by the segments' weights, for a game without its server.
    int GetRandIndex(int draw) const;
    int GetRandIndex() const;
    /// The turn that brings `mRandIndex` under the pointer after that many whole turns, from where the wheel stands.
    float GetRotateAngle(int circles, int offset) const;
    /// Gold for that many minutes of the player's idle income, as a segment shows it.
    static int CalculateCoinCount(int minutes);

    // The results panel.
    void InitRewardsUI();
    void GetRewards(const std::vector<std::shared_ptr<BaseItemData>>& rewards, bool fiveDraw);
    void CloseRewardsUI();
    void CheckAgainBtn(bool fiveDraw);
    void SetRewardsUIEnable(bool enable);

    // The chests of the spins.
    void IintGrandTotalRewards();
    void RefreshGrandProgress(bool animate);
    void AddGrandTotalTimes(int spins);
    void ShowExpRewardsPop(int index);
    /// The bar's share for that many spins, each chest owning an equal part.
    float ProgressOf(int spins) const;

    // The ticket panel.
    void InitLootTicketUI();
    void OperateLootTicketUI();

    int mCostGemOnce = 120;
    int mCostGemFiveTimes = 540;
    CostType mCurCostType = CostType::eOneTicket;
    std::vector<std::shared_ptr<BaseItemData>> mWheelItemDataList;
    std::vector<int> mWheelItemRatioList;
    int mTotalRatio = 0;
    std::vector<Handle<Node>> mWheelTrans_;
    Ease WheelCurveOnce = Ease::eOutQuart;
    bool isTurning = false;
    /// A spin asked of the server and not yet answered: the window stays until the answer, whose goods it shows.
    bool mAsking_ = false;
    /// What the server's answer to a spin brought, until the results panel grants it.
    std::vector<std::shared_ptr<BaseItemData>> mUnshown_;
    int mRandIndex = 0;
    std::optional<std::vector<int>> mRandIndexFromTcp;
    int TurnTimes = 0;
    std::vector<int> FiveRewards;
    Tween FiveTween;
    bool isRuleAct = false;
    bool isLootTickestAct = false;
    Handle<CanvasGroup> rewardsCanvas;
    Handle<CanvasGroup> LootTicketCanvas;
    std::vector<std::shared_ptr<GrandTotalAward>> mGrandTotalRewards;
    std::vector<Handle<Icon_TurnChestSAComponent>> mGrandTotalRewardItems;
    int mMaxGrandCount = 200;
    int mTempTimes = 0;
    bool popActOver = true;
    std::string mTimeStr;
    int64_t mEndTime = -1;
    float mTimeInterval = 1.f;

    View<Node> Panel_Wheel{this, "Panel_Wheel"};
    View<Node> Img_Wheel{this, "Img_Wheel"};
    View<Node> Img_Hand{this, "Img_Hand"};
    View<Node> LootEpic_Wheel_Item{this, "LootEpic_Wheel_Item"};
    View<Node> Canvas1{this, "Canvas1"};
    View<Node> SelectedParticle1{this, "SelectedParticle1"};
    View<Node> SelectedParticle2{this, "SelectedParticle2"};
    View<Button> Btn_Turn_1{this, "Buttons/Btn_Turn_1"};
    View<Button> Btn_Turn_5{this, "Buttons/Btn_Turn_5"};
    View<Button> Btn_Turn_1_Gem{this, "Buttons/Btn_Turn_1_Gem"};
    View<Button> Btn_Turn_5_Gem{this, "Buttons/Btn_Turn_5_Gem"};
    View<Node> Icon_Ticket_1{this, "Buttons/Btn_Turn_1/Icon_Ticket_1"};
    View<Text> Text_TicketNum_1{this, "Buttons/Btn_Turn_1/Text_TicketNum_1"};
    View<Node> Icon_Ticket_5{this, "Buttons/Btn_Turn_5/Icon_Ticket_5"};
    View<Text> Text_TicketNum_5{this, "Buttons/Btn_Turn_5/Text_TicketNum_5"};
    View<Text> Text_TocletOwn_Num{this, "Text_TocletOwn_Num"};
    View<Text> Text_TimeRemaining{this, "Text_TimeRemaining"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Node> Panel_Rule_LootEpic{this, "Panel_Rule_LootEpic"};
    View<Node> PopupRule{this, "PopupRule"};
    View<Node> Text_Desc_Odds{this, "Text_Desc_Odds"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Node> BBg{this, "BBg"};
    View<Node> GetReward_List{this, "GetReward_List"};
    View<Node> WheelReward{this, "WheelReward"};
    View<Button> Btn_Skip{this, "Btn_Skip"};
    View<Button> Btn_GetLootTicket{this, "Btn_GetLootTicket"};
    View<Node> Panel_GetReward{this, "Panel_GetReward"};
    View<Node> Panel_LootTicket{this, "Panel_LootTicket"};
    View<Slider> Slider_TurnTime{this, "Slider_TurnTime"};
    View<Text> Text_TurnTime_Num{this, "Text_TurnTime_Num"};
    View<Node> Icon_TurnChest{this, "Icon_TurnChest"};
    View<Node> ActivityChest_Reward{this, "ActivityChest_Reward"};
    View<Node> GrandReward{this, "GrandReward"};
    View<Text> Text_TMP_PlayerLevel{this, "Text_TMP_PlayerLevel"};

private:
    struct Spin {
        int spins;
        bool tickets;
        CostType cost;
    };

    void Update() override;
    void OnDisposed() override;
    void InitBtnListener();
    bool InitWheelData();
    void InitWheelItems();
    Handle<Panel_GetRewardSAComponent> RewardsPanel() const;

    void PayButton(const Spin& spin, bool again);
    bool CheckCost(const Spin& spin);
    void Ask(const Spin& spin);
    void StartRun(const Spin& spin, const std::optional<std::vector<int>>& segments,
                  const std::vector<std::shared_ptr<BaseItemData>>* goods);
    void TurnWheelOnce(const std::optional<std::vector<int>>& index, std::shared_ptr<BaseItemData> rewardData);
    void TurnWheelFiveTimes();
    void Skip();
    Routine DelayToShowAllRewards(float delayTime);
    Routine PlaySoundFourMinute();
    Routine PlaySoundThreeMinute();
    void ShowSelectedParticle();
    void ConsumeCost();
    /// Goods of spins that the server booked and the window never showed.
    static void GrantUnshown(const std::vector<std::shared_ptr<BaseItemData>>& goods);
    /// A spin that ends with the link down shows nothing, but what the server booked for it is granted at once, before
    /// a next spin's answer can take its place.
    void KeepUnshown();
    /// One piece for each count of equipment; the other goods as they are.
    std::vector<std::shared_ptr<BaseItemData>> PrizesOf(const std::vector<int>& segments, bool mergeMaterials) const;
    void OprateRuleDes();
    void BackKey();
    void HidePreview();
};
