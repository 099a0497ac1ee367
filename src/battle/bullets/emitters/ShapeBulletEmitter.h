#pragma once

#include <memory>
#include <vector>

#include "battle/bullets/hits/AttackerAndAttackable.h"

class NormalBullet;
class NormalBulletAsset;

/// Lays out a figure of bullets, one after another, and lets them all go once the last has reached its point.
class ShapeBulletEmitter final : public AttackerAndAttackable {
public:
    struct ShapeBulletData {
        /// Seconds after the bullet before it.
        float mTime_ = 0.f;
        float mToPositionTime_ = 0.f;
        /// In the world.
        Vec3 mPosition_{0.f};
        /// Where it flies once it is let go.
        Vec3 mNormal_{0.f};
        /// Accepted in content, and has no effect.
        Vec3 mNormalRandom_{0.f};
    };

    std::vector<ShapeBulletData> mData_;
    std::shared_ptr<NormalBulletAsset> mAsset_;

private:
    static constexpr int kFinished = -1;

    void OnStart() override { mIndex_ = mAsset_ && !mData_.empty() ? 0 : kFinished; }
    void Update() override;

    void PlaceBullet(const ShapeBulletData& entry);
    void AdvanceFigure();

    std::vector<Handle<NormalBullet>> mUsedBullets_;
    float mTimer_ = 0.f;
    int mIndex_ = kFinished;
    bool mResumeAllBullets = false;
};
