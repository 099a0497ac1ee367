/*
 * Flies a whole battle with the automatic pilot and reports how it went. Fly sets the stage and
 * equips the plane for a given level while the battle is being chosen, then adds what those levels
 * would have cost. The first battle and the activities start without a loadout, and all three
 * share one flight that fills the Outcome. A flight ends when it is won, when it is lost, or when
 * the patience set for it runs out.
 */
#include "journeys/CampaignPlay.h"

#include "battle/player/Player.h"
#include "data/Tables.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/rewards/TimedChests.h"
#include "game/state/stats/PlayerStats.h"
#include "support/journey/PerfectPlay.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/PlaneUpgrade.h"
#include "tables/Weapon.h"
#include "ui/battle/revive/UI_Revive.h"

namespace campaign {

namespace {

/// Each quality lets a piece rise ten levels further, from 20 for white.
constexpr int kWhiteMaxLevel = 20;
constexpr int kLevelsPerQuality = 10;

// Rounds up to the quality whose limit still covers the level: 20 gives 0, 21 and 30 both give 1,
// and 31 gives 2. Below 20 the sum can turn negative, as with level 1, so it is held at 0.
int QualityStep(Loadout loadout) {
    return std::max(0, (loadout.level - kWhiteMaxLevel + kLevelsPerQuality - 1) / kLevelsPerQuality);
}

void Equip(Loadout loadout) {
    const auto weapon = std::make_shared<WeaponGoodData>();
    // The step is added to the white row's number, which relies on the table listing this weapon's
    // qualities one after another from white upwards.
    weapon->Init(tables::Weapon::kNumber, tables::Weapon::row::PulseWhite + QualityStep(loadout));
    weapon->mLv_ = loadout.level;
    weapon->SetNew(false);
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eWeapon, weapon, false);
    Running<WornEquipment>().mEquipedEquipmentDirty_ = true;
    if (const auto plane = Running<Roster>().GetPlayerPlaneData()) plane->mLv_ = loadout.level;
}

UpgradeCost CostOf(Loadout loadout) {
    UpgradeCost cost;
    // The price of each rise is in the row of the level below it, counted from zero. Level 3 adds
    // up rows 0 and 1, and level 1 costs nothing.
    for (int step = 0; step + 1 < loadout.level; ++step) {
        cost.gold += Cell(tables::EquipmentUpgrade::Gold, step) + Cell(tables::PlaneUpgrade::Gold, step);
        cost.weaponMaterial += Cell(tables::EquipmentUpgrade::Material, step);
        cost.planeMaterial += Cell(tables::PlaneUpgrade::Material, step);
    }
    return cost;
}

}  // namespace

std::string Outcome::ToString() const {
    // A win is asked for first, so it stands even if a closing window has also marked the flight
    // as lost. Neither flag means that time ran out.
    const char* end = won ? "won" : lost ? "lost" : "stalled";
    return fmt::format("{} at wave {} of {} after {:.0f} s, {} gold, attack {}, {} HP", end, wave, waves, seconds, gold,
                       attack, hp);
}

namespace {

Outcome FlyToTheEnd(Journey& game) {
    Outcome outcome;
    outcome.attack = Running<PlayerStats>().GetPlayerBaseAttackValue();
    outcome.hp = Running<PlayerStats>().GetPlayerBaseMaxHp();
    outcome.waves = Battle().WaveCount();
    outcome.mode = Battle().mGameModeType_;
    if (const auto stage = Battle().CurrentStage()) outcome.difficulty = stage->mStageDf_;
    const double start = Time::RealNow();
    const auto isOver = [&] {
        // A player who buys nothing sends the merchant on, and reads on through the story and the lessons.
        LeaveMerchant();
        game.FollowLesson();
        outcome.won = !Battle().IsLevelDefeat;
        // An offered revive already counts as a loss, so the first death that brings one ends the
        // flight and the wave reported is the one the plane fell in.
        outcome.lost = game.IsOpen(UI_Revive::kName) || game.IsOpen("UI_GameOver");
        return outcome.won || outcome.lost;
    };
    (void)Pilot(game).FlyUntil(isOver, kPatience);
    outcome.wave = Battle().GetCurrentWaveIndex();
    outcome.seconds = Time::RealNow() - start;
    outcome.gold = Running<BattleDrops>().GetPlayerGoldInBattleScene();
    outcome.boxes = static_cast<int>(Running<TimedChests>().GetBattleTimeLimitBox().size());
    return outcome;
}

}  // namespace

Outcome Fly(int stage, Loadout loadout, uint64_t seed) {
    // The callback runs while the journey is being set up, so the loadout is worn before the
    // battle starts and before the flight notes attack and health. The stage is made the furthest
    // one reached as well as the current one.
    const auto choose = [stage, loadout] {
        Running<PlayerProgress>().mAchieveStage_ = stage;
        Battle().SetCurrentStageIndex(stage);
        Equip(loadout);
    };
    Journey game = Journey::InBattle(choose, seed);
    const UpgradeCost upgrades = CostOf(loadout);
    Outcome outcome = FlyToTheEnd(game);
    outcome.upgrades = upgrades;
    return outcome;
}

Outcome FlyFirstBattle(uint64_t seed) {
    Journey game = Journey::InBattle(Journey::FirstBattle{}, seed);
    return FlyToTheEnd(game);
}

// No loadout is put on here, so the upgrade cost in the result keeps its default.
Outcome FlyActivity(int row, uint64_t seed) {
    Journey game = Journey::InBattle(Journey::Activity{row}, seed);
    return FlyToTheEnd(game);
}

}  // namespace campaign
