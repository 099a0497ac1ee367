/*
 * Builds the waves of a raid on a base, in which each platform gives two: an even index its
 * cannons, the odd one after it its boss. Create finds the plan of the platform, loads the prefab
 * and passes it to CreateCannons or CreateBoss, which set the enemies' strength and then hook the
 * wave into the battle. Where there is nothing to build, it asks WaveProgress for the next wave
 * itself. The raid proper begins only after the entry timeline is over.
 */
#include "game/flow/waves/HomelandWaves.h"

#include "battle/field/homeland/HL_AutoCreateCannon.h"
#include "battle/field/homeland/HL_BattleMap.h"
#include "battle/waves/WaveController.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/StageAssets.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/sync/catalogues/HomelandCatalogue.h"

namespace {

constexpr int kPooledObjectsPerStep = 5;
constexpr float kPoolStepSeconds = 0.05f;
constexpr float kPauseSeconds = 0.5f;
constexpr int kSecondFormLevel = 20;
constexpr int kThirdFormLevel = 80;

// Stands in for the end of a wave: without enemies, nothing else would move the battle on.
void GoOn() {
    Manager<WaveProgress>().DoNextWaveLogic();
}

Routine StartRaidAfterEntry() {
    co_await Until([] { return Manager<TimelinePlayers>().mTLOverTag; });
    Manager<HomelandRaid>().HomelandModeStartGame();
}

Routine FlyTo(int platform) {
    return Manager<HomelandRaid>().DoHLBattleMapMove(platform);
}

// Levels below 20 keep the emitters and AI the wave already has, 20 to 79 take the mForty fields,
// and 80 and above the mSeventy ones.
void ChooseForm(WaveController& wave, const HomelandBossData& boss, int level) {
    if (level < kSecondFormLevel) return;
    const bool isThird = level >= kThirdFormLevel;
    wave.SetEnemyBulletEmitterGroup(isThird ? boss.mSeventyEmitterPath_ : boss.mFortyEmitterPath_);
    wave.SetEnemyAI(isThird ? boss.mSeventyAI_ : boss.mFortyAI_);
}

// Expects a wave whose enemies exist and have their strength; both callers see to that first.
void Start(WaveController& wave) {
    wave.CheckAndAddEnemyToRecursion();
    Manager<CurrentBattle>().mCurrentWaveController_ = wave;
    Manager<WaveCreation>().AttachWaveEnd(wave);
}

}  // namespace

Routine HomelandWaves::Create(int index) {
    co_await PoolManager::GetInstance()->ClearUnusedDuringTime(kPooledObjectsPerStep, kPoolStepSeconds, false, false);
    co_await Seconds(kPauseSeconds);

    // Index 5 gives platform 2 and its boss, index 4 the cannons of the same platform. The display
    // counts from one and shows 3 for both.
    const int platform = index / 2;
    const bool isBoss = index % 2 != 0;
    UI_Manager::Refresh("InGame_RefreshHLWave", std::to_string(platform + 1));
    if (isBoss) {
        // Comes before the plan is looked up, so the door opens even if the platform turns out to
        // have no boss.
        co_await Manager<HomelandRaid>().DoHLBattleMapOpenDoor(platform);
    } else if (platform >= 0) {
        UI_Manager::Refresh("SetHLTime");
    }

    const std::optional<Platform> plan = FindPlatform(platform);
    if (!plan) co_return co_await Skip(platform, isBoss);
    // Goes straight on without Skip, as there is neither a raid to start nor a platform to fly to.
    if (isBoss && !plan->boss) co_return GoOn();
    // A boss without a record falls back on the platform's own prefab. An empty path means nothing
    // to load and ends in Skip.
    const std::string path =
        isBoss && plan->boss->record ? plan->boss->record->mHomeBossTemplatePath_ : plan->prefabPath;
    if (!path.empty()) co_await NextFrame();
    const Handle<Node> prefab = path.empty() ? nullptr : StageAssets::LoadWave(path);

    if (!prefab) {
        co_await Skip(platform, isBoss);
    } else if (isBoss) {
        CreateBoss(*plan->boss, *prefab);
    } else {
        co_await CreateCannons(platform, prefab);
    }
}

// The shared bonus is added before the boosters are applied, so they raise it too: a value of 100
// with a bonus of 20 enters Boosted as 120. Without a record the result is a default Strength.
HomelandWaves::Strength HomelandWaves::StrengthOf(const Boss& boss) {
    if (!boss.record) return {};
    using enum ItemType;
    const HomelandBoosters& boosters = Manager<HomelandBoosters>();
    const HomelandStock::BossBonus shared = Manager<HomelandStock>().GetAllBossAttribute();
    const int attack = boss.record->GetAtkValue(boss.level) + shared.attack;
    const int hp = boss.record->GetHpValue(boss.level) + shared.hp;
    return {boosters.Boosted(attack, eBooster_BossAtk1, eBooster_BossAtk3, "qvr --- HLboss atk:"),
            boosters.Boosted(hp, eBooster_BossBlood1, eBooster_BossBlood3, "qvr --- HLboss hp:")};
}

// Loads the prefabs of all platforms, cannons and bosses in the raid's layout. Each gap in the
// data skips only its own entry, so a missing cannon does not keep the boss behind it from being
// read.
void HomelandWaves::ReadRaidAhead() {
    const HomelandCatalogue& kinds = Running<HomelandCatalogue>();
    const auto read = [](const std::string& path) {
        if (!path.empty()) std::ignore = StageAssets::LoadWave(path);
    };
    for (const auto& [place, deck] : Manager<HomelandLayouts>().mHLInGamePlatformConfigDataDic_) {
        if (!deck) continue;
        if (const auto& platform = deck->mPlatformData_) {
            if (const auto kind = kinds.GetHomelandPlatformData(platform->mDataIndex_)) read(kind->mPlanTemplatePath_);
        }
        for (const auto& slot : deck->mHL_CannnonConfigDataList_) {
            if (!slot || !slot->mHLCannonData_) continue;
            if (const auto kind = kinds.GetHomelandCannonData(slot->mHLCannonData_->mDataIndex_)) {
                read(kind->mCannonTemplatePath_);
            }
        }
        if (const auto& boss = deck->mBossData_) {
            if (const auto kind = kinds.GetHomelandBossData(boss->mDataIndex_)) read(kind->mHomeBossTemplatePath_);
        }
    }
}

std::optional<HomelandWaves::Platform> HomelandWaves::FindPlatform(int platform) {
    const auto deck = FindOrEmpty(Manager<HomelandLayouts>().mHLInGamePlatformConfigDataDic_, platform);
    // CreateCannons uses the map without a test of its own and relies on this one.
    if (!deck || !Manager<HomelandRaid>().mHLBattleMap_) return std::nullopt;
    const HomelandCatalogue& kinds = Running<HomelandCatalogue>();
    Platform plan;
    // A platform without cannons keeps an empty path, which makes Create skip its cannon wave.
    if (deck->mPlatformData_ && !deck->mHL_CannnonConfigDataList_.empty()) {
        const auto kind = kinds.GetHomelandPlatformData(deck->mPlatformData_->mDataIndex_);
        if (kind) plan.prefabPath = kind->mPlanTemplatePath_;
    }
    // The boss is kept even if its kind is unknown; its record is then null, and users of it have
    // to test that.
    if (const auto& boss = deck->mBossData_) plan.boss = Boss{kinds.GetHomelandBossData(boss->mDataIndex_), boss->mLv_};
    return plan;
}

Routine HomelandWaves::CreateCannons(int platform, Handle<Node> prefab) {
    const Handle<HL_BattleMap> map = Manager<HomelandRaid>().mHLBattleMap_;
    const Handle<Node> node = Instantiate(*prefab, map->GetNode());
    // A lambda because the same placement is needed twice, before and after the controller is
    // added.
    const auto place = [&] {
        node->SetLocalPosition(map->mPlatformCreatePosList_.at(platform));
        node->SetLocalScale(map->mPlatformScale_);
    };
    place();
    const Handle<HL_AutoCreateCannon> cannons = node->AddComponent<HL_AutoCreateCannon>();
    cannons->mPlatformIndex = platform;
    // Also ends when the component is gone, or the wait would never finish; the test below then
    // gives up the wave.
    co_await Until([cannons] { return !cannons || cannons->AllCannonIsLoadDone(); });
    if (!cannons) co_return;
    // Possible only now, since the strength is meant for cannons that have finished loading.
    cannons->SetEnemyAttribute();
    const Handle<WaveController> wave = node->AddComponent<WaveController>();
    // A new controller moves its node.
    place();
    Start(*wave);

    // The first platform waits for the entry and starts the raid; later ones need the map moved to
    // them.
    co_await (platform < 1 ? StartRaidAfterEntry() : FlyTo(platform));
    // The AI is switched only on arrival. The wave may have been destroyed during the flight,
    // hence the test.
    if (wave) wave->ControlAISystem(1);
}

void HomelandWaves::CreateBoss(const Boss& boss, const Node& prefab) {
    const Handle<WaveController> wave = Manager<WaveCreation>().PlaceWave(prefab);
    if (!wave) return;
    // Without a record the boss keeps the form and strength of its prefab, but still becomes the
    // current wave.
    if (boss.record) {
        ChooseForm(*wave, *boss.record, boss.level);
        const Strength strength = StrengthOf(boss);
        wave->SetEnemyAttribute(strength.attack, strength.hp, boss.record->mPartAtkRate_, boss.record->mPartHpRate_);
    }
    Start(*wave);
}

// Starts the raid itself, because an empty first platform never reaches CreateCannons. The flight
// is needed only for cannon waves from platform 1 on; a boss stands where the map already is.
Routine HomelandWaves::Skip(int platform, bool isBoss) {
    co_await StartRaidAfterEntry();
    if (!isBoss && platform >= 1) co_await FlyTo(platform);
    GoOn();
}
