#pragma once

#include <memory>
#include <vector>

#include "framework/Prelude.h"

class AttackerAndAttackable;
class LoopMapClip;
class LoopMapEnemyGenerateAsset;

/// A point of a map's clip at which an enemy may stand. Such an enemy belongs to no wave and gives no experience.
class EnemyPlaceHolder final : public Component {
public:
    /// Its enemy's, or its own while it has none.
    Vec3 Position() const;
    /// The enemy is made when the point comes into view.
    void CreateRandomEnemy();
    /// `direct` takes it away; otherwise it dies.
    void DestroyCurrentEnemy(bool direct);
    void SetEmitterStatus(bool active);
    /// Shows or hides its enemy, and gives the visibility that it now has.
    bool BeCameVisibleOrInvisible(bool visible);

    std::vector<Handle<AttackerAndAttackable>> mEnemyPrefabs;
    /// The points that share one form a group.
    std::shared_ptr<LoopMapEnemyGenerateAsset> mLoopMapEnemyGenerateAsset;
    /// By default the nearest one above.
    Handle<LoopMapClip> mMapClip;
    /// Half its width and height.
    float mCheckW = 0.0756f;
    float mCheckH = 0.054f;
    bool IsVisible = false;

private:
    void OnEnable() override;
    void MakeEnemy();

    Handle<AttackerAndAttackable> mEnemy;
    bool mWillCreateNewEnemy = false;
};
