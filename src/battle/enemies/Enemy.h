#pragma once

#include "battle/enemies/EnemySettings.h"
#include "battle/enemies/display/EnemyBodyMotion.h"
#include "battle/objects/BattleObject.h"
#include "engine/animation/tween/Tween.h"

namespace engine {
class Animator;
class AudioClip;
class BehaviourTreeOwner;
class StateMachineOwner;
class TimelineDirector;
}  // namespace engine
class BulletEmitterGroup;
class BumpToObject;
class EnemyAnimatorController;
class EnemyHpBar;
class EnemyInfomation;
class PromoteFileld;

/// Anything hostile: fighters, turrets, scenery that can be shot, spawners and bosses. It sets itself up from the row
/// that its EnemyInfomation names, and stays hidden until its moment. Each group below has a source file of its own.
class Enemy : public BattleObject, public EnemySettings {
public:
    /// What the timeline switches take.
    enum ToggleState { eEnable = 0, eDisable = 1, eIgnore = 2 };
    static constexpr float BOSS_BUFF_TRIGGER_INTERVAL_TIME = 10.f;
    /// How many enemies have become vulnerable since the wave began.
    static inline PerRun<int> EnemyIgnoreAtkFinishedCounter;

    // Set-up, strength and weapons.
    bool mIsBoss() const;
    bool IsBossFamily() const override { return mIsBoss(); }
    bool ShowCanBeOntHitKill() const { return !mIsBoss(); }
    void InitBaseEnemyProperties(int table, int row);
    /// Both are percentages of the present values.
    void ReInitHpAndAtkVal(int hp, int atk);
    /// Adds a percentage of the attack that it was set up with.
    void ChangeAtkValue(int percent);
    void SetAttackValue(float v) override;
    void SetAttackChangeValue(float v) override;
    void SetBeAttackChangeValue(float v) override;
    void SetPartAttribute(int atk, int hp);
    void ChangeBulletEmitterGroup(const std::string& path);
    void ChangeEnemyAI(int aiIndex);
    void Reset() override;
    void RecordBullet(Handle<AttackerAndAttackable> bullet) override;
    void unRecordBullet(Handle<AttackerAndAttackable> bullet) override;
    const std::vector<Handle<AttackerAndAttackable>>& AvailableBullets() const { return mAvailableBullets; }

    // Arrival.
    void ActiveEnemyByParticlePlay();
    /// A delay runs on `controlObj`, since the enemy is still inactive.
    void ActiveEnemyByActiveZone(Handle<Component> controlObj);
    void InitWhenBossInScrollMap();
    void FirstPauseAllBulletEmittersAndGroup(bool enable);
    void SetCollidersEnable(bool enabled);
    static void ResetEnemyIgnoreAtkFinishedCounter() { EnemyIgnoreAtkFinishedCounter = 0; }
    /// For timelines: 1 is on, 0 is off, and 2 changes nothing.
    void ControlBehaviourTree(int s);
    void ControlAllBulletEmitter(int s);
    void ControlAISystem(int s);
    void ControlAllColliders(int s);
    void ControlIgnoreAttack(int s);
    void ControlUpdateLiveTime(int s);
    void ShowBossWarning(int s);

    // Fighting.
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;
    void ChangeHp(int v, int tag = HpChangeTag::eNone) override;
    float GetBeAttackChangeValue() const override;
    int GetRemainScore() const;
    void ShowEnemyHpBar();
    void PoolStoreHpBar();
    void SetIsDelayDead(bool delay) { mIsDelayDead_ = delay; }
    void SetDalayTime(float seconds) { mDelayTime_ = seconds; }
    void SetDelayDeadTime();

    // Buffs.
    bool AddBufEffectorByType(int type, BufEffector be) override;
    void RemoveBufEffectorByType(int type) override;
    bool mIsFreezeMoveAction() const { return mIsFreezeMoveAction_; }
    void mIsFreezeMoveAction(bool freeze);
    bool mIsFreezeEmitAction() const { return mIsFreezeEmitAction_; }
    void mIsFreezeEmitAction(bool freeze);
    void SetPauseAdditionScript(bool pause);
    void SetPauseAnimation(bool pause);

    // Death.
    void SetDead(bool dead) override;
    void DoWhenDeadLogic() override;
    /// Scores, drops and explodes; only the first call does anything.
    void DoDeadLogic();
    /// Takes it away with no score, drops or effects. Its wave still counts it as gone.
    void ForceDestoryEnemy(bool clearCombo = true);
    void SetHomelandEnemyDestoryCallback(std::function<void()> callback);

    Handle<EnemyInfomation> mInfo_;
    std::string mName_;
    float mBaseScore_ = 0.f;
    float mOriginAttackVal_ = 1.f;
    Handle<BulletEmitterGroup> mEmitterGroup_;
    Handle<EnemyAnimatorController> mEnemyAnimatorController_;
    Handle<PromoteFileld> mPromoteFileld_;
    Handle<TimelineDirector> mTimelineDirector_;
    Handle<BehaviourTreeOwner> mBTCom_;
    /// What the AI has started, so that it can stop them.
    Tween mAI_Use_MoveSequence_;
    Tween mAI_Use_RotateSequence_;
    /// It has changed to its rampage weapons.
    bool mIsCrazy_ = false;
    /// It died on the defence barrier.
    bool mIsHitShieldDie_ = false;
    /// With this it lives on for mDelayTime_ after its last hit point is gone.
    bool mIsDelayDead_ = false;
    float mDelayTime_ = 0.f;
    bool mIsBeginDelayTime_ = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    friend Reflect<Enemy>;

    void FindParts();
    void DropAnchorsOfNestedEnemies();
    void ReadRecord();
    void ScaleEmitters();
    void SetFullHp(int hp);
    void AddAI(int aiIndex);
    void SetAIEnabled(bool enabled);
    Handle<Animator> FindLastAnimator() const;

    void CacheAndClaimParts();
    void AwaitEntrance();
    void Hide();
    void MakeZoneProbe();
    void StartFighting();
    void WakeInZone();
    Routine DelayActiveEnemyByActiveZone(float time);
    Routine DelayActiveAIMachine();

    void Update() override;
    void LateUpdate() override { mBodyMotion_.Bank(GetNode().Position(), Time::Delta()); }
    void CountLiveTime(float dt);
    void UpAttackValueOverTime(float dt);
    void DoHpBarHideLogic(float dt);
    void ReportBossHp();
    void BookWorldBossDamage(int damage);

    bool PassBossLockout(int type, float holdSeconds);
    void FollowFreezes(int changedType, bool present);
    void AddExtraBuff();

    void BeginBossDeath();
    void KillOtherEnemies();
    void LeaveScrollMap();
    Routine DoBossShakeAndKill();
    void ScoreKill();
    void GiveRewards();
    void LeaveRemains();
    void DisarmBoss();
    void RemoveBody(bool fallsOff);
    bool DoCheckYPosDestoryLogic();
    void CheckSceneCanDestoryObjectLogic(float dt);

    std::vector<Handle<Collider2D>> mColliders_;
    Handle<Animator> mAniCom_;
    Handle<BumpToObject> mBumpCom_;
    Handle<StateMachineOwner> mFSMCom_;
    Handle<Node> mActiveZoneCheckObject_;
    Handle<Node> mSpecialParticle_;
    std::vector<Handle<AttackerAndAttackable>> mAvailableBullets;
    /// A timeline has switched the weapons off, so arriving must not switch them on.
    bool mTimeLineControlEmitter_ = false;

    EnemyBodyMotion mBodyMotion_;
    std::vector<std::shared_ptr<AudioClip>> mBeAtkSoundList_;
    float mBeHitPlaySoundTImer_ = 0.f;
    Handle<EnemyHpBar> mHpBar_;
    Handle<Node> mHpPos_;
    float mLastHpPercent_ = 1.f;
    float hideTime = 0.f;

    static constexpr float kAttackRiseSeconds = 20.f;
    bool mUpdateLiveTime_ = false;
    float mLiveTime_ = 0.f;
    int mUpAttackTimes_ = 0;
    float mUpAttackValTimeInterval_ = kAttackRiseSeconds;

    /// The next buff may bring a second one with it.
    bool anotherBuf = true;
    bool mIsFreezeEmitAction_ = false;
    bool mIsFreezeMoveAction_ = false;
    /// By buff type, the game time until which a boss refuses it.
    OrderedMap<int, double> mBossBufCountDownTimeDict_;

    bool mHasRunDeadLogic_ = false;
    Handle<Animator> mAnimator_;
    bool mCheckSceneCanDestoryObjectDestory_ = false;
    float mCheckSceneCanDestoryObjectDestoryTimer_ = 0.f;
    std::function<void()> mHomelandEnemyDestoryCallback_;
};
