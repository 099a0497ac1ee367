#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator/Animator.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/PvpInfo.h"
#include "ui/battle/hud/BattleStateIcons.h"

class Activity;
namespace engine {
class SkeletonGraphic;
}
class PilotSkill;
class PilotSkillBtn;

/// One slot of the level bar: its gem shows when the experience has reached it.
class Bg_ExpItemSAComponent final : public Component {
public:
    void Show(bool show);
    bool IsShow() const;

    View<Node> ExpItem{this, "ExpItem"};
};

/// The head-up display of every battle: waves, gold, experience and level, the boss's bar, score and combo, the
/// battle's clock, buff icons, the pilot's skill, the duel's panel, the homeland's round and the pause button. The
/// game scene opens it by itself; the battle reaches it by refresh event, and asks it where gems fly to.
class UI_InGame final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_InGame";
    static constexpr int kMaxExpCount = 5;
    /// Frames that the trailing boss bar takes to catch up.
    static constexpr int kTrackFrames = 30;

    /// True from the end of the start-up until the window is destroyed.
    static bool IsExist() { return *sIsExist; }
    /// Null while the scene has none.
    static Handle<UI_InGame> Find();

    void Init() override;
    void Update() override;

    void InitWhenBattleStart();
    /// The slot that the next gem fills; empty when the bar is full or not made yet.
    Handle<Node> GetCurExpTransform() const;
    Handle<Node> GetExpIconTransform() const;
    void SetBossBloodPercent(float percent, bool resetTrack);
    /// The share of the world boss's fight that is left, by time.
    float GetBossHpPercentByWorldBoss() const;
    void ShowSelectSkillRlt(const std::string& text);
    /// Shapes the name and description of a skill that may soon be announced, as one of a choice's candidates.
    void ShapeSkillCaptionAhead(std::string name, std::string description);
    /// Gives the hidden panel of the skill gained one line of this text, as ShowSelectSkillRlt would, and builds its
    /// mesh, so that showing the panel later builds none: line 0 the name, 1 the description with the panel's own.
    /// Nothing while the panel is shown: it keeps what it says.
    void ReadySkillCaption(const std::string& text, int line);
    /// Shapes the level label as the next level-up will show it: the bar shows a new level a second after the gem
    /// that brings it, and that frame then only lays the letters out.
    void ShapeNextLevelAhead();
    void ShowBlindEffect(const std::string& seconds);
    void SetHLTime();
    void UpdateChestNumText(const std::string& = {});
    int64_t GetGameTime() const { return mGameTime_; }
    bool IsInitFinished() const { return mInitFinish_; }

    // The pilot's skill.
    void InitPilotSkillData();
    void RefreshPilotSkillMode();
    void InitStayModel();
    void InitFollowMode();
    void RefreshPilotSkillInfo();
    void SetFillAmount(float goal);
    void DoPilotSkillFillAmountLogic();
    void PilotSkillSpine();
    void SpinePilotOver();
    void FlyEnergy(int energy, Vec3 worldPosition);
    const std::shared_ptr<PilotSkill>& CurrentPilotSkill() const { return mCurPilotSkill; }

    // The duel.
    void InitPvpUI();
    void InitPvpTalk();
    void RefreshPvpUI(const OrderedMap<std::string, std::shared_ptr<PvpInfo>>* players);
    void PvpTipsOffline();
    /// Back to the menu with the stake given back, when the rival never came.
    void QuitDeserted();
    void ShowPvpChat(int type);
    void BackPvpCost();
    void ShowPvpSelectSkillRlt(const std::string& text);
    void ShowPvpGo(const std::string& text);
    void AtkSkillGoTo(const std::string& text);
    void CreateSelfSkill(const std::string& text);

    // The buff icons.
    void AddBattleState(BattleStateType state, float seconds);
    void RemoveBattleState(BattleStateType state);
    void AddBattleStateInBall(BattleStateType state, float seconds);
    void RemoveBattleStateInBall(BattleStateType state);
    Handle<Icon_BuffSAComponent> BattleStateIcon(BattleStateType state) const;

    int maxWave = 50;

private:
    /// Shows the hint to speed the battle up while the battle asks for it and no story dialogue holds the battle.
    void DrawSkipHint();
    void OnDisposed() override;
    Routine StartUp();
    void ListenToBattle();
    void ListenToScores();
    void ArrangeForStage();
    void ArrangeForMode();
    void CountFirstPassEntry();
    void ShowWave(bool atStart);
    void ShowGold();
    void ShowExpStatus(const std::string& status);
    void ShowOrHideBossHp(const std::string& show);
    void RefreshScore();
    Routine PlayExpAnimation(int added);
    void ShowLevel();
    std::string LevelText(int level) const;
    void StepBossTrack();
    void StepBattleTime();
    void StepRoundTime();
    void StepBlinding();
    void StepMissileRain();
    void EndBlinding();
    void SetActive(const View<Node>& node, bool active);
    static void AddBattleStateEvent(const std::string& text, bool ball);

    void OnStayButton(const std::string& phase);
    Routine FirePilotSkill();

    static inline PerRun<bool> sIsExist;

    int mMaxExpCount_ = kMaxExpCount;
    std::vector<Handle<Bg_ExpItemSAComponent>> mExpItemList_;
    std::string mLvFormatStr_;
    float bossPercent_ = -1.f;
    float bossTrackLastPercent_ = 0.f;
    int trackTime_ = kTrackFrames;
    int bossTrackTimer_ = 0;
    bool needRefreshBossRushTime_ = false;
    int64_t mGameTime_ = 0;
    float mTimer_ = 0.f;
    bool mInitFinish_ = false;
    /// The battle has asked for its hint that a tap speeds it up.
    bool mSkipAsked_ = false;
    std::shared_ptr<Activity> _activity;
    int mHLWave_ = -1;
    float mHLTime_ = 0.f;
    bool mStartHLTime_ = false;
    bool mTempBoolValInHL_ = false;
    bool mIsBlindEffectRunning_ = false;
    float mBlindTime_ = 0.f;
    float mBlindWiateTime_ = 5.f;
    Vec3 mBlindSpriteSrcScale_{1.f};
    bool isPlayGoOut = false;
    float mHLMissileTime_ = 0.f;
    float mWiateMissileT_ = 1.f;

    std::shared_ptr<PilotSkill> mCurPilotSkill;
    Handle<SkeletonGraphic> mSpinePilot;
    /// The button that flies with the plane, for the mode that has it.
    Handle<PilotSkillBtn> Pilot_SkillBtn;
    bool hasInitStayMode = false;
    bool hasInitFollowMode = false;
    bool playEnoughEf = true;
    int psFrameCount = 0;
    float aveFillAmount = 0.f;
    float goalFillAmount = 0.f;
    /// The portrait is playing: the game stands still until it ends.
    bool mPilotSpinePlaying_ = false;

    Vec3 mSelfAtkSkillPos_{0.f};
    /// The player's own skills of the duel so far.
    std::map<BattleStateType, Handle<Icon_BuffSAComponent>> mBattleStateItemDic;
    std::vector<Handle<Icon_BuffSAComponent>> mPooledItems;
    std::map<BattleStateType, Handle<Icon_BuffSAComponent>> mBattleStateItemInBallDic_;
    std::vector<Handle<Icon_BuffSAComponent>> mPooledItemsInBall;

    View<Node> PlayerInfo{this, "PlayerInfo"};
    View<Node> Wave{this, "Wave"};
    View<Text> Text_TMP_Wave{this, "Text_TMP_Wave"};
    View<Node> Coin{this, "Coin"};
    View<Text> Text_TMP_Coin{this, "Text_TMP_Coin"};
    View<Node> Exp{this, "Exp"};
    View<Text> Text_ExpNum{this, "Text_ExpNum"};
    View<Node> Upgrade{this, "Upgrade"};
    View<Text> Text_UpgradeNum{this, "Text_UpgradeNum"};
    View<Node> Chest{this, "Chest"};
    View<Text> Text_ChestNum{this, "Text_ChestNum"};
    View<Node> BossCoin{this, "BossCoin"};
    View<Text> Text_BossCoinNum{this, "Text_BossCoinNum"};
    View<Node> LevelExp_ItemList{this, "LevelExp_ItemList"};
    View<CanvasGroup> LevelExp_Fade{this, "LevelExp_ItemList"};
    View<Text> Text_TMP_Lvel{this, "Text_TMP_Lvel"};
    View<Bg_ExpItemSAComponent> Bg_ExpItem{this, "Bg_ExpItem"};
    View<Slider> BossHP_FillArea{this, "BossHP_FillArea"};
    View<Slider> BossHP_FillAre2{this, "BossHP_FillAre2"};
    View<Node> BossHP{this, "BossHP"};
    View<Text> Text_TMP_Boss{this, "Text_TMP_Boss"};
    View<Node> Bg_GetSkill{this, "Bg_GetSkill"};
    View<Text> Skill_Name{this, "Skill_Name"};
    View<Text> Skill_Desc{this, "Skill_Desc"};
    View<Node> Score{this, "Score"};
    View<Text> Text_TMP_TotalScore{this, "Text_TMP_TotalScore"};
    View<Node> BossScore{this, "BossScore"};
    View<Text> Text_TMP_BossScore{this, "Text_TMP_BossScore"};
    View<Animator> Combo{this, "Combo"};
    View<Text> Text_TMP_Combo{this, "Text_TMP_Combo"};
    View<Node> BossRush_Time{this, "BossRush_Time"};
    View<Text> Text_TMP_BossRush_Time{this, "Text_TMP_BossRush_Time"};
    View<Node> Icon_BattingMaster_EventPass{this, "Icon_BattingMaster_EventPass"};
    View<Node> Text_Skip{this, "Text_Skip"};
    View<Button> BtnPause{this, "BtnPause"};
    View<Node> Buff{this, "Buff"};
    View<Icon_BuffSAComponent> Icon_Buff{this, "Icon_Buff"};
    View<Node> Batting_Buff{this, "Batting_Buff"};
    View<Icon_BattingBuffSAComponent> Icon_BattingBuff{this, "Icon_BattingBuff"};
    View<Node> BattleBlackBack{this, "BattleBlackBack"};
    View<Node> BarttleBlindHole{this, "BarttleBlindHole"};
    View<Node> Home_Atk{this, "Home_Atk"};
    View<Text> Text_TMP_Round_Time{this, "Text_TMP_Round_Time"};
    View<Text> Text_TMP_Round_AddTime{this, "Text_TMP_Round_AddTime"};
    View<Node> Platform_Num{this, "Platform_Num"};
    View<Text> Text_Platform_Num{this, "Text_Platform_Num"};

    // The pilot's skill.
    View<Node> Pilot_Skill{this, "Pilot_Skill"};
    View<Button> Btn_PilotSkill{this, "Btn_PilotSkill"};
    View<Image> Icon_Pilot_Skill{this, "Icon_Pilot_Skill"};
    View<Image> Pilot_Skill_CD{this, "Pilot_Skill_CD"};
    View<Node> Img_pilotSkillReady{this, "Img_pilotSkillReady"};
    View<Node> Pilot_Skill_Ban{this, "Pilot_Skill_Ban"};
    View<Node> FX_nengliang{this, "FX_nengliang"};
    View<Node> Panel_PilotSpine{this, "Panel_PilotSpine"};
    View<Node> PilotSpinePos{this, "PilotSpinePos"};

    // The duel.
    View<Node> Pvp{this, "Pvp"};
    View<Node> Bg_1p{this, "Bg_1p"};
    View<Node> Bg_2p{this, "Bg_2p"};
    View<Slider> PlayerId_1p{this, "PlayerId_1p"};
    View<Slider> PlayerId_2p{this, "PlayerId_2p"};
    View<Text> Text_PlayerId_1p{this, "Text_PlayerId_1p"};
    View<Text> Text_PlayerId_2p{this, "Text_PlayerId_2p"};
    View<Text> Text_TMP_Wave_1p{this, "Text_TMP_Wave_1p"};
    View<Text> Text_TMP_Wave_2p{this, "Text_TMP_Wave_2p"};
    View<Node> Speech_Bubble_1p{this, "Speech_Bubble_1p"};
    View<Node> Speech_Bubble_2p{this, "Speech_Bubble_2p"};
    View<Text> Text_Talk_1p{this, "Text_Talk_1p"};
    View<Text> Text_Talk_2p{this, "Text_Talk_2p"};
    View<Bg_Skill_Atk_1PSAComponent> Bg_Skill_Atk_1P{this, "Bg_Skill_Atk_1P"};
    View<Bg_Skill_Atk_2PSAComponent> Bg_Skill_Atk_2P{this, "Bg_Skill_Atk_2P"};
    View<Node> Player_1_Skill{this, "Player_1_Skill"};
    View<Bg_Skill_Item1_1pSAComponent> Bg_Skill_Item1_1p{this, "Bg_Skill_Item1_1p"};
    View<Node> Player_2_Skill{this, "Player_2_Skill"};
    View<Bg_Skill_Item1_2pSAComponent> Bg_Skill_Item1_2p{this, "Bg_Skill_Item1_2p"};
    View<Text> Text_Countdown{this, "Text_Countdown"};
    View<Button> Btn_Talk{this, "Btn_Talk"};
    View<Node> Btn_Talk_Select{this, "Btn_Talk_Select"};
    View<Button> Btn_SH{this, "Btn_SH"};
    View<Button> Btn_Hi{this, "Btn_Hi"};
    View<Button> Btn_Like{this, "Btn_Like"};
    View<Button> Btn_Dislike{this, "Btn_Dislike"};
    View<Node> Spine_Pvp_Statr{this, "Spine_Pvp_Statr"};
    View<Node> Text_Go{this, "Text_Go"};
    View<Node> Bg_Atk_Tips{this, "Bg_Atk_Tips"};
    View<Text> Atk_Skill{this, "Atk_Skill"};
    View<Bg_Skill_Atk_TipsSAComponent> Bg_Skill_Atk_Tips{this, "Bg_Skill_Atk_Tips"};
};
