#pragma once

#include <memory>
#include <string>

#include "game/Facets.h"
#include "game/flow/BattleTypes.h"

class BattleWaveData;
class DefendObjectController;
class Player;
class StageData;
class WaveController;

/// The names of the routines that carry a battle from wave to wave. The state `eEndPlay` stops them all.
struct BattleRoutine {
    static constexpr const char* kStartGame = "StartGame";
    static constexpr const char* kNextWave = "NextWave";
    static constexpr const char* kStartEndlessGame = "StartEndlessGame";
    static constexpr const char* kNextEndlessWave = "NextEndlessWave";
    static constexpr const char* kNextPvpWave = "NextPvpWave";
};

/// A facet of GameManager: which battle is chosen or being fought, and where it stands.
class CurrentBattle : public ManagerFacet {
public:
    using GameModeType = ::GameModeType;
    using ActivityType = ::ActivityType;
    using GameState = ::GameState;
    using PlayerFightStatus = ::PlayerFightStatus;
    using StageType = ::StageType;
    using StageDifficulty = ::StageDifficulty;
    using PilotSkillMode = ::PilotSkillMode;

    /// The wave counter is this much ahead of the running wave's place in the stage's list.
    static constexpr int kWaveCounterLead = 2;

    // Choosing the battle.

    /// The mode becomes that of the stage.
    void SetCurrentStageIndex(int index);
    /// `type` is the activity stage's row. With `SrcSet` it is also the activity that the player entered from.
    void SetCurrentActivityModeType(int type, bool SrcSet);
    /// Leaves the mode as it is.
    void SetCurrentFirstPlayModeIndex(int index);
    int GetCurrentStageIndex() const { return mCurrentStageIndex_; }
    int GetCurrentActivityModeType() const { return mActivityModeType_; }

    /// The running data's current stage; may be null.
    std::shared_ptr<StageData> CurrentStage() const;
    /// The current stage's kind, whatever the mode; `eNormal` without a stage.
    ActivityType CurrentStageKind() const;
    bool IsDifficulty(StageDifficulty difficulty) const;
    bool IsScrollMapStage() const;
    /// 0 without a stage.
    int WaveCount() const;
    /// Null for an index that the stage lacks.
    std::shared_ptr<BattleWaveData> WaveRow(int index) const;
    /// The wave counter at the middle of the stage.
    int HalfWayCounter() const { return WaveCount() / 2 + 1; }
    bool IsMode(GameModeType mode) const { return mGameModeType_ == mode; }
    GameModeType GetGameModeType() const { return mGameModeType_; }
    void SetGameModeType(GameModeType mode) { mGameModeType_ = mode; }
    int GetActivityModeType() const { return mActivityModeType_; }
    int GetSrcActivityModeType() const { return mSrcActivityModeType_; }
    float GetCurrentStageProgress() const { return mRunningStageProgress; }
    /// In activity mode, on a stage of that kind.
    bool IsActivity(ActivityType kind) const;
    bool IsBallActivity() const { return IsActivity(ActivityType::eBall); }
    bool IsTrialFieldActivity() const { return IsActivity(ActivityType::eTrialField); }
    /// The modes of the main stages: normal, defend and boss.
    bool IsNormalModeType() const { return mGameModeType_ < GameModeType::eActivityMode; }
    bool IsPayChangeDifficultGameMode() const { return IsNormalModeType(); }

    // Where it stands.

    GameState GetGameState() const { return mGameStateV_; }
    /// `eEndPlay` also stops the battle's routines.
    void SetGameState(GameState state);
    int GetCurrentWaveIndex() const { return mCurrentWave_ - kWaveCounterLead; }
    bool IsExpeditionActivityWaveOver() const {
        return IsActivity(ActivityType::eExpedition) && mCurrentWave_ > WaveCount();
    }
    /// Seconds of play; negative while no battle runs.
    float TimeInBattle() const { return mBattleTimer_; }
    /// Only ordinary and endless stages have a progress.
    void UpdateRunningStageProgress();

    // The player's settings.

    void SetPlayerControlMode(PlayerControlMode mode);
    PlayerControlMode GetPlayerControlMode() const { return mPlayerControlMode_; }
    void SetPilotSkillMode(PilotSkillMode mode);
    PilotSkillMode GetPilotSkillMode() const { return mPilotSkillMode_; }

    GameState mGameStateV_ = GameState::eNormal;
    PlayerFightStatus FightStatus = PlayerFightStatus::eFree;
    GameModeType mGameModeType_ = GameModeType::eNormalMode;
    int mCurrentStageIndex_ = 0;
    int mActivityModeType_ = 0;
    int mSrcActivityModeType_ = 0;
    /// The activity's entry is paid with stamina, rather than with diamonds.
    bool mIsUseEnergy_ = false;
    /// How often the player has failed to pass the stage.
    int mPassStageFailTimes_ = 0;
    /// A purchase has made the main stages easier.
    bool mIsPayChangeDifficulty_ = false;
    /// Seconds since 1970.
    int64_t mStartBattleTimestamp_ = 0;
    /// This is a new player's very first battle.
    bool mFirstPlayTag_ = false;
    bool mResumeGameTag = false;
    /// The battle starts in the middle of the stage.
    bool mStageHalfStartTag = false;
    bool IsInFightScene = false;
    /// True until the victory flight begins.
    bool IsLevelDefeat = true;
    bool mNeedShowPauseUIWhenLoseFocus_ = false;
    bool IsClickResponse = true;
    float mBattleTimer_ = -1.f;
    /// From 0 to 1; negative before the first battle.
    float mRunningStageProgress = -1.f;

    /// 1 before the battle, and raised before each wave is made.
    int mCurrentWave_ = 0;
    /// How often the running wave of a defend stage has been repeated.
    int mCurrentWaveSecondStep_ = 0;
    Handle<WaveController> mCurrentWaveController_;
    /// The largest sum of the maximum HP of the bosses that this wave has shown together.
    int GetMoreBossTotalMaxHp = 0;
    /// Seconds until the enemies' bullets are cleared in this wave; -1 when they are not to be.
    float mClearScreenBulletsCountDown_ = -1.f;
    /// The rate at which the pilot skill charges in the running wave.
    float PilotSkillEnergyInWave_ = 0.f;
    /// The damage that the plane took, by wave counter. A wave without a hit has no entry.
    OrderedMap<int, float> mPlayerDmgStatisMap_;

    Handle<Player> mPlayer_;
    PlayerControlMode mPlayerControlMode_ = PlayerControlMode::eOffsetFinger;
    PilotSkillMode mPilotSkillMode_ = PilotSkillMode::eStayScreen;
    /// Time slows down while no finger is on the screen.
    bool mEnableUntouchSlow_ = false;
    int mPlayerRemainingRebornTime_ = 0;
    float mKillEnemyRecoveryHpVal_ = 0.f;
    float mEnemyBulletSpeedDownFactor_ = 1.f;
    /// How many of the plane's next one-hit-kill rolls are sure to succeed.
    int mMustBeOneKillTime_ = 0;
    /// How often the pilot's skill has been fired.
    int mBombPlayTimes_ = 0;

    // What the camera sees of the play plane is wider at the top: "Max" is the top edge, and "Min" the bottom one.
    float mMinLeftScreenX_ = 0.f;
    float mMaxLeftScreenX_ = 0.f;
    float mMinRightScreenX_ = 0.f;
    float mMaxRightScreenX_ = 0.f;
    float mMinScreenY_ = 0.f;
    float mMaxScreenY_ = 0.f;

    /// The map scrolls at the speed of the entry.
    bool IsMapSrollFasting = false;
    /// The scroll-map stage is a chain of pieces; then the index and the node of the last one placed.
    bool mIsInMulitClipStage_ = false;
    int mMulitClipIndex_ = 0;
    Handle<Node> mCurrentMulitClipObject_;

    /// The barrier of a defend stage, and whether it acts.
    Handle<DefendObjectController> mDefendObjectController_;
    bool mDoDefendObjectControllerLogic_ = true;

protected:
    void UpdateBattleTimer();
};
