/*
 * Turns a finished battle into what the player keeps: coins, rank experience, items, equipment and
 * gold for experience gems. CoinReward and GrantRankExp work out figures of the kind that
 * GrantBattleGoods takes as coinReward and maxWave. The grants change the wallet, the storage and
 * the rank at once, while the returned Goods lists what was given, and no granting step notices a
 * repeat: a second call pays again. SettleDailyFirstPlay has to follow CoinReward and
 * GrantBattleGoods, because both read the flag that it sets.
 */
#include "game/flow/ending/SettlementRewards.h"

#include <algorithm>
#include <cmath>

#include "battle/player/stats/Perks.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/ServerSync.h"

namespace settlement {
namespace {

using enum ItemType;

constexpr int kRankUpGems = 20;
constexpr int kFallbackGemGold = 50;
constexpr int kNoStageGemGold = 10;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

bool IsWorldBossBattle() {
    return Battle().IsActivity(ActivityType::eWorldBoss);
}

/// Neither an activity, the first battle nor an endless run.
bool IsCampaignLike() {
    return !Battle().IsMode(GameModeType::eActivityMode) && !Battle().IsMode(GameModeType::eFirstPlayMode) &&
           !Battle().IsMode(GameModeType::eEndlessMode);
}

// Only reports; the coins are paid in GrantBattleGoods. A hard battle of the normal kind is
// reported under its own name as well as the general one, and so is a boss rush among the
// activities.
void TrackCoins(int reward) {
    if (reward <= 0) return;
    const std::string value = fmt::format("value,{}", reward);
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    if (Battle().IsNormalModeType()) {
        analytics::TrackOwnEvent("general_level_coins", value);
        events.GoodsChangeByTypeDoDot(eGold, "local_norml_game_over", reward, true, false);
        if (Battle().IsDifficulty(StageDifficulty::eHard)) analytics::TrackOwnEvent("hawkmode_coins", value);
    } else if (Battle().IsMode(GameModeType::eActivityMode)) {
        analytics::TrackOwnEvent("limited_level_coins", value);
        events.GoodsChangeByTypeDoDot(eGold, "local_activity_game_over", reward, true, false);
        if (Battle().CurrentStageKind() == ActivityType::eBossRush) analytics::TrackOwnEvent("bossrush_coins", value);
    } else if (Battle().IsMode(GameModeType::eEndlessMode)) {
        analytics::TrackOwnEvent("endless_coins", value);
    }
}

// Diamonds are held by the wallet, so they return early and do not reach the storage. Anything
// else is stored as a clone, which leaves the caller's object free to be listed. The item must not
// be null.
void Grant(const std::shared_ptr<BaseItemData>& item, std::string_view action) {
    if (const auto goods = std::dynamic_pointer_cast<ItemData>(item); goods && goods->mItemType_ == eDiamond) {
        Running<Wallet>().ChangeGoldOrDiamondWithEventName(eDiamond, item->mCount_, false);
        return;
    }
    Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*item), true);
    if (const auto goods = std::dynamic_pointer_cast<ItemData>(item)) {
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(goods->mItemType_, action, item->mCount_, false, false);
    }
}

/// The stage's own rewards, which the honour road pays for a whole level and the proving ground for any battle.
void GrantStageRewards(int maxWave, Goods& goods) {
    const auto stage = Battle().CurrentStage();
    if (!stage) return;
    // Fewer waves pay nothing: on an honour level of 20 waves, a maxWave of 19 ends here.
    const bool wholeHonorLevel = Battle().IsMode(GameModeType::eHonorRoadMode) && maxWave == stage->mWaveCount_;
    if (!wholeHonorLevel && !Battle().IsTrialFieldActivity()) return;
    std::vector<std::shared_ptr<BaseItemData>> rewards;
    for (const auto& reward : stage->mRewardGoodsList_) {
        // A random entry stands for a roll that can yield several items or none; a plain entry
        // becomes one item with its fixed count.
        if (reward->mItemType_ == eRandMaterial || reward->mItemType_ == eRandMaterialPilot) {
            if (const auto rolled = reward->GetRandomList()) {
                for (const auto& item : *rolled) rewards.push_back(item);
            }
        } else {
            rewards.push_back(Storage::CreateBaseItem(reward->mDataTypeIndex_, reward->mDataIndex_, reward->mCount_));
        }
    }
    // Only these: the coins of the list were paid already, and granting them again would pay them twice.
    for (const auto& reward : rewards) {
        if (!reward) continue;
        Grant(reward, "gameOver_Get");
        goods.items.push_back(reward);
    }
}

/// The endless mode's free chests count down from the moment that they are first won.
void StartChestClock(ItemType type) {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    // Has to be read before the drop is stored: afterwards the type would exist and the clock
    // would not start.
    const bool none = !Running<Storage>().IsItemExistInStorage(type);
    if (type == eBronzeChest && none && Manager<TutorialFlags>().mEndlessTutorValue_ == 1) {
        allowances.mBronzeChestTimeStamp = Calendar::GetTimeStamp(false);
    } else if (type == eGoldChest && none) {
        allowances.mGoldChestTimeStamp = Calendar::GetTimeStamp(false);
    }
}

void TrackHolidayDrop(const ItemData& item) {
    const std::string value = fmt::format("value,{}", item.mCount_);
    if (item.mItemType_ == eChristmasStocking && item.mCount_ >= 1) {
        analytics::TrackOwnEvent("ChristmasLevel", value);
        const auto stage = Battle().CurrentStage();
        // Sort id 0 is tested before the modes, so a stocking won on that stage counts as novice
        // whatever the mode.
        if (stage && stage->mSortId_ == 0) {
            analytics::TrackEvent("Christmas_Novice", value);
        } else if (Battle().IsMode(GameModeType::eBossMode)) {
            analytics::TrackEvent("Christmas_BOSS", value);
        } else if (Battle().IsMode(GameModeType::eDefendMode)) {
            analytics::TrackEvent("Christmas_defense", value);
        } else if (Battle().IsMode(GameModeType::eNormalMode)) {
            analytics::TrackOwnEvent("Christmas_usual", value);
        }
    } else if (item.mItemType_ == eLantern && item.mCount_ >= 1) {
        analytics::TrackEvent("New_year", fmt::format("text,Newyear_level,value,{}", item.mCount_));
    }
}

/// A first-clear reward that dropped in a wave that was not passed is not won.
bool IsForfeited(const std::shared_ptr<BaseItemData>& item, int maxWave) {
    const auto& firsts = Manager<CollectedItems>().mFirstRewardDic_;
    const auto found = firsts.find(item);
    // A drop without an entry is not forfeited. With maxWave 5, a first-clear reward noted at wave
    // 4 is kept, and one noted at wave 5 or later is not won.
    return found != firsts.end() && found->second >= maxWave;
}

// Equipment is checked for forfeiture and split into single pieces, while goods keep their count
// and may start a chest clock. Both put one clone in the list and another in the storage, because
// GrantShopGoods may later raise a listed count.
void GrantDrops(int maxWave, Goods& goods) {
    for (const auto& [key, drop] : Running<BattleDrops>().GetDroppedItemInBattleScene()) {
        if (!drop) continue;
        if (drop->mBaseItemType_ == BaseItemType::eEquipment) {
            const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(drop);
            if (!piece || IsForfeited(drop, maxWave)) continue;
            // Each piece is a record of its own.
            for (int i = 0; i < piece->mCount_; ++i) {
                const auto one = std::static_pointer_cast<BaseEquipmentData>(Storage::CloneBaseItem(*piece));
                one->mCount_ = 1;
                goods.equipment.push_back(one);
                Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*one), true);
            }
            continue;
        }
        const auto item = std::dynamic_pointer_cast<ItemData>(drop);
        // Dropped gold is in the coin reward already.
        if (!item || item->mItemType_ == eGold) continue;
        goods.items.push_back(Storage::CloneBaseItem(*item));
        StartChestClock(item->mItemType_);
        Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*item), true);
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "gameOver_drop", item->mCount_, false,
                                                          false);
        TrackHolidayDrop(*item);
        goods.grantedGoods = true;
    }
}

/// Shop goods join a listed entry of their kind.
void GrantShopGoods(const std::vector<std::shared_ptr<BaseItemData>>& shopGoods, Goods& goods) {
    for (const auto& bought : shopGoods) {
        if (!bought) continue;
        Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*bought), true);
        const auto item = std::dynamic_pointer_cast<ItemData>(bought);
        // The null tests keep equipment and anything else that is not ItemData from matching, so
        // it is appended. A bought 5 joins a listed 10 of the same type as one entry of 15, while
        // the storage is given just the 5.
        const auto same = std::ranges::find_if(goods.items, [&](const auto& listed) {
            const auto other = std::dynamic_pointer_cast<ItemData>(listed);
            return item && other && other->mItemType_ == item->mItemType_;
        });
        if (same != goods.items.end()) {
            (*same)->mCount_ += bought->mCount_;
        } else {
            goods.items.push_back(Storage::CloneBaseItem(*bought));
        }
    }
}

}  // namespace

// The flag is up once the day's first battle has been settled, so false means that the bonus is
// still due.
bool IsDoubledToday() {
    return IsCampaignLike() && !Manager<DailyAllowances>().mEveryDayFirstPlayStage_;
}

// Works in layers: the gold picked up is raised by the rate, replaced by the server's figure where
// that counts, and then doubled for the day's first battle. The result is also kept in the tally
// as the battle's gold.
int CoinReward(int serverCoins) {
    const int picked = Running<BattleDrops>().GetPlayerGoldInBattleScene();
    int reward = picked;
    if (!IsWorldBossBattle()) {
        // Both values are percentages and are added, not multiplied: 100 and 25 give a rate of
        // 1.25, and 10 coins become 12.5, rounded up to 13.
        const float rate = static_cast<float>(perks::Value(StageSkillType::ePlane_CollectGold)) * 0.01f +
                           static_cast<float>(Running<PlayerStats>().GetPlayerNormalLevelGoldRiseValueInt()) * 0.01f;
        reward = static_cast<int>(std::ceil(rate * static_cast<float>(picked)));
    }
    // The world boss's answer names the coins that the server booked, no more than the damage that the fleet can have
    // done since the entry: none is a figure too, or the game would hold coins that the server never gave.
    const bool serverNamed = serverCoins > 0 || IsWorldBossBattle();
    // Outside the world boss a server figure of 0 counts as no figure, and the local reward
    // stands.
    if (*SessionFlags::IsUseTcp && serverNamed) reward = serverCoins;
    // The server's endless figure is final.
    const bool endlessFromServer = *SessionFlags::IsUseTcp && Battle().IsMode(GameModeType::eEndlessMode);
    if (!Battle().IsMode(GameModeType::eActivityMode) && !Battle().IsMode(GameModeType::eFirstPlayMode) &&
        !Manager<DailyAllowances>().mEveryDayFirstPlayStage_ && !endlessFromServer) {
        // A server figure for a campaign battle is doubled too: 120 becomes 240.
        reward *= 2;
    }
    Running<BattleTally>().mGoldInBattle_ = reward;
    TrackCoins(reward);
    return reward;
}

RankStart GrantRankExp() {
    PlayerProgress& progress = Running<PlayerProgress>();
    RankStart start;
    // With mCurrentWave_ at 5, three waves count as passed, so the experience is the base plus 3
    // times the wave's. At 1 the result is -1, which is returned as it is and raised to 0 only for
    // the experience.
    start.maxWave = Battle().mCurrentWave_ - 2;
    // A battle left before its first wave has passed none: it brings the stage's base experience, as its report
    // says and the server books, not less.
    if (const auto stage = Battle().CurrentStage()) {
        start.willGetExp = stage->mBaseExp_ + std::max(start.maxWave, 0) * stage->mWaveExp_;
    }
    // Taken before AddRankExp, so the result describes the rank from which the gain starts. The
    // level is given one higher than the stored index, while the upgrade experience is looked up
    // with the index itself.
    start.curExp = progress.mRankExp_;
    start.rankLevel = progress.mRankLevel_ + 1;
    start.rankExp = PlayerProgress::GetRankUpgradeExp(progress.mRankLevel_);
    progress.AddRankExp(start.willGetExp);
    return start;
}

Goods GrantBattleGoods(int coinReward, int maxWave, const std::vector<std::shared_ptr<BaseItemData>>& shopGoods) {
    Goods goods;
    bool stageRewardsDue = true;
    if (coinReward >= 1) {
        if (IsWorldBossBattle()) {
            auto coins = ItemData::Create(eWorldBossCoin, coinReward);
            goods.items.push_back(coins);
            Running<Storage>().AddItemToStorage(ItemData::Create(eWorldBossCoin, coinReward), true);
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(eWorldBossCoin, "worldBoss_gameOver", coinReward, false,
                                                              false);
            stageRewardsDue = false;
        } else {
            // The day's first battle lists the coins without the bonus that doubled them.
            const bool doubled = IsDoubledToday();
            goods.items.push_back(ItemData::CreateGoldItem(doubled ? coinReward / 2 : coinReward));
            // The wallet gets the full sum: on a doubled day, 240 coins are paid and 120 listed.
            Running<Wallet>().ChangeGoldOrDiamondWithEventName(eGold, coinReward, true);
        }
    }
    if (stageRewardsDue) GrantStageRewards(maxWave, goods);
    GrantDrops(maxWave, goods);
    GrantShopGoods(shopGoods, goods);
    if (!goods.equipment.empty()) Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "game_over", goods.equipment);

    // Experience gems are only listed here, not stored; ExpGemGold works out the gold for them.
    const int gems = Running<BattleTally>().mExpInBattle_;
    if (gems >= 1) goods.expGems = ItemData::Create(eExpGem, gems);

    // Raised after the grants, so that a sync finds the storage already changed.
    if (!goods.equipment.empty()) Manager<ServerSync>().SetEquipmentSyncFlag();
    if (goods.grantedGoods) Manager<ServerSync>().SetGoodsSyncFlag();
    return goods;
}

// Ends the day's double coins. Battles outside the normal kind leave the flag down and so do not
// use up the bonus, and a flag already up is not saved again.
void SettleDailyFirstPlay() {
    bool& played = Manager<DailyAllowances>().mEveryDayFirstPlayStage_;
    if (!Battle().IsNormalModeType() || played) return;
    played = true;
    SaveSection(ArchiveSection::eOtherInfo);
}

// Pays 20 diamonds on each call without looking at the rank; rankLevel only goes into the report,
// so the caller has to know that a rank was gained.
void GrantRankUpGems(int rankLevel) {
    Running<Wallet>().ChangeGoldOrDiamondWithEventName(eDiamond, kRankUpGems, false);
    UI_Manager::Refresh();
    analytics::TrackOwnEvent("levelup_gems", fmt::format("value,{}", kRankUpGems));
    analytics::TrackOwnEvent("level_up", fmt::format("value,{}", rankLevel));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(eDiamond, "local_role_upgrade", kRankUpGems, true, false);
}

int ExpGemGold(int gems, int serverGold) {
    // A server figure is the total for the gems, not a ratio, so it is returned without
    // multiplying; 0 falls through to the local sum.
    if (*SessionFlags::IsUseTcp && serverGold > 0) return serverGold;
    int ratio = 0;
    if (const auto stage = Battle().CurrentStage()) ratio = stage->mExpGemExchangeGoldRatio;
    // A stage without a usable ratio borrows the furthest stage's. For 7 gems, a furthest ratio of
    // 0 gives 50 times 7, 350 gold, and no furthest stage at all gives 70.
    if (ratio < 1) {
        const auto furthest = Running<StageCatalogue>().GetAchievedMaxStageData();
        ratio = !furthest                                 ? kNoStageGemGold
                : furthest->mExpGemExchangeGoldRatio >= 1 ? furthest->mExpGemExchangeGoldRatio
                                                          : kFallbackGemGold;
    }
    return ratio * gems;
}

}  // namespace settlement
