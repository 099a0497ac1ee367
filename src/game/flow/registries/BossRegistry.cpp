#include "game/flow/registries/BossRegistry.h"

#include "framework/NotBuiltYet.h"
#include "game/flow/CurrentBattle.h"

void BossRegistry::RegisterBoss(Handle<Enemy> e) {
    if (std::ranges::find(mRegisterBossSaver_, e) == mRegisterBossSaver_.end()) mRegisterBossSaver_.push_back(e);
}

void BossRegistry::UnregisterBoss(Handle<Enemy> e) {
    if (std::erase(mRegisterBossSaver_, e) == 0 || !mRegisterBossSaver_.empty()) return;
    if (Manager<CurrentBattle>().mCurrentWaveController_) NotBuiltYet("WaveController::mQuickSerchEnemyObjectSaver_");
}

void BossRegistry::CheckRegisterBoss() {
    std::erase_if(mRegisterBossSaver_, [](const Handle<Enemy>& boss) { return !boss; });
}
