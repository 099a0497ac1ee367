#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"

namespace engine {
class Collider2D;
}
class AIMachine;

/// A fighting body: the player's plane or an enemy. It takes hits, suffers buffs and dies.
/// It has no frame of its own: a subclass calls DoIgnoreAttackTimerLogic, DoBufLogic and DoCheckHpLogic.
class BattleObject : public AttackerAndAttackable {
public:
    // Hits.
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;
    void UpdateAICollectBeAttackData(int v);
    virtual void DoCheckDodgeLogic();
    virtual bool IsDodgeEffectRunning() { return false; }
    /// True when a shield takes the hit.
    virtual bool DoIceSheildBoomLogic() { return false; }

    // Invulnerability.
    /// With `colliderEnable` the colliders are off for that time too.
    void SetIgnoreAttackTime(float seconds, bool colliderEnable);
    float GetIgnoreAttackTime() const { return mIgnoreAttackTimer_; }
    virtual void SetIgnoreAttackLogic(bool ignore, bool effectColliderWhenIgnore);
    void DoIgnoreAttackTimerLogic(float dt);

    // Death.
    virtual void DoCheckHpLogic();
    virtual void DoWhenDeadLogic() {}
    void SetDead(bool dead) override;

    // Buffs.
    void BufEffectFromCreator(Handle<AttackerAndAttackable> data) override;
    bool AddBufEffectorByType(int type, BufEffector be) override;
    void RemoveBufEffectorByType(int type) override;
    virtual void DoBufLogic(float dt);
    /// Call it again when the model has changed.
    void InitFXPos();
    void AddBuffEffectorFx(int type);
    void AddBuffEffectorHitFx(int type, const Node& at);

    // Floating texts.
    virtual void ShowHpReduceText(int v);
    virtual void ShowCirtHpReduceText(int v);
    virtual void ShowDodgeText(const std::string& text);
    virtual void ShowOneHitKillText(const std::string& text);

    /// Whether the hit that was taken last was dodged.
    bool mIsDodgeOneAtkTime_ = false;
    /// What field lasers aim at.
    Handle<Node> mFiledLaserLockTransform_;
    bool mIgnoreAttackLogic_ = false;
    float mIgnoreAttackTimer_ = 0.f;
    bool mIsCanOneKill_ = true;
    float mDelayCallOnDeadTime_ = 0.f;
    Handle<AIMachine> mAiCom_;
    std::function<void()> IgnoreAttackFinished;

protected:
    void OnCreate() override;
    void StoreBuffEffects();

    /// Where buff effects sit on the body. An entry may be empty.
    std::vector<Handle<Node>> mFxPosTranforms_;
    std::vector<Handle<Collider2D>> mAllCollider2D_;
    std::vector<BufCreator> mBufCreatorTempUseList_;

private:
    void SetAllCollidersEnabled(bool enabled);
    void TakeDamage(AttackerAndAttackable& attacker, int damage, bool critical);
    void RollCoinDrops(AttackerAndAttackable& attacker);
    void AddRandomBuff(const BufCreator& source);
    void Splash(AttackerAndAttackable& attacker);

    std::vector<BufEffector> mBufEffectorTempUseList_;
    OrderedMap<int, std::vector<Handle<Node>>> mBufFxEffectObjects_;
};
