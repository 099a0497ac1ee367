#pragma once

#include "battle/objects/BattleObject.h"

class ModelMaterialNode;
class Player;
class PlayerHpbar;

/// One plane of the fleet that flies against the world boss. It is steered with the others, but is hit and lost alone.
class PlayerInWorldBoss final : public BattleObject {
public:
    /// Books a plane as lost, and ends the battle with the last.
    static void CountLoss();

    void InitWith(Handle<Player> leader, int hp);
    void DoBeAttackLogic(Handle<AttackerAndAttackable> attacker) override;
    void DoBeAttackProtectTimeLogic(float dt);
    void DoCheckHpLogic() override;
    void ShowDeadEffect();

    /// Seconds left, and seconds after each hit.
    float mBeAttackProtectTimer_ = 0.f;
    float mBeAttackProtectTime_ = 1.f;
    bool mShowBeAttackEffect_ = false;
    bool mIsDodgeEffectRunning_ = false;

    // How a hit shakes the camera.
    float mBeAtkShakeDuration_ = 0.5f;
    Vec3 mBeAtkShakePositionOffset_{0.07f, 0.07f, 0.f};
    float mBeAtkShakeRotationStrength_ = 0.7f;

    Handle<Player> mFather_;
    Handle<PlayerHpbar> mExPlaneHpBar_;

private:
    void Update() override;
    void Roll();
    void SetColliderEnabled(bool enabled);

    Handle<Collider2D> mColliderCom_;
    std::vector<Handle<ModelMaterialNode>> mModelMaterialNodes_;
};
