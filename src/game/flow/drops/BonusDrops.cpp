/*
 * Rolls rewards on the client and drops them where the enemy died. The holiday drops depend on the
 * dates of their offer, while the others look at the running wave and at the counts in its
 * controller to find out whether this death is the one that pays. Items go out through
 * ItemObject::Drop; the timed box is instead booked in TimedChests, and its flight across the
 * screen is only a show. How many boxes this battle has given is kept in BattleDrops, and whether
 * the player has ever had one in a saved flag.
 */
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/drops/ServerDrops.h"

#include "battle/enemies/Enemy.h"
#include "battle/field/ItemObject.h"
#include "battle/waves/WaveController.h"
#include "data/items/ItemData.h"
#include "data/rules/Draws.h"
#include "data/stages/StageData.h"
#include "engine/animation/skeleton/SkeletonRenderer.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Activities.pb.h"
#include "tables/Item.h"

namespace {

using enum GameModeType;
using DropEntry = BattleDrops::DropEntry;

constexpr int kHolidaysFromStage = 2;
constexpr int kActivityMaterialStacks = 6;
/// On stage 1 this wave counter has a reward though it has no boss.
constexpr int kEarlyRewardWave = 10;
// Both box waves are list indices from zero, so 19 is the twentieth wave.
constexpr int kFirstBoxWave = 19;
constexpr int kLaterBoxWave = 29;
constexpr Vec3 kBoxShowPoint{0.f, 2.8f, 0.f};
constexpr float kBoxScale = 0.2f;

// One roll from 0 to 99 serves all modes, and the first stage is tested before the mode. A roll of
// 30 gives 1 token on the first stage, 2 in boss mode, 3 in defend mode and 1 in normal mode,
// where the second token needs a roll below 20. Other modes give none.
int TokenCount() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const int roll = Random::Range(0, 100);
    if (battle.mCurrentStageIndex_ == 0) return roll < 50;
    if (battle.IsMode(eBossMode)) return 1 + (roll < 50);
    if (battle.IsMode(eDefendMode)) return 2 + (roll < 50);
    return battle.IsMode(eNormalMode) ? 1 + (roll < 20) : 0;
}

// Works for any offer message with a start and an end time. The start belongs to the holiday and
// the end does not; a missing offer drops nothing.
template <class Holiday>
void DropTokens(const std::shared_ptr<Holiday>& holiday, ItemType token, const Node& source) {
    if (!holiday || Running<PlayerProgress>().mAchieveStage_ < kHolidaysFromStage) return;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    if (now < holiday->starttime() || now >= holiday->endtime()) return;
    for (int count = TokenCount(); count > 0; --count) ItemObject::Drop(ItemData::Create(token, 1), source.Position());
}

// Null when there is no stage or the index lies outside its list, so callers check before they
// read.
std::shared_ptr<BattleWaveData> RunningWave() {
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    const int index = Manager<CurrentBattle>().GetCurrentWaveIndex();
    if (!stage || index < 0 || index >= std::ssize(stage->mBattleWaveDataList_)) return nullptr;
    return stage->mBattleWaveDataList_[index];
}

void DropOneOf(const std::vector<DropEntry>& entries, const Enemy& enemy, bool asStack) {
    if (entries.empty()) return;
    // The entry stays in the list, so several calls can draw the same one.
    const DropEntry entry = DrawOneOf(entries, Random::Source());
    // The top of the range is excluded: a maxCount of 5 gives a stack of 1 to 5.
    const int count = 1 + (asStack ? Random::Range(0, entry.maxCount) : 0);
    ItemObject::Drop(Storage::CreateBaseItem(entry.table, entry.row, count), enemy.GetNode().Position());
}

// Grows the box on its way to the show point, then shrinks it on its way to the plane. The chest
// is booked before this starts, so a missing figure costs only the show. The position is passed by
// value, as the enemy may be gone after the first frame.
Routine ShowBox(bool isBetter, Vec3 position) {
    co_await NextFrame();
    const auto figure = Assets::Load<SkeletonData>("Pickups/TimeLimitBox");
    if (!figure) co_return;
    const Handle<Node> box = Node::Create("TimeLimitBox");
    const Handle<SkeletonRenderer> skeleton = box->AddComponent<SkeletonRenderer>();
    skeleton->SetData(figure);
    skeleton->SetSkin(isBetter ? "js" : "pt");
    skeleton->Play("box1", true);
    box->SetPosition(position);
    box->SetLocalScale(Vec3(0.02f));

    Tween(box).Scale(box, kBoxScale, 0.5f).SetEase(Ease::eInSine);
    // The scaling above is not awaited and runs beside this move. Both take half a second, so one
    // wait covers them.
    co_await Tween(box).Move(box, kBoxShowPoint, 0.5f).SetEase(Ease::eInSine);
    if (const Handle<Node> plane = plane::GetNode())
        Tween(box).Move(box, plane->Position(), 1.f).SetEase(Ease::eInBack);
    // Shrinks to 0.2 * 0.2 = 0.04. This is the tween that is awaited, because the move to the
    // plane is left out when there is no plane.
    co_await Tween(box).Scale(box, kBoxScale * kBoxScale, 1.f).SetEase(Ease::eInBack);
    // The node may have been destroyed during the waits.
    if (box) box->Destroy();
}

}  // namespace

// The three holiday drops differ only in their offer and their token. DropTokens holds the
// conditions.
void BonusDrops::DropStocking(const Node& source, bool isBoss) {
    DropTokens(Running<TimedOffers>().mChristmasData, ItemType::eChristmasStocking, source);
}

void BonusDrops::DropLantern(const Node& source, bool isBoss) {
    DropTokens(Running<TimedOffers>().mSpringFestivalData, ItemType::eLantern, source);
}

void BonusDrops::DropCake(const Node& source, bool isBoss) {
    DropTokens(Running<TimedOffers>().mAnniversaryData, ItemType::eCake, source);
}

void BonusDrops::DoExtraDropLogic(const Enemy& enemy) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const PlayerProgress& best = Running<PlayerProgress>();
    const int stage = battle.mCurrentStageIndex_;
    if (battle.IsMode(eActivityMode) || battle.IsMode(eFirstPlayMode) || battle.IsMode(eEndlessMode)) return;
    // A reward that the server dealt is the one that its record holds; one rolled here would not be.
    if (Manager<ServerDrops>().mServerDealsFirstRewards_) return;
    // Pays only on a stage not below the best one reached, and only past the best wave: at wave
    // counter 10 the recorded wave must be below 9.
    if (stage < 1 || stage < best.mAchieveStage_ || best.mAchieveWave_ >= battle.mCurrentWave_ - 1) return;
    const auto record = RunningWave();
    const Handle<WaveController> wave = battle.mCurrentWaveController_;
    if (!record || !record->mLinkFirstReward_ || !wave) return;

    if (stage == 1 && battle.mCurrentWave_ == kEarlyRewardWave) {
        // This wave pays when its last enemy falls, of whatever kind. Elsewhere the reward waits
        // for the last boss, even if other enemies are still alive.
        if (wave->mEnemyCount_ == 0) ItemObject::Drop(record->mLinkFirstReward_, enemy.GetNode().Position());
    } else if (enemy.mIsBoss() && wave->mBossCount_ == 0) {
        ItemObject::Drop(record->mLinkFirstReward_, enemy.GetNode().Position(), true);
        Manager<CollectedItems>().mFirstRewardDic_[record->mLinkFirstReward_] = battle.GetCurrentWaveIndex();
    }
}

// Sorts the drop table into items and everything else, then draws from each part. Every stack is a
// draw of its own, so one material may come up several times, and an empty part drops nothing.
void BonusDrops::ActivityExtraDrop(const Enemy& enemy) {
    std::vector<DropEntry> materials, others;
    for (const DropEntry& entry : Running<BattleDrops>().mDropList_) {
        (entry.table == tables::Item::kNumber ? materials : others).push_back(entry);
    }
    for (int stack = 0; stack < kActivityMaterialStacks; ++stack) DropOneOf(materials, enemy, true);
    DropOneOf(others, enemy, false);
}

void BonusDrops::DoBossRushDropLogic(const Enemy& enemy) {
    const auto record = RunningWave();
    if (!record) return;
    const auto [least, most] = record->mBossRushDropSkillMTCount_;
    // A least count below 1 or a reversed pair means that the wave drops nothing.
    if (least < 1 || most < least) return;
    // Adding one includes the upper end: 2 and 4 draw from Range(2, 5), which gives 2, 3 or 4.
    for (int count = Random::Range(least, most + 1); count > 0; --count) {
        DropOneOf(Running<BattleDrops>().mDropList_, enemy, false);
    }
}

// Gives at most two boxes a battle, each from a boss whose death empties the wave. The first is
// due from index 19, or from 29 once the player has had one; the second needs the tutorial flag
// and the stage's last wave.
void BonusDrops::DropBox(const Enemy& enemy, bool isBoss) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<WaveController> wave = battle.mCurrentWaveController_;
    int& dropped = Running<BattleDrops>().mDroppedNMGVCount_;
    if (dropped > 1 || !isBoss || !wave || wave->mEnemyCount_ > 0) return;

    const int index = battle.GetCurrentWaveIndex();
    const bool isDue = dropped == 0 ? index >= (mIsDroppedFirstTimeLimitBox_ ? kLaterBoxWave : kFirstBoxWave)
                                    : Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ &&
                                          index >= battle.CurrentStage()->mWaveCount_ - 1;
    if (!isDue) return;
    // The box takes the old count as its number: 0 for the first, 1 for the second, which also
    // gets the better skin.
    const int box = dropped++;
    Running<TimedChests>().AddBattleTimeLimitBox(box);
    // From now on the first box of a battle comes later, as the server books it.
    if (box == 0 && !std::exchange(mIsDroppedFirstTimeLimitBox_, true)) SaveSection(ArchiveSection::eOtherInfo);
    Host().StartRoutine(ShowBox(box == 1, enemy.GetNode().Position()));
}
