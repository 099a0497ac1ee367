#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/ending/SettlementRewards.h"
#include "services/sdk/KeloSdk.h"

class BaseItemData;
class GoodsItem;
class ItemEquip;
class ItemNormal;
class StageData;

/// The settlement that closes every battle but a home-base one. It tells the server how the battle went, resending
/// the report after a time-out, grants what the battle won, counts it up for the player, and leads back to the menu.
/// Nothing is passed to it: it reads the outcome from the battle and the player.
class UI_GameOver final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_GameOver";
    /// Reports sent for one settlement, at most.
    static constexpr int kMostReports = 5;

    void Init() override;
    void Update() override;

    /// Builds and sends the report for the battle's mode; also the resend.
    void TcpLogic();
    /// The normal stage's reply, which also names the doubled coins that it shows.
    void NormalOverCallBack(bool success, int coninAmount, int doubleConinAmount, int exchangeCoinAmount,
                            int failedCode, std::vector<std::shared_ptr<BaseItemData>> items);
    /// Every other reply, and the outcome when nothing is sent.
    void InitUITcp(bool success, int coninAmount, int exchangeCoinAmount, int failedCode,
                   std::vector<std::shared_ptr<BaseItemData>> items);
    /// Once only.
    void ExitAndBackToMainMenu();
    void SkipStatAnim() { mIsSkipStatAnim = true; }

    // For the look and for tests.
    int ReportsSent() const { return mDoTcpLogicTimes_; }
    bool IsOutcomeApplied() const { return mAlreadyInitUITcp_; }
    bool IsSequenceOver() const { return mSequenceOver_; }
    const std::vector<Handle<ItemNormal>>& ItemCells() const { return mItemList; }
    const std::vector<Handle<ItemEquip>>& EquipCells() const { return mEquipList; }

private:
    void OnDisposed() override;

    void ShowOrHideUIInTcp(bool show);
    Routine WaitAndDoTcpLogic();
    void SendReport();
    void BindControls();
    void InitUI();
    void NewTeachingRelated();
    void InitGettedItems();
    /// Shrinks the reward grid as a whole, never its cells one by one, until every row lies inside the frame; it closes
    /// the gaps before it shrinks the cells.
    void FitRewardsToFrame();
    /// The rows that may come in under the rewards stand a gap under the box as it was fitted to its cells.
    void FollowRewardsBox();
    /// Once every row has come in, the upgrade shortcuts and the buttons close up under the last of them.
    void CloseUpButtons();
    void SettleStageRecords();
    void KeepModeMarks();
    void SettleOutcome();
    void LeaveFromContinue();

    // The count-up, in UI_GameOverSequence.cpp.
    Routine ShowEffect();
    /// Waits that long, on real time with `isSelfUpdate`, or until `checkAction` holds; `call` then completes what
    /// the step was showing.
    static Wait WaitForSecondsOrMonitorSkipStat(float seconds, bool isSelfUpdate, std::function<bool()> checkAction,
                                                std::function<void()> call = {});
    /// What every step of the count-up waits: real seconds that a tap cuts short.
    Wait SkippableWait(float seconds, std::function<void()> call = {});
    Routine OpenWaveOrClearance(bool isScrollMap);
    /// The rank bar and its figure as the count-up stands.
    void ShowExperience();
    Routine CountExperience();
    Routine ShowRewardCells();
    void ShowRewardsFrame();
    Routine ExchangeExpGems();
    void Pop(Handle<Node> node, float seconds = 0.3f);
    bool UpdateRecords();
    int ShareOfPlayersBeaten() const;

    // The double reward and the way out, in UI_GameOverClosing.cpp.
    void RefreshVideoAdShow();
    void MovieTicketAboutLogic();
    void OnAdEventCallBack(KeloSdk::AdEventType type, int id, const std::string& tag, int adType);
    void showPiggBankAnimate(std::function<void()> act);
    void CheckUpgradeDetail();
    void ShowPassLevel();
    void LeaveAfterDouble();
    void ReturnCells();

    // The mode panels and the rankings, in UI_GameOverPanels.cpp.
    void RecordClearTime();
    bool RecordWorldBossOrBossRush();
    void SubmitEndlessScore();
    Routine ShowModePanel(bool isScrollMap);
    Routine ShowProvingGroundPanel();
    Routine ShowBallPanel();
    Routine OpenScrollMapStage();
    Routine ShowScrollMapPanel();
    Routine CountTo(Handle<Text> text, int from, int to, float seconds, std::string_view format = "{0}",
                    bool tick = false);
    Routine ShowLine(Handle<Node> line, bool lit);
    Routine LitLine(Handle<Node> line, Handle<Text> multiplier, int times, Handle<Text> points, Handle<Text> titleScore,
                    int before, int added);
    Wait UntilNextPressed(Handle<Button> next);

    // The report and its outcome.
    int mDoTcpLogicTimes_ = 0;
    bool mAlreadyInitUITcp_ = false;
    bool mIsExit = false;
    std::shared_ptr<StageData> curStageData;
    int mGoldInBattle_ = 0;
    int mExchangeCoin_ = 0;
    int mDoubleCoinCount = 0;
    std::vector<std::shared_ptr<BaseItemData>> mGameShopGoodsRewardsList_;
    bool isNewPass = false;
    int mTempSaveAchieveStage_ = 0;
    int mTempSaveAchieveWave_ = 0;
    int mEndlessWave_ = 0;
    int mEndlessTime_ = 0;
    bool mIsSkipStatAnim = false;

    // The rewards.
    int maxWave = 0;
    int willGetExp = 0;
    int curExp = 0;
    int rankLevel = 1;
    int rankExp = 0;
    int ExpItemDataIndex = 48;
    settlement::Goods mGoods_;
    Handle<ItemNormal> mExpItem;
    std::vector<Handle<ItemNormal>> mItemList;
    std::vector<Handle<ItemEquip>> mEquipList;
    Handle<ItemNormal> DoubleCoinItem;

    // The count-up.
    int curWave = 0;
    int mTempScore_ = 0;
    int mFinalScore_ = 0;
    bool mIsNewBest_ = false;
    Handle<Node> mWaveBgParticle;
    bool mShowScrollNextPage_ = true;
    float mBeforeTimeRewardV_ = 0.f;
    float mAfterTimeRewardV_ = 0.f;
    bool mSequenceOver_ = false;
    bool mSequenceStarted_ = false;
    bool mAdListening_ = false;

    // The result panel.
    View<Node> WaveInfo{this, "WaveInfo"};
    View<Node> Level_Normal{this, "Level_Normal"};
    View<Text> Text_TMP_Stage{this, "Text_TMP_Stage"};
    View<Text> Text_TMP_Wave{this, "Text_TMP_Wave"};
    View<Text> Text_TMP_WaveNum{this, "Text_TMP_WaveNum"};
    View<Node> Clearance{this, "Clearance"};
    View<SkeletonGraphic> ClearanceBone{this, "ClearanceBone"};
    View<Node> ClearanceBone_2{this, "ClearanceBone_2"};
    View<Node> Text_TMP_NewBest{this, "Text_TMP_NewBest"};
    View<Node> Text_WB_NewBest{this, "Text_WB_NewBest"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Text> Text_TMP_LevelExp{this, "Text_TMP_LevelExp"};
    View<Slider> LevelExp_FillArea{this, "LevelExp_FillArea"};
    View<Text> Text_BeatPlayer{this, "Text_BeatPlayer"};
    View<Node> Title{this, "Title"};
    View<Node> Rewards_Frame{this, "Rewards_Frame"};
    View<Node> Content_Nromal{this, "Content_Nromal"};
    View<Text> Text_NotYet{this, "Text_NotYet"};
    /// Under the rewards: what the first gold cell was, once the energy shards in it have been traded.
    View<Text> Text_ExpToGold{this, "Text_ExpToGold"};
    View<Node> Content_Double{this, "Content_Double"};
    View<SkeletonGraphic> CoinBone{this, "CoinBone"};
    View<Node> TimeReward_Upgrade{this, "TimeReward_Upgrade"};
    View<Node> Text_TimeReward{this, "Text_TimeReward"};
    View<Node> Talent_UpgradeValue{this, "Talent_UpgradeValue"};
    View<Text> Text_TMP_Befor{this, "Text_TMP_Befor"};
    View<Node> Img_Arrow{this, "Img_Arrow"};
    View<Text> Text_TMP_After{this, "Text_TMP_After"};
    View<Button> Panel_CanTap{this, "Panel_CanTap"};
    View<Button> Btn_Ok{this, "Btn_Ok"};

    // The double reward.
    View<Button> Btn_Video{this, "Btn_Video"};
    View<Node> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Node> Icon_Video{this, "Icon_Video"};

    // The shortcuts after a lost stage.
    View<Node> UpgradeControl{this, "UpgradeControl"};
    View<Button> Btn_PlaneUpgrade{this, "Btn_PlaneUpgrade"};
    View<Button> Btn_TalentUpgrade{this, "Btn_TalentUpgrade"};
    View<Button> Btn_EquipUpgrade{this, "Btn_EquipUpgrade"};
    View<Node> Bg_PlaneUpgrade_Enable_Glow{this, "Bg_PlaneUpgrade_Enable_Glow"};
    View<Node> Bg_TalentUpgrade_Enable_Glow{this, "Bg_TalentUpgrade_Enable_Glow"};
    View<Node> Bg_EquipUpgrade_Enable_Glow{this, "Bg_EquipUpgrade_Enable_Glow"};
    View<Node> Icon_PlaneUpgrade_Enable{this, "Icon_PlaneUpgrade_Enable"};
    View<Node> Icon_TalentUpgrade_Enable{this, "Icon_TalentUpgrade_Enable"};
    View<Node> Icon_EquipUpgrade_Enable{this, "Icon_EquipUpgrade_Enable"};
    View<Node> Icon_PlaneUpgrade_Disable{this, "Icon_PlaneUpgrade_Disable"};
    View<Node> Icon_TalentUpgrade_Disable{this, "Icon_TalentUpgrade_Disable"};
    View<Node> Icon_EquipUpgrade_Disable{this, "Icon_EquipUpgrade_Disable"};

    // The proving ground's panel.
    View<Node> Activity_ProvingGround{this, "Activity_ProvingGround"};
    View<Node> Label_Best_Pg{this, "Label_Best_Pg"};
    View<Text> Text_BestScore_Pg{this, "Text_BestScore_Pg"};
    View<Node> Label_ScoreBonus_Pg{this, "Label_ScoreBonus_Pg"};
    View<Text> Text_Coins_Multiplier_Pg{this, "Text_Coins_Multiplier_Pg"};
    View<Text> Text_Coins_Score_Pg{this, "Text_Coins_Score_Pg"};
    View<Node> Label_Combo_Pg{this, "Label_Combo_Pg"};
    View<Text> Text_Combo_Multiplier_Pg{this, "Text_Combo_Multiplier_Pg"};
    View<Text> Text_Combo_Score_Pg{this, "Text_Combo_Score_Pg"};
    View<Node> Label_Boss_Pg{this, "Label_Boss_Pg"};
    View<Text> Text_Boss_Multiplier_Pg{this, "Text_Boss_Multiplier_Pg"};
    View<Text> Text_Boss_Score_Pg{this, "Text_Boss_Score_Pg"};
    View<Node> Label_AllEnemies_Pg{this, "Label_AllEnemies_Pg"};
    View<Text> Text_AllEnemies_Score_Pg{this, "Text_AllEnemies_Score_Pg"};
    View<Node> Label_NoDamage_Pg{this, "Label_NoDamage_Pg"};
    View<Text> Text_NoDamage_Score_Pg{this, "Text_NoDamage_Score_Pg"};
    View<Node> Label_Final_Pg{this, "Label_Final_Pg"};
    View<Text> Text_FinalScore_Pg{this, "Text_FinalScore_Pg"};
    View<Button> Btn_Next_Pg{this, "Btn_Next_Pg"};

    // The ball's panel.
    View<Node> Ball_Settlement{this, "Ball_Settlement"};
    View<Node> Batting_Score{this, "Batting_Score"};
    View<Text> Text_Batting_Score{this, "Text_Batting_Score"};
    View<Node> Kill_Score{this, "Kill_Score"};
    View<Text> Text_Kill_Score{this, "Text_Kill_Score"};
    View<Node> SpecialFighter_Score{this, "SpecialFighter_Score"};
    View<Text> Text_SpecialFighter_Score{this, "Text_SpecialFighter_Score"};
    View<Node> Label_FinalBall{this, "Label_FinalBall"};
    View<Text> Text_FinalScoreBall{this, "Text_FinalScoreBall"};
    View<Button> Btn_Next_Ball{this, "Btn_Next_Ball"};

    // The scroll map's panel.
    View<Node> Level_Activity{this, "Level_Activity"};
    View<Node> Label_Coins{this, "Label_Coins"};
    View<Text> Text_Coins_Multiplier{this, "Text_Coins_Multiplier"};
    View<Text> Text_Coins_Score{this, "Text_Coins_Score"};
    View<Node> Label_Combo{this, "Label_Combo"};
    View<Text> Text_Combo_Multiplier{this, "Text_Combo_Multiplier"};
    View<Text> Text_Combo_Score{this, "Text_Combo_Score"};
    View<Node> Label_Boss{this, "Label_Boss"};
    View<Text> Text_Boss_Multiplier{this, "Text_Boss_Multiplier"};
    View<Text> Text_Boss_Score{this, "Text_Boss_Score"};
    View<Node> Label_AllEnemies{this, "Label_AllEnemies"};
    View<Text> Text_AllEnemies_Score{this, "Text_AllEnemies_Score"};
    View<Node> Label_NoDamage{this, "Label_NoDamage"};
    View<Text> Text_NoDamage_Score{this, "Text_NoDamage_Score"};
    View<Text> Text_FinalScore{this, "Text_FinalScore"};
    View<Text> Text_BestScore{this, "Text_BestScore"};
    View<Text> Text_Clearance_Score{this, "Text_Clearance_Score"};
    View<Text> Text_TMP_FailedScore{this, "Text_TMP_FailedScore"};
    View<Text> Text_TMP_FailedActivityName{this, "Text_TMP_FailedActivityName"};
    View<Button> Btn_Next{this, "Btn_Next"};

    // Boss battles. One figure for each world boss, below WorldBossFigures, in the order of their index.
    View<Node> ParticleCanvas{this, "ParticleCanvas"};
    View<Node> WorldBossFigures{this, "WorldBossFigures"};
    std::vector<Handle<Node>> mWorldBossObjList;
    View<Node> WoldBoss{this, "WoldBoss"};
    View<Text> Text_DamageNum{this, "Text_DamageNum"};
    View<Node> Text_BossRush{this, "Text_BossRush"};
    View<Node> Text_PG_Success{this, "Text_PG_Success"};
    View<Node> Text_PG_Failed{this, "Text_PG_Failed"};
    View<Node> Text_PG_Title{this, "Text_PG_Title"};
    View<Node> Bg_PG_Failed{this, "Bg_PG_Failed"};
    View<Node> Image_Normal{this, "Image_Normal"};
    View<Node> Image_Active{this, "Image_Active"};
    View<Text> Text_BossRush_Time{this, "Text_BossRush_Time"};
};
