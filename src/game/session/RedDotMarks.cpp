/*
 * Works out whether a timed feature has something waiting for the player. The usual pattern is a
 * gate on the stage reached, a check that the event exists and is running, then a search for a
 * reward to claim or something to spend. Nothing is cached, so an answer holds only for the moment
 * of the call. The clock is read in milliseconds or in seconds, to match the event it is compared
 * with.
 */
#include "game/session/RedDotMarks.h"

#include "data/Tables.h"
#include "data/activities/TrialFieldData.h"
#include "data/items/ItemData.h"
#include "game/modes/TrialField.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/offers/EventCounters.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/Calendar.h"
#include "game/session/TimedLogin.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/LuckyChestTier.h"

namespace {

/// The dice may also be bought with gems, for a player who has more than this.
constexpr int kDiceGems = 49;
constexpr int64_t kDaySeconds = 86'400;
constexpr int kExpeditionDifficulties = 3;
/// The forging event opens at this stage.
constexpr int kForgingStage = 3;
/// The progress, in percent, of a finished piece, and the milestone of its last chest.
constexpr int kForgedPercent = 100;

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

// A type that the storage has no entry for counts as 0, so callers need no null check.
int CountOf(ItemType type) {
    const auto stored = Running<Storage>().GetStorageItemByType(type);
    return stored ? stored->mCount_ : 0;
}

}  // namespace

bool RedDotMarks::IsShowGemWheelMark() const {
    return Manager<EventCounters>().mIsFirstOpenGemWheel_ && Stage() > 1;
}

bool RedDotMarks::IsShowLuckyChestMark() const {
    const auto& config = Running<TimedOffers>().mLuckChestConfig_;
    if (Stage() <= 1 || !config) return false;
    // The merge keeps its times in milliseconds.
    const int64_t now = Calendar::GetTimeStamp(true);
    if (now < config->starttime() || now >= config->endtime()) return false;
    const LuckyChestDataThirty& chest = config->chestdata();
    // An index of -1 shows the dot at once, without a look at the tiers.
    if (chest.luckychestindex() == -1) return true;
    // Stops at the first tier not reached, which relies on the table's Opens rising from row to
    // row. If the rows asked for 5 and 10 opens, 7 opens with the first tier claimed would pass
    // row 0 and end with false at row 1. A tier past the end of cumrewards counts as not claimed.
    for (int tier = 0; tier < RowCount(tables::LuckyChestTier::kTable); ++tier) {
        if (static_cast<int>(chest.opentimes()) < Cell(tables::LuckyChestTier::Opens, tier)) return false;
        if (tier >= chest.cumrewards_size() || chest.cumrewards(tier) == 0) return true;
    }
    return false;
}

bool RedDotMarks::IsShowDiceMark() const {
    if (Stage() <= 1) return false;
    const DiceBoard& dice = Manager<DiceBoard>();
    // A newcomer has a separate dice item and a separate event window, so the count and both times
    // must be picked by the same flag.
    const bool newcomer = Manager<PersonFields>().mIsNewUser7Day;
    const int count = CountOf(newcomer ? ItemType::eNewUserDice : ItemType::eDice);
    const int64_t start = newcomer ? dice.mNewDiceActivityStartTime_ : dice.mDiceActivityStartTime_;
    const int64_t end = newcomer ? dice.mNewDiceActivityEndTime_ : dice.mDiceActivityEndTime_;
    // In seconds, as a day in seconds is taken off the end below: a board that ends at 1,000,000
    // stops showing the dot at 913,600. A start or end of 0 means no board.
    const int64_t now = Calendar::GetTimeStamp(false);
    // The last day of the board shows no dot.
    if (start <= 0 || end <= 0 || now < start || now >= end - kDaySeconds) return false;
    if (count > 0) return true;
    const auto& checked = Manager<PersonFields>().mActivityDayCheckStatus_;
    // Without dice, gems count only until the day's check is made; a status that has not come
    // counts as unchecked. 49 gems are too few, 50 are enough.
    return !(checked && checked->dicecheck()) && Running<Wallet>().DiamondCount() > kDiceGems;
}

bool RedDotMarks::IsShowForgingMark() const {
    if (Stage() < kForgingStage) return false;
    const ForgingProgress& forging = Manager<ForgingProgress>();
    if (const auto& config = Running<TimedOffers>().mForgingTwoConfigData) {
        // The claimed list holds tier indexes, not costs. With costs of 10, 30 and 50, a total of
        // 30 and tier 0 claimed, tier 1 gives true. The whole list is walked, so the costs need no
        // order.
        const auto reachedUnclaimed = [](const auto& tiers, int total, const std::vector<int>& claimed) {
            for (int tier = 0; tier < tiers.size(); ++tier) {
                if (total >= tiers[tier].cost() && std::ranges::count(claimed, tier) == 0) return true;
            }
            return false;
        };
        if (reachedUnclaimed(config->logininfo(), forging.mForgingloginDay, forging.mForgingLoginGifts) ||
            reachedUnclaimed(config->staminainfo(), forging.mForgingStaminaCost, forging.mForgingEnergyGifts) ||
            reachedUnclaimed(config->diamondinfo(), forging.mForgingDiamondCost, forging.mForgingGemGifts))
            return true;
    }
    // Runs even without the event's config. Unlike the lists above, this one holds percentages, so
    // the last chest is looked up as 100.
    return forging.mCurrentForgingGroupIndex >= 0 && forging.mCurrentForgingProgress >= kForgedPercent &&
           std::ranges::count(forging.mForgingProgressReward, kForgedPercent) == 0;
}

bool RedDotMarks::IsShowGemCarnivalMark() const {
    const auto& carnival = Running<TimedOffers>().mGemCarnivalData;
    if (Stage() <= 1 || !carnival) return false;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // Both ends are exclusive here, whereas the lucky chest already counts at its start time.
    if (now <= carnival->starttime() || now >= carnival->endtime()) return false;
    // The tier's place in the dictionary is its bit in gotbit, so the dictionary's order must
    // match the bits, and the counter moves on for unreached tiers too. With gotbit 5, bits 0 and
    // 2 are claimed, and the second tier gives true once its gems are spent.
    int tier = 0;
    for (const auto& [gems, rewards] : Running<OfferLists>().GetGemCarnivalLocalDic()) {
        if (static_cast<uint32_t>(gems) <= carnival->comsumedgem() && (carnival->gotbit() & (1u << tier)) == 0)
            return true;
        ++tier;
    }
    return false;
}

bool RedDotMarks::IsShowProvingGroundMark() const {
    if (Stage() < UnlockStages::UL_PlaneUpgrade) return false;
    if (CountOf(ItemType::eTrialFieldTicket) > 0) return true;
    const auto& catalogue = Running<ModeCatalogue>();
    const int levels = static_cast<int>(catalogue.mTrialFieldUpgradeDataDic_.size());
    const int cards = CountOf(ItemType::eTrialFieldUpgradeCard);
    const TrialField& trial = Manager<TrialField>();
    for (const int level :
         {trial.mTrialFieldPlaneHpLv_, trial.mTrialFieldPlaneAtkLv_, trial.mTrialFieldPlaneScoreLv_}) {
        const auto row = catalogue.GetTrialFieldUpgradeData(level);
        if (!row) continue;
        // A row without an item costs coins alone.
        const int need = row->mItem_ ? row->mItem_->mCount_ : 0;
        // The price is in the row of the current level. With 10 rows, level 8 can still rise to 9,
        // but level 9 is the last. One affordable upgrade among the three is enough.
        if (need <= cards && row->mCostCoinCount_ <= Running<Wallet>().GoldCount() && level + 1 < levels) return true;
    }
    return false;
}

bool RedDotMarks::IsShowExpeditionMark() const {
    if (Stage() < TimedLogin::GetActivityUnlockLevel(ActivitySchedule::kExpeditionActivity)) return false;
    const auto activity = Running<ActivitySchedule>().GetActivityByActivityIndex(ActivitySchedule::kExpeditionActivity);
    if (!activity) return false;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    if (now <= activity->starttime() || now >= activity->endtime()) return false;
    const auto& difficulties = Manager<ExpeditionRun>().mdiffDifficultDic_;
    // A dictionary that is empty or only partly filled counts as unfinished, so the dot shows
    // before the per-difficulty check.
    if (static_cast<int>(difficulties.size()) != kExpeditionDifficulties) return true;
    for (const auto& [level, done] : difficulties)
        if (!done) return true;
    return false;
}
