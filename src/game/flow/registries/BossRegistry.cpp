/*
 * Keeps a duplicate-free list of living bosses; when UnregisterBoss removes the last one, the
 * current wave's other enemies are set to zero health. CheckRegisterBoss only prunes dead handles
 * and never triggers that.
 */
#include "game/flow/registries/BossRegistry.h"

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/waves/WaveController.h"
#include "game/flow/CurrentBattle.h"

void BossRegistry::RegisterBoss(Handle<Enemy> e) {
    if (std::ranges::find(mRegisterBossSaver_, e) == mRegisterBossSaver_.end()) mRegisterBossSaver_.push_back(e);
}

void BossRegistry::UnregisterBoss(Handle<Enemy> e) {
    if (std::erase(mRegisterBossSaver_, e) == 0 || !mRegisterBossSaver_.empty()) return;
    const Handle<WaveController> wave = Manager<CurrentBattle>().mCurrentWaveController_;
    if (!wave) return;
    // Walks a copy, because a death may change the wave's own list.
    for (const Handle<Node>& node : std::vector(wave->mQuickSerchEnemyObjectSaver_)) {
        if (const auto enemy = node ? node->GetComponent<AttackerAndAttackable>() : nullptr) enemy->SetHp(0);
    }
}

void BossRegistry::CheckRegisterBoss() {
    std::erase_if(mRegisterBossSaver_, [](const Handle<Enemy>& boss) { return !boss; });
}
