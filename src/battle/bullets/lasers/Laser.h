#pragma once

#include <optional>

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/BulletBase.h"
#include "battle/bullets/lasers/LaserAsset.h"
#include "engine/animation/tween/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/renderers/LineRenderer.h"

class BulletEmitter;

/// A beam along its node's up axis. It hangs under its emitter, and hits with the values that the emitter has at that
/// moment; without an emitter, with its own. Lasers are destroyed, never pooled.
class Laser : public BulletBase {
public:
    enum class LaserWidthMode { eStart = 0, eHold = 1, eEnd = 2, eOutEnd = 3 };

    /// The layers of the screen's edges: left, right, top, bottom.
    static constexpr int kFirstEdgeLayer = BattleLayer::eScreenColliderL;
    static constexpr LayerBits kEdgeLayers = LayerBits{0b1111} << kFirstEdgeLayer;

    /// Makes a laser of the kind from its asset, and puts it in its place.
    template <class Kind, class Asset>
    static Handle<Node> Fire(const Asset& asset, const BulletRequest& request) {
        const Handle<Node> node = Node::Create("Laser");
        node->SetLayer(request.layer);
        const Handle<Kind> laser = node->AddComponent<Kind>();
        laser->ResetBeam();
        // Placed first, so that the beam never shows, or hits, at the world's origin.
        laser->Mount(request);
        laser->InitBy(asset);
        return node;
    }

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Starts the beam over. Unlike Reset, it keeps the attack data.
    virtual void ResetBeam();

    Handle<BulletEmitter> Emitter() const { return mEmitter_; }
    LineRenderer& Line() const { return *mLineRendererCom_; }
    LaserWidthMode WidthMode() const { return mLasetWidthMode_; }
    /// In the plane of the battle.
    Vec2 Direction() const;
    /// Of a circle that is cast along the beam: a little less than the beam shows.
    float ColRadius() const;
    /// The nearest of the things that the laser's mask, less some layers, holds.
    std::optional<RayHit2D> Cast(Vec2 from, Vec2 direction, float radius, float distance, LayerBits except = 0) const;

    Handle<AttackerAndAttackable> GetRootAttacker() override;
    Handle<AttackerAndAttackable> GetAttackFamily() override;
    float GetAttackValue() const override;
    float GetAttackChangeValue() const override;
    float GetCritChanceValue() const override;
    float GetCritAttackChangeValue() const override;
    float GetOneKillChanceValue() const override;
    float GetLowHpOneKillChanceValue() const override;
    float GetAttackedDropCoinChangeValue() const override;
    float GetAttackedDropCoinChangeValueOfSage() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override { LeaveFamilyRecord(); }
    /// Takes over the settings that all lasers have, and dresses the line.
    void SetUp(const LaserAsset& asset);
    /// What the laser's own layer touches.
    LayerBits TouchedLayers() const;
    bool IsEndless() const { return mWidths_.mTimeHold_ <= 0.f; }

    void StepWidth();
    virtual void SetWidth(float width) { Line().SetWidth(width); }
    /// Ends the laser's other tweens, and takes the line to a width.
    void EaseWidthTo(float width, float seconds);
    /// Advances the timers; true once the life time has run out.
    bool Age();
    void ShowHitEffect(Collider2D& target) const;

    LaserWidths mWidths_;
    float mMaxLength_ = 0.f;
    float mAttackEffectCheckTimer_ = 0.f;
    LayerBits mRaycastLayerCollisionMask_ = 0;

private:
    void Mount(const BulletRequest& request);
    void BlendWidth(float from, float to, float seconds, LaserWidthMode next);
    void EnterPhase(LaserWidthMode phase);

    Handle<BulletEmitter> mEmitter_;
    Handle<LineRenderer> mLineRendererCom_;
    Handle<Node> mColliderEffectPrefab_;
    float mColliderWidthFixedValue_ = 1.f;
    /// A fraction; negative for the full value.
    float mAttackPercent_ = -1.f;
    float mLiveTime_ = 0.f;
    float mLiveTimer_ = 0.f;
    float mWidthTimer_ = 0.f;
    LaserWidthMode mLasetWidthMode_ = LaserWidthMode::eStart;
};
