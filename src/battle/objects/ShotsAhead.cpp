#include "battle/objects/ShotsAhead.h"

#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "framework/pools/PoolManager.h"

namespace {

/// About what one volley and its hits take at once.
constexpr int kShotsAhead = 4;

}  // namespace

void KeepShotsAhead(const BulletEmitterGroupAsset& weapon) {
    PoolManager& pools = *PoolManager::GetInstance();
    for (const BullerEmitterAssetExtend& emitter : weapon.mAllEmitters_) {
        const auto& pattern = emitter.mBulletEmitterAsset_;
        const auto bullet = pattern ? std::dynamic_pointer_cast<NormalBulletAsset>(pattern->mBulletAsset_) : nullptr;
        if (!bullet || !bullet->mPrototypeObject_) continue;
        pools.KeepAheadSoon(bullet->mPrototypeObject_->GetNode(), kShotsAhead);
        // Otherwise each hit shows a copy of its own.
        if (bullet->mUsePoolDeadEffectPrefab_) pools.KeepAheadSoon(bullet->mDeadEffectPrefab_, kShotsAhead);
    }
}
