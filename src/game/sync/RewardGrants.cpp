/*
 * Applies server replies to the running game state: rewards granted, goods spent, and totals that
 * replace the local figures. Replies are first converted to local item records, which then go to
 * the storage, the equipment bag or the got-items pop-up. The Check methods compare or overwrite,
 * and those for gold and goods also count each arrival in a per-run tally that other code can
 * read. Worn equipment refers to pieces in the bag, so wherever both change, the bag is settled
 * first and the slots are filled from it afterwards.
 */
#include "game/sync/RewardGrants.h"

#include <map>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "data/skills/TalentSkill.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ServerSync.h"
#include "game/sync/StateConverters.h"
#include "net/http/BackEnd.h"
#include "net/log/Debugger.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Weapon.h"

namespace {

using Check = Debugger::Type;

/// The got-items pop-up, which says when it has gone.
constexpr std::string_view kGotItemsWindow = "UI_GotItem";

/// Stamina never travels in a goods package: the wallet keeps it.
constexpr int kStaminaItemType = 6;
// Slots run from 0 to 7. A record with a higher position is skipped wherever slots are filled.
constexpr int kLastWornSlot = 7;

/// The server's totals taken in this run: of gold, of each kind of goods, and of the whole store at once.
struct Settlements {
    // These count arrivals, not amounts, and they only go up.
    uint64_t gold = 0;
    std::map<ItemType, uint64_t> goods;
    uint64_t allGoods = 0;
};
// A single total of the whole store raises allGoods once instead of touching each kind, and
// GoodsSettlements adds it back in.
PerRun<Settlements> gSettled;

/// The kind of piece that may be worn in a slot: 0 weapon, 1 armour, then the pairs of chips, wingmen and skills.
GoodType KindForSlot(uint32_t pos) {
    // Slots 0 and 1 give kinds 1 and 2. From there two slots share a kind: 2 and 3 give 3, 4 and 5
    // give 4, 6 and 7 give 5.
    return pos < 2 ? GoodType(pos + 1) : GoodType(pos / 2 + 2);
}

/// The got-items pop-up grants what it shows as it takes the list.
void ShowGotItems(const SharedList<BaseItemData>& shown, const RewardGrants::Action& windowClose) {
    const auto window = Manager<CollectPopUps>().ShowGotItemPop(shown);
    if (window && windowClose) window->OnDestroyCallBack.Add(windowClose);
}

// Fills the slots from the pieces in the bag, matching each record by suit, kind and an item id
// that has the level added in. The bag must already be in its final state, because a slot points
// at a piece held there.
void ReseatWornEquipment(const Repeated<EquipedEQ>& equipedEqs) {
    EquipmentList& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    WornEquipment& worn = Running<WornEquipment>();
    // All marks are cleared before any slot is filled, because the search below passes over marked
    // pieces. A mark left from before would hide a piece that the server still has as worn.
    for (const auto& piece : pieces) piece->mEquiped_ = false;
    worn.mEquipedGoodDic_.clear();
    for (const EquipedEQ& record : equipedEqs) {
        if (record.pos() > kLastWornSlot) continue;
        const auto match = std::ranges::find_if(pieces, [&record](const auto& piece) {
            return !piece->mEquiped_ && static_cast<uint32_t>(piece->mSuitIndex_) == record.suitindex() &&
                   static_cast<uint32_t>(BackEnd::ConverFrom(*piece) + piece->mLv_) == record.itemid() &&
                   piece->mGoodType_ == KindForSlot(record.pos());
        });
        // A record that no free piece fits leaves its slot empty.
        if (match == pieces.end()) continue;
        // Marking the piece at once lets two equal records take two twins instead of putting one
        // piece into both slots.
        worn.mEquipedGoodDic_[EquipGoodPos(record.pos())] = *match;
        (*match)->mEquiped_ = true;
    }
    // The slots were written directly, not through SetEquipmentToPos, so the change is flagged by
    // hand.
    worn.mEquipedEquipmentDirty_ = true;
}

// Needs the bag and the slots to be filled already; run earlier, it would find no weapon and
// create one that is not needed.
void WearStarterWeaponIfUnarmed() {
    WornEquipment& worn = Running<WornEquipment>();
    if (worn.GetEquipmentByPos(EquipGoodPos::eWeapon)) return;
    for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) {
        if (piece->mGoodType_ != GoodType::eWeapon) continue;
        if (std::dynamic_pointer_cast<WeaponGoodData>(piece))
            return worn.SetEquipmentToPos(EquipGoodPos::eWeapon, piece, false);
        // Only the first piece of the weapon kind is tried. If it is not a WeaponGoodData, a
        // starter weapon is made.
        break;
    }
    const auto weapon = std::make_shared<WeaponGoodData>();
    weapon->Init(tables::Weapon::kNumber, tables::Weapon::row::PulseWhite);
    weapon->SetNew(false);
    weapon->mEquiped_ = true;
    // The new weapon goes into the storage as well as the slot, so that the worn piece is also one
    // that the player owns.
    Running<Storage>().AddBaseItemToStorage(weapon, true);
    worn.SetEquipmentToPos(EquipGoodPos::eWeapon, weapon, false);
}

}  // namespace

// An empty list opens no pop-up, so the callback runs at once and a caller waiting on it can go
// on.
void RewardGrants::ShowGotItems(const SharedList<BaseItemData>& shown, Action windowClose) {
    if (shown.empty()) {
        if (windowClose) windowClose();
        return;
    }
    ::ShowGotItems(shown, windowClose);
    // Without the pop-up nothing would ever say that it has gone.
    if (windowClose && !UI_Manager::GetInstance()->IsWindowExist(kGotItemsWindow)) windowClose();
}

// A null reply and one without records end alike: nothing is granted and the callback runs at
// once.
void RewardGrants::AddRewardItems(const RewardItems* rewardItems, bool isPopShow, bool resetShow, Action windowClose) {
    const SharedList<BaseItemData> records =
        rewardItems ? BackEnd::ConvertFrom(*rewardItems) : SharedList<BaseItemData>{};
    if (records.empty()) {
        if (windowClose) windowClose();
        return;
    }
    Storage& storage = Running<Storage>();
    SharedList<BaseItemData> shown;
    for (const auto& record : records) {
        switch (record->mBaseItemType_) {
            using enum BaseItemType;
            case eItem:
            case eEquipment:
            case eCrystal:
            case eCannon:
                if (isPopShow) {
                    // Only collected here, since the pop-up does the granting. Adding the record
                    // to the storage as well would grant it twice.
                    shown.push_back(record);
                } else {
                    storage.AddBaseItemToStorage(record, false);
                }
                break;
            case ePlaneItem:
            case ePilotItem:
                // These never join the shown list, so they are granted here whatever isPopShow
                // says.
                storage.AddBaseItemToStorage(record, true);
                break;
            default:
                break;
        }
    }
    if (!shown.empty()) {
        ShowGotItems(shown, windowClose);
    } else if (resetShow) {
        // Reached when nothing was left for the pop-up, either because it was not asked for or
        // because the records held only planes and pilots.
        Running<Wallet>().ResetGoldAndDiamondShow(0.f);
    }
}

// Null reward items count as nothing to take, and the worn records are still applied.
void RewardGrants::ConsumeRewardItems(const RewardItems* rewardItems, const Repeated<EquipedEQ>* equipedEqs) {
    const SharedList<BaseItemData> records =
        rewardItems ? BackEnd::ConvertFrom(*rewardItems) : SharedList<BaseItemData>{};
    Storage& storage = Running<Storage>();
    EquipmentList& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    for (const auto& record : records) {
        switch (record->mBaseItemType_) {
            using enum BaseItemType;
            case eItem:
                storage.ConsumeStorageItem(ItemType(record->mDataIndex_), record->mCount_, true);
                // The server has spent the ticket that it takes here.
                if (ItemType(record->mDataIndex_) == ItemType::eMovieTicket && record->mCount_ > 0)
                    storage.CountTicketSpent();
                break;
            case eEquipment: {
                const auto& piece = static_cast<const BaseEquipmentData&>(*record);
                const auto isSame = [&piece](const auto& held) { return held->IsSameEquipment(piece); };
                // Twins are one to the server, but the worn one is the plane's: a spare twin goes first, or the
                // slot would keep a piece that the bag no longer holds.
                auto same =
                    std::ranges::find_if(pieces, [&](const auto& held) { return isSame(held) && !held->mEquiped_; });
                // With no spare twin left, the worn piece itself goes. Each record takes at most
                // one piece, and a record that matches none takes nothing.
                if (same == pieces.end()) same = std::ranges::find_if(pieces, isSame);
                if (same != pieces.end()) pieces.erase(same);
                break;
            }
            case eCrystal:
                storage.ConsumeCrystals(std::static_pointer_cast<CrystalData>(record));
                break;
            case eCannon:
                // A cannon that has no homeland counterpart converts to null and is passed over.
                if (const auto cannon = StateConverters::ConvertFromCannonDataToHL_CannonData(
                        static_cast<const HomelandCannonData&>(*record)))
                    Manager<HomelandStock>().RemoveHLCannonData(*cannon);
                break;
            default:
                break;
        }
    }
    // Comes after the removals, so that a piece just consumed cannot be put back on. An empty list
    // is not read as nothing worn: the slots then stay as they are.
    if (equipedEqs && !equipedEqs->empty()) ReseatWornEquipment(*equipedEqs);
}

uint64_t RewardGrants::GoldSettlements() {
    return gSettled->gold;
}

uint64_t RewardGrants::GoodsSettlements(ItemType type) {
    const auto found = gSettled->goods.find(type);
    // A total of the whole store settles every kind, so it counts for this one too: 2 whole totals
    // and 3 of this kind give 5. A kind never settled by itself still gets the 2.
    return gSettled->allGoods + (found == gSettled->goods.end() ? 0 : found->second);
}

void RewardGrants::CheckGold(uint32_t newGold) {
    // Counted before the comparison, so a total that equals the held gold is a settlement too.
    ++gSettled->gold;
    Wallet& wallet = Running<Wallet>();
    // What a window still holds to grant is in the server's figure already.
    const int gold = static_cast<int>(newGold) - wallet.BookedAhead(ItemType::eGold);
    if (wallet.mGold != gold) {
        Debugger::logFormat(Check::eNetCheck, "old Gold: {0} ---  new Gold: {1}", wallet.mGold, gold);
        wallet.SetGoldValue(gold);
    }
    UI_Manager::Refresh();
}

// Works as CheckGold does, with the amount booked ahead taken off, but keeps no count of
// settlements.
void RewardGrants::CheckDiamond(uint32_t newDiamond) {
    Wallet& wallet = Running<Wallet>();
    Log::Info("mhr=======diamondCount=>{}", newDiamond);
    const int diamond = static_cast<int>(newDiamond) - wallet.BookedAhead(ItemType::eDiamond);
    if (wallet.mDiamond != diamond) {
        Debugger::logFormat(Check::eNetCheck, "old Diamond: {0} ---  new Diamond: {1}", wallet.mDiamond, diamond);
        wallet.SetDiamondValue(diamond);
    }
    UI_Manager::Refresh();
}

// Takes the figure as it comes, with nothing subtracted for amounts booked ahead, unlike gold and
// diamonds.
void RewardGrants::CheckEnergy(int newEnergy) {
    Wallet& wallet = Running<Wallet>();
    if (wallet.mStamina_ != newEnergy) {
        Debugger::logFormat(Check::eNetCheck, "old Energy: {0} ---  new Energy: {1}", wallet.mStamina_, newEnergy);
        wallet.SetEnergyValue(newEnergy);
    }
    UI_Manager::Refresh();
}

void RewardGrants::CheckAge(uint32_t age) {
    // The age that the archive keeps.
    int& kept = Running<PlayerProfile>().mAge_;
    if (kept != static_cast<int>(age)) {
        Debugger::logFormat(Check::eNetCheck, "old Age: {0} ---  new Age: {1}", kept, age);
        kept = static_cast<int>(age);
    }
    // The SDK is told on every call, even when the kept age was already right.
    KeloSdk::Instance().SetIdCardVerified(static_cast<int>(age));
}

// Touches only the kinds listed; the others keep their counts, unlike in the overload that takes
// the whole store.
void RewardGrants::CheckGoods(const Repeated<GoodsItem>& items) {
    for (const GoodsItem& item : items) CheckGoods(item);
}

void RewardGrants::CheckGoods(const GoodsItem& item) {
    // The id packs two numbers as table times the factor plus row. Division gives back the table
    // and the remainder gives the row, which serves as the item type below.
    const int table = static_cast<int>(item.itemid() / BaseItemData::kGoodsKeyTableFactor);
    const int row = static_cast<int>(item.itemid() % BaseItemData::kGoodsKeyTableFactor);
    // This is the new total, not a change: a stack of 7 that gets a count of 5 ends at 5, not 12.
    const int count = static_cast<int>(item.count());
    ++gSettled->goods[ItemType(row)];
    Storage& storage = Running<Storage>();
    Debugger::LogLevel = Debugger::Level::Info;
    const std::shared_ptr<ItemData> stack = storage.GetStorageItemByType(ItemType(row));
    if (count == 0 || stack->mCount_ != 0) {
        // A stored stack keeps its place even at 0.
        stack->mCount_ = count;
        return Debugger::logFormat(Check::eNetCheck, "check Goods ,Goods: {0}", stack->ToString());
    }
    // Reached for a count above 0 where the held stack stands at 0. If the table and row do not
    // make an ItemData, nothing is added.
    const auto added = std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(table, row, count));
    if (!added) return;
    added->mCount_ = count;
    storage.AddItemToStorage(added, true, false);
    Debugger::logFormat(Check::eNetCheck, "check Goods ,add New Goods :{0}", added->ToString());
}

void RewardGrants::CheckGoods(const std::vector<std::shared_ptr<ItemData>>& itemDatas) {
    // One step stands for all kinds, including those absent from the list, whose count has just
    // become nothing.
    ++gSettled->allGoods;
    Storage& storage = Running<Storage>();
    // The list and the dictionary are two views of the same items and have to be emptied together,
    // or one would go on offering stacks that the other has lost.
    storage.mAllItemsList_.clear();
    storage.mAllItemsDic_.clear();
    for (const auto& item : itemDatas) storage.AddItemToStorage(item, false, false);
    // Saved after the last item is in, so the archive receives the complete store.
    SaveSectionIfLoaded(ArchiveSection::eItems);
}

// A chapter below the held one is reported to the server but still adopted. A wave that falls
// within the same chapter is adopted without a report.
void RewardGrants::CheckStage(const Stage& stage) {
    PlayerProgress& progress = Running<PlayerProgress>();
    const int chapter = static_cast<int>(stage.chapter());
    const int wave = static_cast<int>(stage.wave());
    if (chapter < progress.mAchieveStage_)
        ServerSync::UploadErrorMsg(Format(" CheckStage Error {0} | {1}", chapter, progress.mAchieveStage_));
    if (chapter != progress.mAchieveStage_ || wave != progress.mAchieveWave_) {
        progress.mAchieveStage_ = chapter;
        progress.mAchieveWave_ = wave;
    }
    const int stages = Running<StageCatalogue>().GetAllStagesCount();
    // Progress stops at the number of stages, with no wave counted there: of 50 stages, chapter 52
    // with wave 3 becomes 50 with wave 0, and so does chapter 50 with wave 3.
    if (progress.mAchieveStage_ >= stages) {
        progress.mAchieveStage_ = stages;
        progress.mAchieveWave_ = 0;
    }
    CurrentBattle& battle = Manager<CurrentBattle>();
    // The chosen stage is only ever pulled back to the progress, never moved forward. This has to
    // follow the limit above, so that it uses the final chapter.
    if (progress.mAchieveStage_ < battle.mCurrentStageIndex_) battle.SetCurrentStageIndex(progress.mAchieveStage_);
}

// A lower level is reported and then taken all the same. Experience may fall without a report.
void RewardGrants::CheckPlayer(uint32_t level, uint32_t exp) {
    PlayerProgress& progress = Running<PlayerProgress>();
    const int newLevel = static_cast<int>(level);
    const int newExp = static_cast<int>(exp);
    if (newLevel < progress.mRankLevel_)
        ServerSync::UploadErrorMsg(Format("CheckPlayer Error {0}:{1}", newLevel, progress.mRankLevel_));
    if (newLevel == progress.mRankLevel_ && newExp == progress.mRankExp_) return;
    Debugger::logFormat(Check::eNetCheck, "oldRankLevel: {0} ---  new Rank level: {1}", progress.mRankLevel_, newLevel);
    Debugger::logFormat(Check::eNetCheck, "oldRankExp: {0} ---  new Rank Exp: {1}", progress.mRankExp_, newExp);
    progress.mRankLevel_ = newLevel;
    progress.mRankExp_ = newExp;
}

// The message carries two parallel lists, joined by position. Indexes 3 and 5 with the single
// level 2 are reported as a mismatch, and then talent 3 gets level 2 and the rest get 0.
void RewardGrants::CheckTalent(const Talent& talentData) {
    const int indexes = talentData.index_size();
    const int levels = talentData.level_size();
    if (indexes != levels) ServerSync::UploadErrorMsg(Format("CheckTalent Error TalentData {0} :{1}", indexes, levels));
    OrderedMap<int, int> levelOf;
    // Stops at the shorter list, so neither is read past its end. For an index that appears twice,
    // the later level holds.
    for (int i = 0; i < std::min(indexes, levels); ++i)
        levelOf[static_cast<int>(talentData.index(i))] = static_cast<int>(talentData.level(i));
    Talents& talents = Running<Talents>();
    int total = 0;
    for (const auto& [type, talent] : talents.mTalentSkillDataMap_) {
        const auto found = levelOf.find(static_cast<int>(type));
        // A talent that the server does not name goes back to 0, so the message must carry the
        // full set and not just changes.
        talent->mLv_ = found == levelOf.end() ? 0 : found->second;
        total += talent->mLv_;
    }
    // The upgrade data is set up again from the sum of all levels, so it has to wait until the
    // loop is done.
    talents.mTalentUpgradeData->Init(total);
    UI_Manager::Refresh("RefreshTalentPage");
}

// The two packages differ when null: without an item package the stored goods stay, while without
// an equipment package the bag is emptied, and the starter weapon may then be all that is worn.
void RewardGrants::CheckPackages(const GoodsPackage* itemPackage, const EquipmentPackage* equipmentPackage,
                                 const Repeated<EquipedEQ>& equipedEqs) {
    const SharedList<BaseEquipmentData> received =
        equipmentPackage ? BackEnd::ConvertFrom(equipmentPackage->items()) : SharedList<BaseEquipmentData>{};
    Storage& storage = Running<Storage>();
    if (itemPackage) {
        ++gSettled->allGoods;
        storage.mAllItemsList_.clear();
        storage.mAllItemsDic_.clear();
        for (const GoodsItem& goods : itemPackage->items()) {
            // The remainder is the row, as in CheckGoods, so stamina is recognised by its row in
            // whichever table the id names.
            if (goods.itemid() % BaseItemData::kGoodsKeyTableFactor == kStaminaItemType) continue;
            if (const auto item = BackEnd::ConvertFrom(goods)) storage.AddItemToStorage(item, false, true);
        }
    }
    EquipmentBag& bag = Running<EquipmentBag>();
    bag.mAllEquipmentsList_.clear();
    for (const auto& piece : received) {
        piece->SetNew(false);
        bag.AddEquipmentToStorage(piece, false);
    }
    WornEquipment& worn = Running<WornEquipment>();
    // The slots still hold pieces of the old bag, so they are emptied before any is filled from
    // the new one.
    worn.mEquipedGoodDic_.clear();
    for (const EquipedEQ& record : equipedEqs) {
        const auto wanted = BackEnd::ConvertFrom(record);
        const auto match = std::ranges::find_if(bag.mAllEquipmentsList_, [&wanted](const auto& piece) {
            // A worn record that does not convert matches nothing, and a piece already marked as
            // worn is not offered to a second slot.
            return wanted && !piece->mEquiped_ && piece->IsSameEquipment(*wanted);
        });
        if (record.pos() > kLastWornSlot || match == bag.mAllEquipmentsList_.end()) {
            Log::Info("mhr========The database is not equipped:{}", record.itemid());
            continue;
        }
        worn.SetEquipmentToPos(EquipGoodPos(record.pos()), *match, false);
    }
    // Has to come last, since it looks at the weapon slot just filled and searches the new bag.
    WearStarterWeaponIfUnarmed();
}
