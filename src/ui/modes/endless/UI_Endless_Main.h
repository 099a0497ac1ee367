#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/modes/endless/EndlessEntry.h"

class RankListEnhancedScrollController;
class SweepData;
struct RankingShowData;

/// A chest cell of the endless window: the figure, how many of the kind are held, and the time until the next opens.
class EndlessChestSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Button> SrcType{this, "SrcType"};
    View<Node> EndlessChest_Open{this, "EndlessChest_Open"};
    View<SkeletonGraphic> Chest{this, "Chest"};
    View<Node> Bg_ChestNum{this, "Bg_ChestNum"};
    View<Text> Text_ChestNum{this, "Text_ChestNum"};
    View<Text> Text_ChestName_Bronze{this, "Text_ChestName_Bronze"};
    View<Text> Text_ChestName_Golden{this, "Text_ChestName_Golden"};
    View<Text> Text_TMP_UnlcokTime{this, "Text_TMP_UnlcokTime"};
    View<Text> Text_Open{this, "Text_Open"};
    View<Text> Text_NoChest{this, "Text_NoChest"};
};

/// A row of the endless board: the place, the name and the waves of the best run.
class EndlessRankRow final : public Component {
private:
    void OnStart() override;
    void Draw();

    View<Text> Text_Place{this, "Text_Place"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Wave{this, "Text_Wave"};
    std::string mWaveFormat_;
};

/// The endless mode's window: the player's best run and the endless board, the bronze and gold chests with their
/// timers, the entries left today, the entry for gems, and the endless sweep. Its start button begins a run.
class UI_Endless_Main final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Endless_Main";
    /// The board's rows asked for, and the most beside which the player's own row is still added at the end.
    static constexpr int kBoardRows = 100;
    static constexpr size_t kMostRowsForOwnAtEnd = 98;
    /// A place beyond the board's.
    static constexpr int kOffBoard = 1000;

    void Init() override;
    void ShowLog(std::string_view text) const;

    /// The board with the player's own row put in by the best score known: exposed for the tests of its order.
    void CheckData(const std::vector<std::shared_ptr<RankingShowData>>* rows);
    const std::vector<std::shared_ptr<RankingShowData>>& RankRows() const { return *mRankData_; }
    int PlayerRankIndex() const { return mPlayerRankIndex; }

private:
    void Update() override;
    void OnDisposed() override;

    void RefreshBoxInfo();
    void DrawChest(EndlessChestSAComponent& cell, bool gold);
    void GoldChepterBoxNotifi();
    void UpdateChestTime();
    void CheckEndlessTimes();
    /// A locked sweep keeps its tap, which says when it opens, but wears the padlock on a greyed face.
    void ShowSweepLock(bool locked);
    void CheckSweepTime();
    void ShowSweepCountdown();
    void OnBuyWithGems();
    void InitSweepBtnListener();
    void OnSweep();
    void OnClaimSweep();
    void LoadRankList();
    void RefreshSelfInfo();
    Handle<EndlessChestSAComponent> GoldChest();

    /// The frame's own close button.
    View<Button> Btn_Back{this, "Btn_Close"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_Activity_Buy_Gem{this, "Btn_Activity_Buy_Gem"};
    View<Button> Btn_Sweep{this, "Btn_Sweep"};
    View<Node> Bg_Lock{this, "Bg_Lock"};
    View<Button> Btn_Sweep_ClaimReward{this, "Btn_Sweep_ClaimReward"};
    View<Slider> Sweep_Countdown{this, "Sweep_Countdown"};
    View<Text> Text_Sweep_Countdown{this, "Text_Sweep_Countdown"};
    View<Text> Text_BuyTime{this, "Text_BuyTime"};
    View<Text> mRemainingText_{this, "Text_Remaining"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};
    View<Text> WaveNum{this, "WaveNum"};
    View<Text> WaveTime{this, "WaveTime"};
    View<Text> Text_WarZone{this, "Text_WarZone"};
    View<Text> Text_Name_Super{this, "Text_Name_Super"};
    View<Text> Text_Name_Gold{this, "Text_Name_Gold"};
    View<Text> Text_Name_Silver{this, "Text_Name_Silver"};
    View<Text> Text_Name_Normal{this, "Text_Name_Normal"};
    View<Node> Bg_Avatar_SuperMe{this, "Bg_Avatar_SuperMe"};
    View<Node> Bg_Avatar_GoldMe{this, "Bg_Avatar_GoldMe"};
    View<Node> Bg_Avatar_SilverMe{this, "Bg_Avatar_SilverMe"};
    View<Image> AvatarMe{this, "AvatarMe"};
    View<Image> Img_Country{this, "Img_Country"};
    View<Node> Network_Connect{this, "Network_Connect"};
    View<EndlessChestSAComponent> EndlessChest{this, "EndlessChest"};
    View<Node> Panel{this, "Panel"};
    View<RankListEnhancedScrollController> mRankListController{this, "Ranking_ItemList"};

    EndlessEntry mEntry_{*this};
    std::string TextBuyTimer;
    std::string mSweepStr_;
    std::string mRemainingFormatText_;
    std::string mWaveNumFormatStr;
    Handle<EndlessChestSAComponent> GoldChestItem;
    float timeInterval = 1.f;
    bool UpdateTag = false;
    int LastFrameBronzeTime = 0;
    int LastFrameGoldTime = 0;
    std::shared_ptr<SweepData> mSweepData_;
    bool mIsNeedSweepTime_ = false;
    std::shared_ptr<std::vector<std::shared_ptr<RankingShowData>>> mRankData_ =
        std::make_shared<std::vector<std::shared_ptr<RankingShowData>>>();
    bool isHaveSelfRank = false;
    std::shared_ptr<RankingShowData> mPlayerData;
    int mPlayerRankIndex = -1;
};
