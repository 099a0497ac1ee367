/*
 * Leads a duel from one wave to the next and drops the pair of skills between them. DropPvpSkill
 * puts out the two items once the wave is empty, and NextPvpWave holds the next wave back until
 * the count of such skills is zero again. It then advances the index, sets the music and has
 * PvpWaveRow turn the endless index into a row of the stage's finite list.
 */
#include "game/flow/modes/PvpWaves.h"

#include "battle/skills/PvpSkillItem.h"
#include "battle/waves/WaveController.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/state/battle/BattleTally.h"

namespace {

constexpr int kRepeatedWaves = 5;
/// Up to here the pick-ups help the player; afterwards they harm the rival.
constexpr int kLastWaveWithOwnSkills = 2;
constexpr float kBeforeWaveSeconds = 0.3f;

}  // namespace

Routine PvpWaves::NextPvpWave() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    InteractionSkills& tricks = Manager<InteractionSkills>();
    WaveProgress& waves = Manager<WaveProgress>();
    // The wave hears of its last death before that enemy drops anything.
    co_await NextFrame();
    // Without the frame's wait above, the count could still be zero because nothing had dropped
    // yet, and the wave would start at once.
    co_await Until([] { return Running<BattleTally>().mPvpSkillCount_ == 0; });

    tricks.UseInteractionSkillInWave();
    waves.IncreaseWaveIndex();
    // Asked after the index has moved on, so the music suits the coming wave and not the one just
    // beaten.
    if (tricks.IsInteractionSkillUsing(InteractionSkill::IS_Type::eChangeBossLevelID, false) ||
        waves.IsBossStage(battle.mCurrentWave_)) {
        Manager<GameSounds>().PlayBGMInBattleScene(true);
    }
    Assets::ReleaseUnused();
    co_await RealSeconds(kBeforeWaveSeconds);

    plane::SetControl(true);
    WaveProgress::AnnounceWave();
    const int listed = std::ssize(battle.CurrentStage()->mBattleWaveDataList_);
    co_await Manager<WaveCreation>().CreateGameWave(PvpWaveRow(battle.GetCurrentWaveIndex(), listed));
}

void PvpWaves::DropPvpSkill() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (!battle.mCurrentWaveController_ || battle.mCurrentWaveController_->mEnemyCount_ != 0) return;
    const Handle<Node> prefab = Assets::LoadPrefab("ScenePrefab/BattleSceneShow/PvpSkillItem");
    if (!prefab) return;

    // Indices 0 to 2 give helpful skills, 3 and above harmful ones; both items of a pair are of
    // the same kind.
    const bool attack = battle.GetCurrentWaveIndex() > kLastWaveWithOwnSkills;
    for (const bool right : {false, true}) {
        const Handle<Node> node = PoolManager::GetInstance()->GetPoolObject(prefab);
        const Handle<PvpSkillItem> item = node->GetComponent<PvpSkillItem>();
        // An item that can't be set up goes straight back to the pool, so it doesn't stay in the
        // scene.
        if (!item || !item->Init(right, attack)) PoolManager::GetInstance()->StoreObject(node);
    }
}

int PvpWaves::PvpWaveRow(int index, int waveCount) {
    // An empty list also leaves here, which keeps the modulo below from dividing by zero.
    if (index < waveCount || waveCount < 1) return index;
    // With 12 waves, index 12 plays row 7, 16 plays row 11 and 17 plays row 7 again. A list of 3
    // repeats whole, so index 3 plays row 0.
    const int repeated = std::min(kRepeatedWaves, waveCount);
    return waveCount - repeated + (index - waveCount) % repeated;
}
