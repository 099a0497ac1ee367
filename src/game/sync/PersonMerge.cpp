/*
 * Copies the server's record of the player into the managers that the running game reads.
 * CheckPerson merges a whole record: it takes the top-level fields itself, hands the rest to the
 * narrower Check methods and then writes the archive. CheckHoldings takes a smaller part, chiefly
 * possessions, levels and stamina, and mostly alters the existing objects so that open windows
 * stay attached to them. Both catch what their steps throw, so a failed merge keeps what it had
 * already taken and skips the archive save, while the windows are still told to refresh.
 * CheckNetTime has to run before CheckLastLoginTime, which counts the days of absence up to the
 * synced time.
 */
#include "game/sync/PersonMerge.h"

#include <google/protobuf/timestamp.pb.h>

#include <charconv>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "data/equipment/CrystalData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/expedition/ExpeditionModeData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/TimeLimitBox.h"
#include "data/rules/BoxDraw.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/stage/StageOpening.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/TrialField.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/modes/events/VideoShop.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/SignInCalendar.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/PlaneSelection.h"
#include "game/session/PlayerHistory.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/PersonUpload.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/ServerConfig.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "net/convert/ItemConverters.h"
#include "net/http/BackEnd.h"
#include "net/http/NetManager.h"
#include "net/wire/Base64.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/EventSections.h"
#include "save/sections/offers/RewardSections.h"

namespace {

// The shop arrives as a flat list that is read in pairs, so these eight numbers make four entries.
constexpr int kVideoShopNumbers = 8;
// Marks a text that carries a UD record; the rest after the prefix is Base64 of the serialized
// message. A text without it counts as carrying no record.
constexpr std::string_view kUdPrefix = "UD1";
constexpr int kFramesBeforeCheckOpen = 2;
constexpr int kComeBackDays = 7;
// An absence of 7 to 40 days gets the shorter come-back type and one of 41 days or more the
// longer; 6 days or fewer change nothing.
constexpr int kLongAbsenceDays = 41;
/// Stamina never travels in a goods package: the wallet keeps it.
constexpr int kStaminaItemType = 6;

// Copies a repeated field into a vector and converts each number to int on the way, so the result
// no longer depends on the message's lifetime.
template <class Numbers>
std::vector<int> ToInts(const Numbers& numbers) {
    return {numbers.begin(), numbers.end()};
}

/// The level of a plane or pilot from the server's list, which is indexed by the plane or pilot itself.
std::optional<int> LevelAt(const google::protobuf::RepeatedField<int32_t>& levels, int index) {
    // The list may be shorter than the roster. With three levels, index 3 gives no level, and the
    // caller decides what that means for the plane or pilot.
    if (index < 0 || index >= levels.size()) return std::nullopt;
    // A listed 0 or negative number reads as level 1, the lowest level that the game keeps here.
    return std::max(levels[index], 1);
}

/// Whole days between two local calendar dates.
int64_t DaysBetween(uint64_t earlierMillis, uint64_t laterMillis) {
    // Both times are cut to their dates before the subtraction, so 23:59 to 00:01 the next morning
    // counts as one day although two minutes passed. The result is negative when the second time
    // falls on an earlier date.
    const auto dayOf = [](uint64_t millis) {
        return Calendar::TimestampToDateTime(static_cast<int64_t>(millis)).Date();
    };
    return (dayOf(laterMillis) - dayOf(earlierMillis)).count();
}

/// The server's count of each kind of goods, and none of what it does not list.
void TakeGoodsInPlace(const GoodsPackage& package) {
    // Stamina starts out as listed. That one entry makes the first loop skip any stamina in the
    // package and keeps the second loop from setting the wallet's stamina item to 0.
    std::set<ItemType> listed{ItemType(kStaminaItemType)};
    for (const GoodsItem& goods : package.items()) {
        // The remainder of the item number names the kind, so two numbers that differ by a
        // multiple of the factor are the same kind of goods.
        const auto type = ItemType(goods.itemid() % BaseItemData::kGoodsKeyTableFactor);
        // The first entry of a kind counts. A later one of the same kind is passed over, because
        // insert reports that the kind is already there.
        if (!listed.insert(type).second) continue;
        Running<RewardGrants>().CheckGoods(goods);
    }
    // An unlisted item stays in the storage with the count 0 instead of being removed, so whoever
    // holds the item reads the new count.
    for (const auto& item : Running<Storage>().GetAllItemList()) {
        if (item && !listed.contains(item->mItemType_)) item->mCount_ = 0;
    }
    SaveSectionIfLoaded(ArchiveSection::eItems);
}

/// Each piece by its number and suit, counted.
std::map<std::pair<uint32_t, uint32_t>, uint32_t> CountPieces(const SharedList<BaseEquipmentData>& pieces) {
    // Counts are summed per key, so three single pieces and one entry with the count 3 compare as
    // equal, and the order of the pieces does not matter.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> counts;
    for (const auto& piece : pieces) {
        if (!piece) continue;
        const EquipmentItem item = ItemConverters::ConvertFrom(*piece);
        counts[{item.itemid(), item.suitindex()}] += item.count();
    }
    return counts;
}

/// Whether the game's pieces and the ones that it wears are the record's.
bool HoldsSameEquipment(const PlaneTcp::Person& p) {
    // The record's items are first converted to the game's pieces and then counted by the same
    // function. Both sides thus pass through the same conversion, and a difference in form alone
    // does not show up as different equipment.
    if (CountPieces(Running<EquipmentBag>().GetAllEquipmentList()) !=
        CountPieces(ItemConverters::ConvertFrom(p.equipmentpackage().items())))
        return false;
    // Empty slots are left out, so a slot that is filled on one side only makes the two maps
    // differ. The worn pieces are compared by item number alone.
    std::map<uint32_t, uint32_t> worn;
    for (const auto& [slot, piece] : Running<WornEquipment>().GetEquipedEquipents()) {
        if (piece) worn[static_cast<uint32_t>(slot)] = ItemConverters::ConvertFrom(*piece).itemid();
    }
    std::map<uint32_t, uint32_t> recorded;
    for (const EquipedEQ& record : p.equipedeqs()) recorded[record.pos()] = record.itemid();
    return worn == recorded;
}

/// The server's crystal cores and sockets. The stacks and each position's sockets change in place, so that the
/// crystal windows keep the records that they show; a stack that the server does not list goes, as a used one does.
void TakeCrystalsInPlace(const PlaneTcp::Person& p) {
    auto& stacks = Running<Storage>().mAllCrystalDic_;
    auto received = ItemConverters::ConvertFrom(p.cnsarray());
    // The iterator moves on in just one of two ways: by increment when the stack is kept, or by
    // what erase returns when it goes. The erased iterator is not used again.
    for (auto stack = stacks.begin(); stack != stacks.end();) {
        if (received.contains(stack->first)) {
            ++stack;
            continue;
        }
        // The count goes to 0 before the stack leaves the dictionary, since a window may still
        // share the object and would otherwise show the old number.
        if (stack->second) stack->second->mCount_ = 0;
        stack = stacks.erase(stack);
    }
    for (auto& [row, crystals] : received) {
        if (!crystals) continue;
        // A stack that the game already holds keeps its object and takes just the count; the
        // received object is stored only for a row that is new to the game.
        if (const auto held = FindOrEmpty(stacks, row)) {
            held->mCount_ = crystals->mCount_;
        } else {
            stacks[row] = std::move(crystals);
        }
    }
    // The socket loop below visits the groups that mCrystalInlaidDic_ holds and creates none
    // itself, so this call has to come first.
    Running<EquipmentCatalogue>().InitCrystalInlaidDic();
    // The values point into the message p and are used within this call only. When a position and
    // socket are repeated, the last entry stands.
    std::map<std::pair<uint32_t, uint32_t>, const CrystalNucleusData*> recorded;
    for (const EquipedCnsItem& position : p.equipedcnsarray()) {
        for (const CrystalNucleusData& socket : position.crystalnucleusarray())
            recorded[{position.pos(), socket.index()}] = &socket;
    }
    for (const auto& [position, group] : Running<WornEquipment>().mCrystalInlaidDic_) {
        if (!group) continue;
        for (int socket = 0; socket < CrystalInlaidData::kSocketCount; ++socket) {
            const auto found = recorded.find({static_cast<uint32_t>(position), static_cast<uint32_t>(socket)});
            const CrystalNucleusData* record = found == recorded.end() ? nullptr : found->second;
            // A socket that the record does not mention is treated as locked and empty, so this
            // pass can take away as well as give.
            group->mSlotUnlockDic_[socket] = record && record->isunlock();
            // Item number 0 stands for an empty socket, on the record's side here and on the
            // game's side in the comparison below.
            const uint32_t wanted = record ? record->itemid() : 0;
            const auto inlaid = group->GetCrystalData(socket);
            // Skips a socket that already holds the wanted crystal, so its object stays as it is.
            // An empty socket that should be empty compares 0 with 0 and is skipped too.
            if (wanted == (inlaid ? ItemConverters::ConvertFrom(*inlaid).itemid() : 0)) continue;
            if (wanted == 0) {
                group->UnloadCrystal(socket);
            } else {
                group->EquipCrystal(socket, ItemConverters::ConvertFromItemIdToCrystalData(wanted));
            }
        }
    }
}

/// The count and level of each of the server's home base units, on the records that the game holds: a window or
/// list that holds one sees the change. A unit that the server does not list keeps its record with the count 0, as
/// one given up does. Whether anything changed.
template <class Record, class Item>
bool TakeUnitsInPlace(const SharedList<Record>& held, const Repeated<Item>& items,
                      const std::function<void(const Item&)>& add) {
    // Indexes the server's items by number so that each held record finds its own. If a number is
    // listed twice, the later item replaces the earlier one. The pointers refer to the message and
    // last no longer than it does.
    std::map<int, const Item*> listed;
    for (const Item& item : items) listed[static_cast<int>(item.itemid())] = &item;
    bool changed = false;
    for (const auto& record : held) {
        if (!record) continue;
        const auto found = listed.find(record->mItemId_);
        const int count = found == listed.end() ? 0 : static_cast<int>(found->second->count());
        // The comparison has to precede the assignment on the next line, or the change would never
        // be seen. Once changed is true it stays true for the rest of the list.
        changed = changed || record->mCount_ != count;
        record->mCount_ = count;
        // A unit that the server does not list has nothing more to take: its level stays what it
        // was while its count is now 0.
        if (found == listed.end()) continue;
        // A cannon's level is in its number.
        if constexpr (requires { found->second->level(); }) {
            const int level = static_cast<int>(found->second->level());
            changed = changed || record->mLv_ != level;
            record->mLv_ = level;
        }
        // Matched items are removed, so what remains after the loop is just the units that the
        // game does not hold yet.
        listed.erase(found);
    }
    // New units are added only after the walk over the held list has ended, because add may extend
    // that same list.
    for (const auto& [id, item] : listed) add(*item);
    // Anything left in listed was added just now, which counts as a change even when no held
    // record differed.
    return changed || !listed.empty();
}

/// Whether the home base's units changed.
bool TakeHomeUnitsInPlace(const PlaneTcp::Person& p) {
    HomelandStock& stock = Manager<HomelandStock>();
    // The stock's refresh methods take a list, so this wraps a copy of a single item in a list of
    // one.
    const auto one = [](const auto& item) {
        std::remove_cvref_t<decltype(item)> copy = item;
        Repeated<std::remove_cvref_t<decltype(item)>> items;
        *items.Add() = std::move(copy);
        return items;
    };
    // Each kind of unit is taken into its own variable before the results are joined. Calls
    // chained with || would stop at the first kind that changed and leave the others untaken.
    const bool platforms = TakeUnitsInPlace<HL_PlatformData, HLPlatformItem>(
        stock.mHLPlatformDataList_, p.homeplatformarray(),
        [&](const HLPlatformItem& item) { stock.RefreshHLPlatformData(one(item), true); });
    const bool cannons = TakeUnitsInPlace<HL_CannonData, HLCannonItem>(
        stock.mHLCannonDataList_, p.homecannonarray(),
        [&](const HLCannonItem& item) { stock.RefreshHLCannonData(one(item), true); });
    const bool bosses = TakeUnitsInPlace<HL_BossData, HLBossPlaneItem>(
        stock.mHLBossDataList_, p.homebossplanearray(),
        [&](const HLBossPlaneItem& item) { stock.RefreshHLBossData(one(item), true); });
    return platforms || cannons || bosses;
}

/// The record's client-kept counters and flags, when it carries them.
std::optional<UD> UdOf(const std::string& ud) {
    // There are three outcomes: no prefix gives no record, the bare prefix gives a record with
    // default values, and a prefix followed by something that cannot be decoded or parsed throws.
    // Callers catch the exception themselves so that one bad text does not stop the rest of the
    // merge.
    if (!ud.starts_with(kUdPrefix)) return std::nullopt;
    const std::string encoded = ud.substr(kUdPrefix.size());
    UD record;
    if (encoded.empty()) return record;
    const std::optional<std::string> bytes = wire::FromBase64(encoded);
    if (!bytes || !record.ParseFromString(*bytes)) throw std::runtime_error("the blob is no UD record");
    return record;
}

}  // namespace

// Null changes nothing. Sub-messages are mostly tested with has_ first, so an absent one leaves
// the game's state alone, whereas plain fields are copied as they come and an absent number
// arrives as 0.
void PersonMerge::CheckPerson(const PlaneTcp::Person* person) {
    if (!person) return;
    try {
        const PlaneTcp::Person& p = *person;
        PersonFields& fields = Manager<PersonFields>();
        RewardGrants& grants = Running<RewardGrants>();

        // With fewer than eight numbers the former shop stays. Otherwise the list is rebuilt from
        // the indexes 0 and 1, 2 and 3, 4 and 5, 6 and 7; further numbers are ignored.
        if (p.videoadshopdata_size() >= kVideoShopNumbers) {
            auto& shop = Manager<VideoShop>().mVideoADShopList_;
            shop.clear();
            for (int i = 0; i < kVideoShopNumbers; i += 2)
                shop.push_back({p.videoadshopdata(i), p.videoadshopdata(i + 1)});
        }
        Manager<VideoShop>().mLastRefreshVideoADShopTimeStamp_ =
            static_cast<int64_t>(p.videoadshoplastrefreshtimestamp());
        fields.mIsNewUser7Day = p.istcpnewuser();
        if (p.istcpnewuser()) Running<OfferLists>().InitDiceData();
        fields.shopVideoRewardGems = static_cast<int>(p.shopvideorewardgems());
        fields.isDailyDiamondGot = p.isdailydiamondgot();
        fields.isDailyGoldGot = p.isdailygoldgot();
        fields.mEpicChest = p.epic_chest();
        fields.mEpicChestNumber = static_cast<int>(p.epic_chestnumber());
        fields.mCurrentBoxChestNumber = static_cast<int>(p.currentboxchestnumber());
        // The tag is only ever raised here. A record that says false does not take back an upgrade
        // that the game already knows of.
        if (p.isupgradeequiment()) Manager<PlayerHistory>().mUpgradeEquipmentTag_ = true;
        fields.mCumulativeLoginDays = p.cumulativelogindays();

        grants.CheckGold(p.gold());
        grants.CheckDiamond(p.diamond());
        if (p.has_stage()) grants.CheckStage(p.stage());
        // The goods are taken together with the equipment, so the goods package is looked at only
        // when an equipment package is present.
        if (p.has_equipmentpackage())
            grants.CheckPackages(p.has_goodpackage() ? &p.goodpackage() : nullptr, &p.equipmentpackage(),
                                 p.equipedeqs());
        grants.CheckPlayer(p.level(), p.exp());
        Running<Purchases>().CheckGettedChapterPayment(p.gettedchaptergift());
        if (p.has_talent()) grants.CheckTalent(p.talent());
        if (p.has_battlepassdata()) CheckBattlePassData(p.battlepassdata());
        CheckInnerTcp(p);
        if (p.has_gemwheeldata()) CheckGemWheelData(p.gemwheeldata());
        // An absent message is passed on as null, which CheckDiceData takes as no change.
        // CheckTrialFieldData below is called in the same manner.
        CheckDiceData(p.has_dicedata() ? &p.dicedata() : nullptr);
        Manager<HitBallPass>().CheckHitBallData(p.has_hitballbattlepassdata() ? &p.hitballbattlepassdata() : nullptr);
        CheckTrialFieldData(p.has_trialfielddata() ? &p.trialfielddata() : nullptr);
        Running<Purchases>().CheckBoughtPayIdSet(p.boughtpaymentids());
        CheckHomelandData(p);
        CheckCrystalData(p.cnsarray(), p.equipedcnsarray());
        // The manager gets its own copy, since the record belongs to the caller and may be gone
        // later.
        if (p.has_piggybankdata())
            Manager<RedPoints>().CheckPiggBank(std::make_shared<PiggyBankData>(p.piggybankdata()));
        Running<TimedChests>().TakeKeptSlots(TimedChests::KeptSlotsOf(p.timelimitboxes()));
        Running<TimedChests>().TakeKeptMail(p.timelimitboxes());
        fields.mCannonBoxOpenGoldList_ = ToInts(p.cannonboxopengold());
        fields.mCannonBoxOpenDoubleLeftTimesList_ = ToInts(p.cannonboxopendoublelefttimes());
        // Copied without a has_ test, so the pointer is never null after this line; a record
        // without the status leaves an object with default values. The half progress below is
        // treated alike.
        fields.mActivityDayCheckStatus_ = std::make_shared<ActivityDayCheckStatus>(p.activitydaycheckstatus());
        Manager<HalfProgress>().mChapterHalfProgress =
            std::make_shared<ChapterHalfProgressContinue>(p.chapterhalfprogresscontinue());
        // Saved as the last step, when the whole record is in place. If a step above throws, this
        // save is skipped.
        Manager<PlayerArchive>().SaveArchiveData();
    } catch (const std::exception& failure) {
        Log::Error("****jx CheckPerson {} ", failure.what());
    }
    // Stands outside the try block, so the windows hear of CheckOpen even after a failed merge.
    // The lambda captures nothing and therefore does not need the record to live for those two
    // frames.
    BackEnd::PushActionDelayFrame([] { UI_Manager::Refresh("CheckOpen"); }, kFramesBeforeCheckOpen);
}

// The record has to carry the goods package: it is not tested for, and an absent one reads as an
// empty list, which would set the kinds of goods other than stamina to 0. The chosen plane and
// pilot are not taken from the record, so a choice that is no longer owned falls back to the first
// one.
void PersonMerge::CheckHoldings(const PlaneTcp::Person& p) {
    // Declared before the try block because the refresh at the end needs it, also when a later
    // step has thrown.
    bool chestLessonOver = false;
    try {
        RewardGrants& grants = Running<RewardGrants>();
        grants.CheckGold(p.gold());
        grants.CheckDiamond(p.diamond());
        TakeGoodsInPlace(p.goodpackage());
        // CheckPackages runs only when the equipment differs, so an unchanged bag is left alone.
        // The goods argument is null because the goods were taken on the line before.
        if (!HoldsSameEquipment(p)) grants.CheckPackages(nullptr, &p.equipmentpackage(), p.equipedeqs());
        if (p.has_talent()) grants.CheckTalent(p.talent());
        CheckPlanes(p);
        CheckPilots(p);
        TakeCrystalsInPlace(p);
        const bool homeChanged = TakeHomeUnitsInPlace(p);
        if (p.has_stage()) grants.CheckStage(p.stage());
        grants.CheckPlayer(p.level(), p.exp());
        // The server ends the first chest's lesson as it opens the lesson's chest. A game that lost that answer holds
        // the chest's piece from here on, and must not offer the lesson again: its chest would be refused as opened.
        TutorialFlags& tutorial = Manager<TutorialFlags>();
        // True only at the moment when the server says the lesson is over and the game does not
        // know it yet. It has to be worked out before the flag is raised; the next record then
        // finds the flag set and causes no second refresh.
        chestLessonOver = p.has_teachtags() && p.teachtags().isopentreasureboxtag() && !tutorial.mOpenTreasureBoxTag_;
        if (chestLessonOver) tutorial.mOpenTreasureBoxTag_ = true;
        Running<TimedChests>().TakeKeptSlots(TimedChests::KeptSlotsOf(p.timelimitboxes()));
        Running<TimedChests>().TakeKeptMail(p.timelimitboxes());
        // The server counts stamina with what has come back since, and from when the next point is due.
        std::optional<UD> ud;
        // Has its own catch, so an unreadable text costs the stamina alone, and the archive is
        // still saved and the home lists refreshed.
        try {
            ud = UdOf(p.ud());
        } catch (const std::exception& failure) {
            Log::Warning("CheckHoldings {}", failure.what());
        }
        // A timestamp of 0 means that the record tells nothing about stamina, and the wallet keeps
        // its own. The default record that comes from the bare prefix ends here as well.
        if (ud && ud->staminatimestamp() != 0) {
            grants.CheckEnergy(ud->staminacount());
            Running<Wallet>().mStaminaTimeStamp_ = static_cast<int64_t>(ud->staminatimestamp());
        }
        Manager<PlayerArchive>().SaveArchiveData();
        // The home lists are redrawn only if a count or level changed or a unit was added.
        if (homeChanged) {
            for (const char* list : {"RefreshPlatformShow", "RefreshCannonShow", "RefreshBossShow"})
                UI_Manager::Refresh(list);
        }
    } catch (const std::exception& failure) {
        Log::Error("CheckHoldings {}", failure.what());
    }
    // Runs after a failure too, since part of the holdings may already have changed by then.
    UI_Manager::Refresh();
    UI_Manager::Refresh(kHoldingsTaken);
    if (chestLessonOver) UI_Manager::Refresh("RefreshMonthCard");
}

// Runs inside CheckPerson's try block, so what it throws ends the whole merge. Its plain fields
// overwrite the game's values without a test.
void PersonMerge::CheckInnerTcp(const PlaneTcp::Person& p) {
    Running<Purchases>().IsTrail = p.isfreetrail();
    if (p.has_teachtags()) CheckTeachTags(p.teachtags());
    CheckDailyResetVars(p.has_dailyvars() ? &p.dailyvars() : nullptr);
    if (p.has_timerecords()) CheckTimeRecorders(p.timerecords());
    CheckPlanes(p);
    CheckPilots(p);
    Manager<SignInCalendar>().mSignBitNum = static_cast<int>(p.signnum());
    if (p.has_monthcards()) {
        MonthCards& cards = Manager<MonthCards>();
        cards.MonthCardRewardIndexes = p.monthcards().monthcardrewardtags();
        cards.DistinguishedMonthCardRewardIndexes = p.monthcards().distinguishedmonthcardrewardtags();
    }
    CheckUD(p.ud());

    PlayerProfile& profile = Running<PlayerProfile>();
    profile.mAvatarIndex_ = static_cast<int>(p.iconindex());
    profile.mNameStr_ = p.namestr();
    profile.mTotalGameTime_ = static_cast<int64_t>(p.gametime());
    profile.mTotalKillCount_ = static_cast<int>(p.killcount());
    PlaneSelection& selection = Manager<PlaneSelection>();
    // CheckPlanes and CheckPilots ran earlier and may have put the old choice back to the first
    // plane or pilot. The record's choice is written after them and is the one that stands.
    selection.mCurSelectedPlaneIndex_ = static_cast<int>(p.curplaneindex());
    selection.mCurSelectedPilot_ = PilotType(p.curpilotindex());
    profile.mSexIndex_ = static_cast<int>(p.sexindex());
    profile.mSignStr_ = p.signstr();
    CheckWeekTasks(p);
    Manager<BoxLuck>().mLuckyDrawDoTimes_ = static_cast<int>(p.luckydrawdotimes());
    // The wire carries 64 bits of a signed 32-bit count: anything out of that range is held at its end rather than
    // wrapped, so that a huge total never reads as none.
    const auto damage = static_cast<int64_t>(p.worldbossallatk());
    // For example, 3,000,000,000 becomes 2,147,483,647, where a bare cast to 32 bits would give
    // -1,294,967,296. A negative total within the range passes unchanged.
    Manager<WorldBossWeek>().AllAtkWorldBossDamage(static_cast<int>(
        std::clamp<int64_t>(damage, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    Manager<PersonFields>().mDoubleMonthCardFreeEpicBoxTag_ = p.doublemonthcardfreeepicboxtag();
    Running<TaskBook>().mTimeRewardTaskTag_ = p.timerewardtasktag();
    CheckExpeditionMap(p);
    Manager<ExpeditionRun>().CheckExpeditionBattleDataTcp(p);
    Manager<SignInCalendar>().mRandSignRewardIndex = ToInts(p.randsignrewardindex());
    Manager<IllegalZone>().mIllegalZoneMaxStagePointList_ = ToInts(p.illegalmaxpoints());
    Manager<HonorRoad>().mHonorRoadCompleteLevelNum_ = p.honorroadcompletelevelnum();
    PvpStanding& pvp = Manager<PvpStanding>();
    pvp.mPvpRankScore_ = static_cast<int>(p.pvprankscore());
    pvp.mPvpWins_ = static_cast<int>(p.pvpwins());
    pvp.mPvpCoinPool_ = static_cast<int>(p.pvpcoinpool());
    pvp.mPvpDiamondPool_ = static_cast<int>(p.pvpdiamondpool());
    Manager<SweepRecords>().CheckSweepDataTcp(p);
    NoviceTaskRecords::CheckNoviceTaskData(p.has_allnovicetaskdata() ? &p.allnovicetaskdata() : nullptr);
    OfferLists& offers = Running<OfferLists>();
    offers.mDailySupplyItemIndex = static_cast<int>(p.dailysupplyitemindex());
    offers.mDailySupplyItemCount = static_cast<int>(p.dailysupplyitemcount());
    Log::Info("mhr======PersonSupplyGift=>{}===={}", offers.mDailySupplyItemIndex, offers.mDailySupplyItemCount);
    // An empty list leaves the known purchases as they were instead of clearing them.
    if (!p.monthlygiftbuytimes().empty())
        Manager<PersonFields>().mMonthlyGiftBuyTimes_ = ToInts(p.monthlygiftbuytimes());
    Manager<BehaviourOffers>().mRecastTimes_ = p.recasttimes();
    const std::vector<uint32_t> conversions(p.worldbossconversiondata().begin(), p.worldbossconversiondata().end());
    Manager<WorldBossWeek>().SetWorldBossConversionData(conversions);
}

// The server's marks win in both directions: a false here also clears a mark that the game had
// set. The marks live in several managers, so a new one has to be added beside the manager whose
// features read it.
void PersonMerge::CheckTeachTags(const PlaneTcp::TeachVars& tags) {
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    PersonFields& fields = Manager<PersonFields>();
    tutorial.mEquipMenuOpenTag_ = tags.isopenequipmenu();
    tutorial.mGetTreasureKeyTag_ = tags.isgettreasurekeytag();
    tutorial.mOpenTreasureBoxTag_ = tags.isopentreasureboxtag();
    tutorial.mEquipItemTipsTag_ = tags.isshowequipitemtipstag();
    tutorial.mEquipPopUpTipsTag_ = tags.isshowequippopuptipstag();
    tutorial.mTalentMenuTipsTag_ = tags.isshowtalentmenutipstag();
    tutorial.mActivityMenuOpenTag_ = tags.isactivitymenuopentag();
    tutorial.mShopClickTipsTag_ = tags.isshowshopclicktipstag();
    tutorial.mBattleTutorialMoveTag_ = tags.isshowbattletutorialmovetag();
    tutorial.mStage3TeachTag_ = tags.isstage3teachtag();
    tutorial.mGetDropExpTeachTag_ = tags.isgetdropexpteachtag();
    tutorial.mTalentTimeCollectTeachTag_ = tags.talenttimecollectteachtag();
    Manager<PlayerHistory>().mPlaySecondTimesGame_ = tags.playsecondtimesgametag();
    tutorial.mEquipComposeTeachTag_ = tags.equipcomposeteachtag();
    tutorial.mUpgradePlaneTag_ = tags.upgradeplanetag();
    Manager<PaymentHistory>().mBoughtDiamondTag_ = tags.isfirstbuydiamond();
    Manager<EventCounters>().mDrawOnceEpicLottoTag_ = tags.epiclottodrawoncetag();
    tutorial.mPilotSkillTeachTag_ = tags.ispilotskillteachtag();
    tutorial.mEndlessTutorValue_ = tags.endlesstutorvalue();
    fields.IsHaveShowSpecialKAC = tags.ishaveshowspecialkac();
    tutorial.mPilotSkillModeSelectedTag_ = tags.isselectpilotskillmodeteachtag();
    fields.mLimitOffFighterPackShowTag_ = tags.isshowlimitofffighterpack();
    ActivityTips& tips = Manager<ActivityTips>();
    tips.mNoviceTaskUnlock = tags.isnovicetaskunlock();
    tips.mBattlePassUnlock_ = tags.isbattlepassunlock();
    fields.mlevelGiftPopIndex_ = tags.levelgiftpopindex();
    // The meaning is turned round: the server keeps that the prompt has appeared, the game keeps
    // that it may still appear. A record without the mark thus leaves the prompt allowed.
    fields.mIsCanPopUpRate_ = !tags.ispopupratingui();
    fields.mDelegateTutorTag_ = tags.isdodelegatetutor();
    fields.mIsHomelandTutor1 = tags.isdohomelandtutor1();
    fields.mIsHomelandTutor2 = tags.isdohomelandtutor2();
    fields.mIsHomelandTutor3 = tags.isdohomelandtutor3();
    fields.mHasWatchVideoADTag_ = tags.iswatchvideoad();
}

void PersonMerge::CheckDailyResetVars(const PlaneTcp::DailyRestVars* vars) {
    if (!vars) return;
    Manager<StageOpening>().mIsGetDailyAdReward = vars->isgetadreward();
    Manager<DailyActivity>().CheckResetDailyTask(vars->dailytaskstr());
}

// The units differ by field. The login gift and the idle reward are kept in seconds, hence the
// division by 1000, which drops the fraction: 5,999 milliseconds become 5. The two advertisement
// times stay in milliseconds.
void PersonMerge::CheckTimeRecorders(const PlaneTcp::RecordVars& records) {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    allowances.mLastGetLoginGitTimestamp =
        static_cast<int64_t>(ConvertTimestampToUlong(records.logingifttimestamp()) / 1000);
    allowances.mLastGoldBoxAdTimestamp =
        static_cast<int64_t>(ConvertTimestampToUlong(records.lastadgoldboxtimestamp()));
    allowances.mLastLegendBoxAdTimestamp =
        static_cast<int64_t>(ConvertTimestampToUlong(records.lastadlegendboxtimestamp()));
    // The idle reward counts from the last claim that the server booked; without one it starts from nothing, so that
    // the whole cap has gathered.
    Manager<TimedLogin>().mOfflineRewardSeconds_ =
        static_cast<int64_t>(ConvertTimestampToUlong(records.offlinerewardtime()) / 1000);
    // A time of 0 is replaced by the calendar's current timestamp, so the gold box does not count
    // from the beginning of time. The legend box below is handled alike.
    if (allowances.mLastGoldBoxAdTimestamp == 0) allowances.mLastGoldBoxAdTimestamp = Calendar::GetTimeStamp(true);
    if (allowances.mLastLegendBoxAdTimestamp == 0) allowances.mLastLegendBoxAdTimestamp = Calendar::GetTimeStamp(true);
}

void PersonMerge::CheckBattlePassData(const BattlePassData& data) {
    SeasonPass& pass = Running<SeasonPass>();
    pass.mTokenPassBit_ = data.tokenrewardbits();
    pass.mNormalPassBit_ = data.normalrewardbits();
    pass.mPassSeasonInt_ = data.normalseason();
    pass.mPassKillCount_ = data.totalkillcount();
    pass.mTokenSeasonInt_ = data.tokenseason();
    // Without the TCP connection the message does not decide about the pass token, and the value
    // that the game holds stays.
    if (*SessionFlags::IsUseTcp) pass.mHasPassToken_ = data.haspasstoken();
    // The archive is written from the fields set above, so it has to follow them. CheckBattlePass
    // comes last and sees the new seasons and bits.
    RewardSections::SavePassInfo(CurrentArchive(), true);
    Running<ServerConfig>().CheckBattlePass();
}

void PersonMerge::CheckBattlePassConfig(std::shared_ptr<BattlePassConfig> config) {
    SeasonPass& pass = Running<SeasonPass>();
    // Both pointers end up on the same object, so a change made through one shows through the
    // other. Null clears both.
    pass.mBattlePassConfig = pass.mBattlePassConfigBak = std::move(config);
    Running<ServerConfig>().CheckBattlePass();
}

void PersonMerge::CheckGemWheelData(const GemWheelData& data) {
    // Held by reference, so a wheel created here is stored in TimedOffers and not just in this
    // method.
    auto& wheel = Running<TimedOffers>().mGemWheelData_;
    if (!wheel) wheel = std::make_shared<GemWheelData>();
    // Only the remaining purchases and the opening time are copied; the other fields of a wheel
    // that already exists keep their values.
    wheel->set_remainbuynumber(data.remainbuynumber());
    wheel->set_saveopentime(data.saveopentime());
    EventSections::SaveGemWheelData(CurrentArchive(), true);
    // The joined wheel is rebuilt last, from the turns that were just set.
    Running<OfferLists>().CheckGemWheel();
}

// Null leaves the board as it was. CheckTrialFieldData keeps the same rule for the trial field.
void PersonMerge::CheckDiceData(const DiceData* data) {
    if (data) Manager<DiceBoard>().SetDiceData(data);
}

void PersonMerge::CheckTrialFieldData(const TrialFieldData* data) {
    if (data) Manager<TrialField>().SetTrialFieldData(data);
}

// Hands over the three lists as a whole, while CheckHoldings goes through TakeHomeUnitsInPlace to
// keep the held records.
void PersonMerge::CheckHomelandData(const PlaneTcp::Person& p) {
    Manager<HomelandStock>().SetHLItemData(p.homeplatformarray(), p.homecannonarray(), p.homebossplanearray());
}

void PersonMerge::CheckActivityDayStatus(const ActivityDayCheckStatus& status) {
    // A new object replaces the old one, so whoever kept the earlier pointer goes on seeing the
    // earlier status.
    Manager<PersonFields>().mActivityDayCheckStatus_ = std::make_shared<ActivityDayCheckStatus>(status);
}

// The full merge's way with crystals: the stacks are replaced as a whole, where
// TakeCrystalsInPlace keeps the objects that windows show.
void PersonMerge::CheckCrystalData(const Repeated<CrystalNucleusItem>& allCrystal,
                                   const Repeated<EquipedCnsItem>& equipedCrystal) {
    Running<Storage>().mAllCrystalDic_ = BackEnd::ConvertFrom(allCrystal);
    // Has to come before the lookups, because a position that has no group in the dictionary is
    // skipped.
    Running<EquipmentCatalogue>().InitCrystalInlaidDic();
    auto& sockets = Running<WornEquipment>().mCrystalInlaidDic_;
    for (const EquipedCnsItem& worn : equipedCrystal) {
        const auto group = sockets.find(static_cast<int>(worn.pos()));
        if (group == sockets.end() || !group->second) continue;
        for (const CrystalNucleusData& slot : worn.crystalnucleusarray()) {
            // Unlocking comes before the crystal is put in. This loop only unlocks and fills: a
            // socket that the record leaves out stays as InitCrystalInlaidDic left it.
            if (slot.isunlock()) group->second->UnlockSlot(static_cast<int>(slot.index()));
            if (slot.itemid() != 0)
                group->second->EquipCrystal(static_cast<int>(slot.index()),
                                            BackEnd::ConvertFromItemIdToCrystalData(slot.itemid()));
        }
    }
}

// Sets ownership and level for every plane in the roster. A number in the record that the roster
// does not know has no effect on it.
void PersonMerge::CheckPlanes(const PlaneTcp::Person& p) {
    OrderedSet<int> owned(p.gettedplane().begin(), p.gettedplane().end());
    // The first plane is always owned.
    owned.insert(0);
    PlaneSelection& selection = Manager<PlaneSelection>();
    // Plane 0 was just added to the set, so the fallback is always an owned plane.
    if (!owned.contains(selection.mCurSelectedPlaneIndex_)) selection.mCurSelectedPlaneIndex_ = 0;
    for (const auto& [index, plane] : Running<Roster>().mAllPlaneDataDic_) {
        if (owned.contains(index)) {
            plane->mGotTag_ = true;
            // With the levels 5, 0, 3, an owned plane 0 gets level 5, plane 1 gets level 1, and
            // plane 3, which has no entry, keeps the level that it had.
            if (const auto level = LevelAt(p.gettedplanelv(), index)) plane->mLv_ = *level;
        } else {
            plane->mGotTag_ = false;
            // A plane that is not owned goes back to level 1, so a former level does not linger if
            // the record takes the plane away.
            plane->mLv_ = 1;
        }
    }
}

// Differs from CheckPlanes in that the level list can grant a pilot too, so the level is looked up
// before ownership is settled.
void PersonMerge::CheckPilots(const PlaneTcp::Person& p) {
    OrderedSet<int> owned(p.gettedpilot().begin(), p.gettedpilot().end());
    owned.insert(0);
    PlaneSelection& selection = Manager<PlaneSelection>();
    if (!owned.contains(static_cast<int>(selection.mCurSelectedPilot_)))
        selection.mCurSelectedPilot_ = PilotType::PilotIndex0;
    for (const auto& [type, pilot] : Running<Roster>().mAllPilotDataDic_) {
        const int index = static_cast<int>(type);
        const auto level = LevelAt(p.gettedpilotlv(), index);
        if (owned.contains(index)) {
            pilot->mGotTag_ = true;
            if (level) pilot->mLv_ = *level;
        } else if (level) {
            // For a pilot missing from the owned list, a listed level of 4 makes him owned at
            // level 4, while a listed 1 or 0 gives level 1 and leaves him unowned.
            pilot->mLv_ = *level;
            pilot->mGotTag_ = *level > 1;
        } else {
            // With neither an ownership nor a level entry only the tag is cleared; the level
            // stays, unlike that of a plane.
            pilot->mGotTag_ = false;
        }
    }
}

// Catches its own failures, so an unreadable text is logged and CheckInnerTcp goes on with the
// profile and the tasks. A text without the prefix is passed over silently.
void PersonMerge::CheckUD(const std::string& ud) {
    try {
        if (const std::optional<UD> record = UdOf(ud)) Manager<PersonUpload>().LoadUD(*record);
    } catch (const std::exception& failure) {
        Log::Warning("****jx loadUD error {}", failure.what());
    }
}

void PersonMerge::CheckWeekTasks(const PlaneTcp::Person& p) {
    auto& tasks = Running<TaskBook>().mWeekTaskDataDic_;
    for (const WeekTaskInfos& info : p.weektaskinfos()) {
        Log::Info("kpz==== person preWeekTaskInfos {}", info.type());
        const auto task = tasks.find(DailyTaskType(info.type()));
        // Only tasks that the task book already holds are updated. An unknown type is skipped, and
        // a task that the record does not list keeps its count and tag.
        if (task == tasks.end() || !task->second) continue;
        Log::Info("kpz==== person WeekTaskInfos {} {} {}", info.type(), info.achivecount(), info.isgot());
        task->second->mAchiveCount_ = static_cast<int>(info.achivecount());
        task->second->mGotTag_ = info.isgot();
    }
}

void PersonMerge::CheckExpeditionMap(const PlaneTcp::Person& p) {
    Log::Info("######Expedition_ArrayList######{}", p.expeditiondataarraylist_size());
    std::vector<SharedList<ExpeditionModeData>> rows;
    for (const PlaneTcp::ReqExpeditionModeDataArray& row : p.expeditiondataarraylist()) {
        // The reference is valid until the next emplace_back, so it is used within this one pass
        // only.
        SharedList<ExpeditionModeData>& cells = rows.emplace_back();
        for (const PlaneTcp::ReqExpeditionModeData& cell : row.dataarray()) {
            const auto data = std::make_shared<ExpeditionModeData>();
            data->mRow = cell.row();
            data->mCol = cell.col();
            data->mExpeditionEventType_ = ExpeditionEventType(cell.type());
            data->mIsUnlock_ = cell.isunlock();
            data->mIsPass_ = cell.ispass();
            data->mIsNow_ = cell.isnow();
            cells.push_back(data);
        }
    }
    // The map is built aside and moved in when complete, so the old one stays whole until then. A
    // record without rows leaves an empty map.
    Manager<ExpeditionMap>().mExpeditionModeDataArrayList_ = std::move(rows);
}

// Zero means that no time came, and the clock stays as it is. The network clock and the calendar's
// sync time are set from the same value and should change together.
void PersonMerge::CheckNetTime(uint64_t timeStamp) {
    if (timeStamp == 0) return;
    NetManager::SetNetTime(static_cast<int64_t>(timeStamp));
    Manager<Calendar>().mSyncTime_ = timeStamp;
    Log::Info("jx******* serverTime {}", Calendar::TimestampToDateTime(static_cast<int64_t>(timeStamp)).ToText());
}

void PersonMerge::CheckNetTime(const std::string& timeStamp) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), value);
    // The whole text has to be a number: "123" is taken, while "123x", an empty text, a minus sign
    // or a value beyond 64 bits is ignored without a message.
    if (error == std::errc() && end == timeStamp.data() + timeStamp.size()) CheckNetTime(value);
}

int64_t PersonMerge::GetNetTime() const {
    return NetManager::NetTime();
}

// Needs the sync time from CheckNetTime. A last login dated after it gives a negative number of
// days and ends at the first test.
void PersonMerge::CheckLastLoginTime(uint64_t timestamp) {
    const int64_t days = DaysBetween(timestamp, Manager<Calendar>().mSyncTime_);
    if (days < kComeBackDays) return;
    PlayerHistory& history = Manager<PlayerHistory>();
    history.mComeBackTag_ = true;
    history.mComeBackType_ = days >= kLongAbsenceDays ? PlayerHistory::ComeBackType::eMoreThanFourtyDays
                                                      : PlayerHistory::ComeBackType::eSevenToThirtyDays;
    // Each return that qualifies starts the come-back state from 0 again. The archive section is
    // saved before the sync begins, and the separate upload is made only over TCP.
    history.mComeBackStateNum_ = 0;
    SaveSection(ArchiveSection::eOtherInfo);
    Manager<ServerSync>().Sync();
    if (*SessionFlags::IsUseTcp) Server().UploadComeBackData();
}

uint64_t PersonMerge::ConvertTimestampToUlong(const google::protobuf::Timestamp& ts) {
    using namespace std::chrono;
    // Nanoseconds are cut to whole milliseconds: 5 seconds and 250,999,999 nanoseconds count as
    // 5,250 milliseconds before UtCStart is subtracted. The time must not lie before UtCStart,
    // because the result is unsigned.
    const auto at = sys_seconds(seconds(ts.seconds())) + duration_cast<milliseconds>(nanoseconds(ts.nanos()));
    return static_cast<uint64_t>((at - UtCStart).count());
}

google::protobuf::Timestamp PersonMerge::ConvertLongToTimestamp(int64_t t) {
    using namespace std::chrono;
    const auto at = UtCStart + milliseconds(t);
    // Rounds down, not towards zero, because a protobuf Timestamp wants nanoseconds from 0 to
    // 999,999,999. One millisecond before the Unix epoch becomes -1 second and 999,000,000
    // nanoseconds.
    const auto whole = floor<seconds>(at);
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(whole.time_since_epoch().count());
    // The remainder is below one second, so its nanoseconds fit into 32 bits.
    stamp.set_nanos(static_cast<int32_t>(duration_cast<nanoseconds>(at - whole).count()));
    return stamp;
}
