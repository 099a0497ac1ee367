#pragma once

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/hits/Buffs.h"
#include "framework/Prelude.h"

namespace engine {
class LineRenderer;
}
class AttackerAndAttackable;

/// What a field laser is fired with.
struct FieldLaserShot {
    /// Round this node it looks for a target.
    Handle<Node> serchTrans;
    /// It starts here, or without one at the search's centre.
    Handle<Node> fatherTrans;
    float radius = 0.f;
    /// How many targets it may hit, one after the other.
    int linkTime = 1;
    int atkVal = 0;
    Color color = kWhite;
    LayerBits layerMask = MaskOf(CollisionLayer::eEnemy | CollisionLayer::eEnemyCanCollideBullet);
    BufCreator buff;
    /// Taken without a search.
    Handle<Node> targetItem;
    Handle<Node> ignoreObj;
    float dropCoinRate = 0.f;
    float dropCoinRateOfSage = 0.f;
};

/// A pooled bolt that swells, hits once, jumps on to the next enemy, and fades.
class FieldLaser final : public Component {
public:
    static constexpr float mMaxWidth_ = 0.15f;

    /// False when it finds no target.
    static bool Fire(const FieldLaserShot& shot);

    bool Init(const FieldLaserShot& shot);
    void SetColor(Color c);
    void SetLineWidth(float v);

    /// Seconds.
    float mMaxTimer_ = 0.5f;

private:
    void OnCreate() override;
    void Update() override;

    void SearchTarget();
    void FollowEnds();
    void Strike();
    void ShowLock() const;
    void End();

    FieldLaserShot mShot_;
    Handle<LineRenderer> mLineRendererCom_;
    /// The node of the collider, and the body behind it.
    Handle<Node> mTarget_;
    Handle<AttackerAndAttackable> mAttackableTarget_;
    /// The ends stay here when their nodes are gone.
    Vec3 mPrePos_{0.f}, mPreTargetPos_{0.f};
    /// Jumps left.
    int mLinkedTimer_ = 0;
    float mTimer_ = 0.f;
    float mEachSplitTimer_ = 0.f;
    bool mIsActived_ = false;
    bool mAttacked_ = false;
};
