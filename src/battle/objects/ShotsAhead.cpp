/*
 * Walks a weapon's emitters and asks the pools to hold copies of each normal bullet and of its
 * pooled hit effect.
 */
#include "battle/objects/ShotsAhead.h"

#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "framework/pools/PoolManager.h"

namespace {

/// About what one volley and its hits take at once.
constexpr int kShotsAhead = 4;

}  // namespace

void KeepShotsAhead(const BulletEmitterGroupAsset& weapon, Ahead when) {
    PoolManager& pools = *PoolManager::GetInstance();
    const auto keep = [&](Handle<Node> source) {
        // The number is asked for each source: a bullet with a pooled hit effect asks for 4 of
        // both.
        when == Ahead::eNow ? pools.KeepAhead(source, kShotsAhead) : pools.KeepAheadSoon(source, kShotsAhead);
    };
    for (const BullerEmitterAssetExtend& emitter : weapon.mAllEmitters_) {
        const auto& pattern = emitter.mBulletEmitterAsset_;
        // An emitter without a pattern, or with another kind of bullet, gives null and is skipped
        // below.
        const auto bullet = pattern ? std::dynamic_pointer_cast<NormalBulletAsset>(pattern->mBulletAsset_) : nullptr;
        if (!bullet || !bullet->mPrototypeObject_) continue;
        keep(Handle(&bullet->mPrototypeObject_->GetNode()));
        // Otherwise each hit shows a copy of its own.
        if (bullet->mUsePoolDeadEffectPrefab_) keep(bullet->mDeadEffectPrefab_);
    }
}
