#include "game/flow/waves/HomelandWaves.h"

#include "battle/waves/WaveController.h"
#include "data/homeland/HomelandBossData.h"
#include "framework/NotBuiltYet.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/StageAssets.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/WaveCreation.h"

namespace {

constexpr int kPooledObjectsPerStep = 5;
constexpr float kPoolStepSeconds = 0.05f;
constexpr float kPauseSeconds = 0.5f;
constexpr int kSecondFormLevel = 20;
constexpr int kThirdFormLevel = 80;

int Raised(int value, int percent) {
    return static_cast<int>(std::min<int64_t>(value + int64_t{value} * percent / 100, INT32_MAX));
}

void GoOn() {
    Manager<WaveProgress>().DoNextWaveLogic();
}

Routine StartRaidAfterEntry() {
    co_await Until([] { return Manager<TimelinePlayers>().mTLOverTag; });
    if (Manager<CurrentBattle>().mPlayer_) NotBuiltYet("GameManager::HomelandModeStartGame");
}

Routine FlyTo(int platform) {
    NotBuiltYet("GameManager::DoHLBattleMapMove");
    co_return;
}

void ChooseForm(WaveController& wave, const HomelandBossData& boss, int level) {
    if (level < kSecondFormLevel) return;
    const bool isThird = level >= kThirdFormLevel;
    wave.SetEnemyBulletEmitterGroup(isThird ? boss.mSeventyEmitterPath_ : boss.mFortyEmitterPath_);
    wave.SetEnemyAI(isThird ? boss.mSeventyAI_ : boss.mFortyAI_);
}

void Start(WaveController& wave) {
    wave.CheckAndAddEnemyToRecursion();
    Manager<CurrentBattle>().mCurrentWaveController_ = wave;
    Manager<WaveCreation>().AttachWaveEnd(wave);
}

}  // namespace

Routine HomelandWaves::Create(int index) {
    co_await PoolManager::GetInstance()->ClearUnusedDuringTime(kPooledObjectsPerStep, kPoolStepSeconds, false, false);
    co_await Seconds(kPauseSeconds);

    const int platform = index / 2;
    const bool isBoss = index % 2 != 0;
    UI_Manager::Refresh("InGame_RefreshHLWave", std::to_string(platform + 1));
    if (isBoss) {
        NotBuiltYet("GameManager::DoHLBattleMapOpenDoor");
    } else if (platform >= 0) {
        UI_Manager::Refresh("SetHLTime");
    }

    const std::optional<Platform> plan = FindPlatform(platform);
    if (!plan) co_return co_await Skip(platform, isBoss);
    if (isBoss && !plan->boss) co_return GoOn();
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

HomelandWaves::Strength HomelandWaves::StrengthOf(const Boss& boss) {
    if (!boss.record) return {};
    Strength strength{boss.record->GetAtkValue(boss.level) + boss.sharedAttack,
                      boss.record->GetHpValue(boss.level) + boss.sharedHp};
    for (const auto& [item, percent] : boss.boosters) {
        if (percent <= 0) continue;
        if (item >= ItemType::eBooster_BossAtk1 && item <= ItemType::eBooster_BossAtk3) {
            strength.attack = Raised(strength.attack, percent);
            Log::Info(Format("qvr --- HLboss atk:{0}", percent));
        } else if (item >= ItemType::eBooster_BossBlood1 && item <= ItemType::eBooster_BossBlood3) {
            strength.hp = Raised(strength.hp, percent);
            Log::Info(Format("qvr --- HLboss hp:{0}", percent));
        }
    }
    return strength;
}

std::optional<HomelandWaves::Platform> HomelandWaves::FindPlatform(int platform) {
    NotBuiltYet("GameManager::mHLInGamePlatformConfigDataDic_");
    return std::nullopt;
}

Routine HomelandWaves::CreateCannons(int platform, Handle<Node> prefab) {
    const Handle<Node> node = Instantiate(*prefab);
    NotBuiltYet("HL_AutoCreateCannon::SetEnemyAttribute");
    const Handle<WaveController> wave = node->AddComponent<WaveController>();
    NotBuiltYet("HL_BattleMap::mPlatformCreatePosList_");
    Start(*wave);

    co_await (platform < 1 ? StartRaidAfterEntry() : FlyTo(platform));
    if (wave) wave->ControlAISystem(1);
}

void HomelandWaves::CreateBoss(const Boss& boss, const Node& prefab) {
    const Handle<WaveController> wave = Manager<WaveCreation>().PlaceWave(prefab);
    if (!wave) return;
    if (boss.record) {
        ChooseForm(*wave, *boss.record, boss.level);
        const Strength strength = StrengthOf(boss);
        wave->SetEnemyAttribute(strength.attack, strength.hp, boss.record->mPartAtkRate_, boss.record->mPartHpRate_);
    }
    Start(*wave);
}

Routine HomelandWaves::Skip(int platform, bool isBoss) {
    co_await StartRaidAfterEntry();
    if (!isBoss && platform >= 1) co_await FlyTo(platform);
    GoOn();
}
