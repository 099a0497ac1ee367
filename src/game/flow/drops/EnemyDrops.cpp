/*
 * Decides what a dying enemy leaves behind and hands each kind of drop to its specialist.
 * DoDropLogicBy is the way in: it goes through healing, gold, experience and items, with CoinDrops
 * and BattleExperience doing the work for the middle two. Items are those that ServerDrops holds,
 * given out by wave or, in a forbidden zone, by list. Heals fall through a routine of their own
 * and are counted in WaveValues, which limits how many a wave may give to a weak player.
 */
#include "game/flow/drops/EnemyDrops.h"

#include "battle/enemies/Enemy.h"
#include "battle/enemies/death/EnemyConfirmDropData.h"
#include "battle/field/ItemObject.h"
#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "data/scene/EnemyInfomation.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/BattleExperience.h"
#include "game/flow/drops/CoinDrops.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/modes/PvpWaves.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/WaveValues.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/state/stats/PlayerStats.h"

namespace {

constexpr std::string_view kHealPrefab = "ScenePrefab/HpRecoverObject";
constexpr float kSecondHealDelay = 0.3f;
constexpr int kLowHpPercent = 50;
// The forbidden zone's two lists.
constexpr int kAnyEnemyList = 0;
constexpr int kMarkedEnemyList = 1;

bool IsKind(const Enemy& enemy, EnemyInfomation::Kind kind) {
    const Handle<EnemyInfomation> info = enemy.GetComponent<EnemyInfomation>();
    return info && info->mType == kind;
}

// The roll runs from 0 to 99, so 0 percent never succeeds and 100 always does.
bool Rolls(int percent) {
    return Random::Range(0, 100) < percent;
}

int Extra(ExtraSkillType type) {
    return Running<EquipmentBonuses>().GetExtraAdditionChangeVal(type);
}

bool WaveOwesHeal() {
    const Handle<Player> plane = Manager<CurrentBattle>().mPlayer_;
    const WaveValues& wave = Running<WaveValues>();
    // Widened to 64 bits, since health times 100 can overflow an int. The division drops the
    // fraction, so 505 of 1000 still counts as 50 percent. The test for a positive maximum guards
    // that division.
    return plane && plane->GetMaxHp() > 0 && int64_t{plane->GetHp()} * 100 / plane->GetMaxHp() <= kLowHpPercent &&
           wave.mCurDroppedHpRecoveryObjectCount_ < wave.mCurMaxDroppedHpRecoveryObjectCount_;
}

void HealForKill() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.mKillEnemyRecoveryHpVal_ <= 0 || !battle.mPlayer_) return;
    // The bonuses are added up before they multiply: 10, 15 and 5 make 130 percent. A heal of 2
    // percent on a base of 1000 is 20, and 26 with them.
    const int percent = 100 + Running<PlayerStats>().GetPlayerHpRecoverRisePercentInBattleScene() +
                        Extra(ExtraSkillType::eExtraRecovery) +
                        Running<Roster>().GetPlaneAttributeVal(PlaneExtraABType::pabRecover);
    const float heal = battle.mKillEnemyRecoveryHpVal_ * battle.mPlayer_->mBaseMaxHp_ / 100.f;
    battle.mPlayer_->RecoveryHp(ToInt(heal * percent * 0.01f), false);
}

bool PaysGold(const Enemy& enemy) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const ActivityType kind = battle.CurrentStageKind();
    return enemy.mGoldDropPossible_ && !battle.IsMode(GameModeType::eHonorRoadMode) &&
           kind != ActivityType::eBossRush && kind != ActivityType::ePvp;
}

/// A boss pays when its wreck is gone.
bool PaysExp(const Enemy& enemy) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    return !IsKind(enemy, EnemyInfomation::eLinkedLaser) && !enemy.mIsBoss() && !battle.IsBallActivity() &&
           !battle.IsMode(GameModeType::eHomelandMode) && !enemy.CheckAdditionTag(Enemy::AdditionTag::eDontDropExp);
}

}  // namespace

// The two flags are independent: dropOther covers heals, gold, experience and the kill count, and
// dropItem covers only the goods. The skill drop of a PvP battle depends on neither.
void EnemyDrops::DoDropLogicBy(Enemy& enemy, bool dropItem, bool dropOther) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (dropOther) {
        DropHeals(enemy);
        if (!enemy.mIsHitShieldDie_) HealForKill();
        if (PaysGold(enemy)) Manager<CoinDrops>().DropGoldOf(enemy);
        if (PaysExp(enemy)) Manager<BattleExperience>().DropExp(enemy, false);
        ++mKilledEnemyTotalCount_;
    }
    if (!enemy.mIsBoss() && battle.CurrentStageKind() == ActivityType::ePvp) Manager<PvpWaves>().DropPvpSkill();
    if (!dropItem) return;
    const auto stage = battle.CurrentStage();
    // A battle without stage data is treated like an ordinary wave.
    stage && stage->mIsIllegalZoneStage_ ? DropZoneItems(enemy) : DropWaveItems(enemy);
}

// At most one branch applies, in order of rank: special carriers, bosses, the wave's help for a
// weak plane, then the equipment's chance. In PvP and homeland battles a boss gets no heals of its
// own and falls through to the later rules.
void EnemyDrops::DropHeals(const Enemy& enemy) {
    const auto drop = [&](float delay, bool counted) {
        Host().StartRoutine(DropHpObject(enemy.GetNode().Position(), delay, counted));
    };
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    const bool isAgainstPlayer =
        stage && (stage->mActivityType_ == ActivityType::ePvp || stage->mGameModeType_ == GameModeType::eHomelandMode);

    if (IsKind(enemy, EnemyInfomation::eSpecialDrop)) {
        drop(0.f, true);
    } else if (enemy.mIsBoss() && !isAgainstPlayer) {
        drop(0.f, true);
        // A boss's second heal follows 0.3 seconds after the first, and is left out on the hell
        // difficulty.
        if (!stage || stage->mStageDf_ != StageDifficulty::eHell) drop(kSecondHealDelay, true);
    } else if (WaveOwesHeal()) {
        // A failed roll ends the matter: the equipment's chance is not tried while the wave still
        // owes a heal.
        if (Rolls(Running<WaveValues>().mCurDropHpRecoveryObjectVal_)) drop(0.f, true);
    } else if (const int chance = Extra(ExtraSkillType::eExtraKillEnemyDropHP); chance > 0 && Rolls(chance)) {
        // Left out of the count, so heals from equipment do not use up the wave's allowance.
        drop(0.f, false);
    }
}

// Takes the position by value, because the enemy may be gone before a delayed heal falls.
Routine EnemyDrops::DropHpObject(Vec3 position, float delay, bool counted) {
    if (delay > 0.f) co_await Seconds(delay);
    // Counted when the heal falls, not when it is ordered, so a delayed one is missing from the
    // limit until then.
    if (counted) ++Running<WaveValues>().mCurDroppedHpRecoveryObjectCount_;
    if (const Handle<Node> prefab = Assets::LoadPrefab(kHealPrefab)) Instantiate(*prefab, position, kNoRotation);

    const auto rise =
        Running<EquipmentBonuses>().GetExtraAdditionChangeValTuple(ExtraSkillType::eExtraAttackTimerAfterDropHP);
    // The timed attack bonus comes with the drop itself, counted or not, and does not wait for the
    // pickup.
    if (Player::Current() && rise) Player::Current()->SetLimitTimeAtkUpAfterDropHp(*rise);
}

// A carrier drops its own item first, and only then does the last enemy get the rest, so one enemy
// can give both.
void EnemyDrops::DropWaveItems(const Enemy& enemy) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    ServerDrops& dealt = Manager<ServerDrops>();
    const int index = battle.GetCurrentWaveIndex();
    if (dealt.CountCarrier()) CreateItemObject(dealt.DropItem(index), enemy.GetNode());

    const Handle<WaveController> wave = battle.mCurrentWaveController_;
    if (!wave) return;
    // The last enemy has all that the carriers left.
    if (wave->mEnemyCount_ == 0 || (enemy.mIsBoss() && wave->mEnemyCount_ < 2)) {
        for (const auto& item : dealt.DropItemAll(index)) CreateItemObject(item, enemy.GetNode());
    }
    // The first boss reward waits until no boss of the wave is left, and belongs to the normal
    // kinds of mode.
    if (battle.IsNormalModeType() && enemy.mIsBoss() && wave->mBossCount_ == 0) {
        CreateItemObject(dealt.DropFirstBossReward(index), enemy.GetNode());
    }
}

// Here ServerDrops is asked by list number instead of by wave index. An enemy with
// EnemyConfirmDropData empties both lists, the marked one first.
void EnemyDrops::DropZoneItems(const Enemy& enemy) {
    ServerDrops& dealt = Manager<ServerDrops>();
    if (enemy.GetComponent<EnemyConfirmDropData>()) {
        for (const int list : {kMarkedEnemyList, kAnyEnemyList}) {
            for (const auto& item : dealt.DropItemAll(list)) CreateItemObject(item, enemy.GetNode());
        }
    } else if (Random::Range(0, 1000) < Running<BattleDrops>().mDropRate_) {
        CreateItemObject(dealt.DropItem(kAnyEnemyList), enemy.GetNode());
    }
}

void EnemyDrops::CreateItemObject(std::shared_ptr<BaseItemData> item, const Node& source) {
    ItemObject::Drop(std::move(item), source.Position());
}
