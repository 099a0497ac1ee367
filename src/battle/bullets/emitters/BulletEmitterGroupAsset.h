#pragma once

#include <memory>
#include <vector>

#include "battle/bullets/emitters/BulletEmitterAsset.h"

namespace engine {
class BehaviourTree;
}
class BulletEmitterGroup;

/// One emitter of a weapon.
struct BullerEmitterAssetExtend {
    std::shared_ptr<BulletEmitterAsset> mBulletEmitterAsset_;
    Vec3 mOffset_{0.f};
    /// It waits until something switches it on.
    bool mIsInactiveDefault_ = false;
    /// These two are accepted in content, and have no effect.
    bool mIsFollowGroup_ = false;
    float mFollowRate_ = 0.f;
    /// Runs once on the emitter, and again after each reset.
    std::shared_ptr<const BehaviourTree> mBehaviourTreeData_;
};

/// A weapon: its emitters, and how it aims and ends. See docs/weapons.md.
class BulletEmitterGroupAsset : public Asset {
public:
    enum class BulletEmitterGroupLiveType { eHp, eTime };

    bool IsEmitterExist(int index) const { return index >= 0 && index < std::ssize(mAllEmitters_); }
    /// False for an index out of range.
    bool RemoveEmitterAssetExtendData(int index);
    /// Entries come from content alone: this accepts the call and adds none.
    bool AddEmitterAssetExtendData() { return true; }
    virtual void AfterCreateEmitter(Handle<BulletEmitterGroup> group) {}

    std::vector<BullerEmitterAssetExtend> mAllEmitters_;
    /// For the enemies' AI.
    int mMainEmitterIndex_ = -1;
    std::shared_ptr<const BehaviourTree> mBehaviourTreeData_;

    BulletEmitterGroupLiveType mLiveType_ = BulletEmitterGroupLiveType::eTime;
    int mMaxHp_ = 0;
    /// 0 is endless.
    float mLiveTime_ = 0.f;
    /// Shown where it is shot down.
    Handle<Node> mDeadEffectPrefabObj_;

    // Turning as a whole towards a target.
    bool mEnableFollowMode_ = false;
    LayerNumber mFollowLayer_;
    float mFollowChangeAngleRate_ = 1.f;
};
