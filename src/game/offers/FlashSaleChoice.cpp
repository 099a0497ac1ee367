/*
 * Chooses which set of three gifts a player is offered, and keeps one offer at a time in the
 * shared UserDistinctOffer. RunDayCheck first decides whether the recorded offer stays; if not, it
 * may bar that need, clears the record and walks the needs in order until one holds and has a tier
 * to show. BookPurchase marks bought gifts as bits, which the next check counts and IsOfferLive
 * reads. A record is a start time, a need index and a tier index, where -1 in an index means none.
 */
#include "game/offers/FlashSaleChoice.h"

#include <bit>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PilotData.h"
#include "data/items/ItemData.h"
#include "game/Facets.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/OfferSections.h"
#include "tables/EquipmentUpgrade.h"

namespace FlashSaleChoice {
namespace {

constexpr int kFewGems = 500;
constexpr int kManyChestOpenings = 40;
constexpr int kPilotFrontier = 6;
constexpr int kFlakeFrontier = 15;
constexpr int kFewFlakes = 199;
constexpr int kFallbackTier = 2;

UserDistinctOffer& State() {
    return Manager<UserDistinctOffer>();
}

bool IsExcluded(int need) {
    // One bit per need. ClearRecord leaves these bits alone, so a bar outlasts the record that
    // caused it.
    return (State().UD_NoCheckIndexBit_ & (1 << need)) != 0;
}

bool HasRecord() {
    const UserDistinctOffer& state = State();
    return state.UD_RecordTimestamp_ > 0 && state.UD_RecordIndex1_ >= 0 && state.UD_RecordIndex2_ >= 0;
}

void ClearRecord() {
    UserDistinctOffer& state = State();
    state.UD_RecordTimestamp_ = 0;
    state.UD_RecordIndex1_ = -1;
    state.UD_RecordIndex2_ = -1;
    state.UD_BoughtIndexBit_ = 0;
    state.UD_CheckTimes_ = 0;
}

/// Whether the recorded offer stays until the next check, with `bought` of its gifts bought so far.
bool RecordStays(int bought, int64_t nowS) {
    UserDistinctOffer& state = State();
    if (bought == 3) return false;
    if (nowS - state.UD_RecordTimestamp_ < kOfferSeconds) {
        state.UD_CheckTimes_ = bought;
        return true;
    }
    // UD_CheckTimes_ acts as the number of bought gifts that a renewal takes, since RunDayCheck
    // adds one after this. A new offer starts at 1: with nothing bought by its end, 0 < 1 drops
    // it. With one bought it is renewed and the mark becomes 2, so the next renewal takes a second
    // purchase. A pilot set is dropped at its end even if something was bought from it.
    if ((bought > 0 && state.UD_RecordIndex1_ == kPilotNeed) || bought < state.UD_CheckTimes_) return false;
    // One more gift was bought since the last check: another two hours.
    state.UD_CheckTimes_ = bought;
    state.UD_RecordTimestamp_ = nowS;
    return true;
}

/// The next upgrade's cost of a worn piece, from the upgrade table's row for its level.
int UpgradeCost(const BaseEquipmentData& piece, Column<int> column) {
    const int row = piece.mLv_ - 1;
    // Level 1 reads row 0. Outside the table the cost is 0, so a piece past the last row does not
    // count as a shortage.
    if (row < 0 || row >= RowCount(tables::EquipmentUpgrade::kTable)) return 0;
    return Cell(column, row);
}

bool NeedHolds(int need) {
    if (IsExcluded(need)) return false;
    const UserDistinctOffer& state = State();
    const int frontier = Running<PlayerProgress>().mAchieveStage_;
    const Storage& storage = Running<Storage>();
    switch (need) {
        case 0:
            return Running<Wallet>().DiamondCount() < kFewGems;
        case 1:
            return state.UD_OpenWishBoxTimes_ >= kManyChestOpenings;
        case 2:
        case 3:
            // Only the first worn piece that lacks it is looked at.
            for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
                if (!piece) continue;
                if (need == 2) {
                    if (UpgradeCost(*piece, tables::EquipmentUpgrade::Gold) > Running<Wallet>().GoldCount())
                        return true;
                    continue;
                }
                const ItemType scroll = Workshop::UpgradeMaterialOf(piece->mGoodType_);
                if (scroll == ItemType::eNone) continue;
                if (UpgradeCost(*piece, tables::EquipmentUpgrade::Material) >
                    storage.GetStorageItemByType(scroll)->mCount_)
                    return true;
            }
            return false;
        case kPilotNeed: {
            if (frontier < kPilotFrontier) return false;
            const Roster& roster = Running<Roster>();
            for (const PilotType pilot : {PilotType::PilotIndex4, PilotType::PilotIndex5, PilotType::PilotIndex6}) {
                const auto record = roster.GetCurPilotDataByType(pilot);
                // Owning one of the three pilots is enough to end this need.
                if (record && record->mGotTag_) return false;
            }
            return true;
        }
        case 5: {
            if (frontier < kFlakeFrontier) return false;
            const auto flakes = storage.GetStorageItemByType(ItemType::eEvolution);
            // The entry is looked up before the count is read, and && keeps that order. A player
            // without the entry does not have this need; with it, 0 to 199 flakes qualify.
            return storage.mAllItemsDic_.contains(static_cast<int>(ItemType::eEvolution)) &&
                   flakes->mCount_ <= kFewFlakes;
        }
        default:
            return false;
    }
}

}  // namespace

int BoughtCount(int boughtBits) {
    // The mask keeps the three gift bits, so the result is 0 to 3: 0b101 gives 2.
    return std::popcount(static_cast<unsigned>(boughtBits & 0b111));
}

// The pointer leads into the message passed in, and is good only while that message lives
// unchanged. Null stands for a tier that is not set or out of range.
const UserThreeGifts* Tier(const UserDifferentGift& need, int tier) {
    switch (tier) {
        case 0:
            return need.has_threepack1() ? &need.threepack1() : nullptr;
        case 1:
            return need.has_threepack2() ? &need.threepack2() : nullptr;
        case 2:
            return need.has_threepack3() ? &need.threepack3() : nullptr;
        case 3:
            return need.has_threepack4() ? &need.threepack4() : nullptr;
        case 4:
            return need.has_threepack5() ? &need.threepack5() : nullptr;
        default:
            return nullptr;
    }
}

int TierFor(const UserDifferentGift& need) {
    const UserDistinctOffer& state = State();
    const float average = state.UD_TotalPayTimes_ < 1 ? 0.f : state.UD_TotalPayValue_ / state.UD_TotalPayTimes_;
    // Each row is tried only while the ones before gave nothing: a player who never paid also meets the second.
    if (state.UD_TotalPayTimes_ == 0 && Tier(need, 0)) return 0;
    if (average <= 4.99f && Tier(need, 1)) return 1;
    // Three payments that total 24 average 8 and ask for tier 2. If the need lacks that tier the
    // result is -1; a neighbouring one is not tried.
    if (average > 4.99f && average <= 9.99f && Tier(need, 2)) return 2;
    if (average > 9.99f && average <= 19.99f && Tier(need, 3)) return 3;
    if (average > 19.99f && Tier(need, 4)) return 4;
    return -1;
}

bool SetNewUserDistictGift(int index1, int index2, const UserThreeGifts* data, int64_t nowS) {
    // Without a set the state is left untouched, so RunDayCheck can go on to another need.
    if (!data) return false;
    UserDistinctOffer& state = State();
    state.UD_RecordTimestamp_ = nowS;
    state.UD_RecordIndex1_ = index1;
    state.UD_RecordIndex2_ = index2;
    state.UD_BoughtIndexBit_ = 0;
    state.UD_CheckTimes_ = 1;
    return true;
}

bool BookPurchase(int payId, bool threePacks, bool playersOwnPack) {
    UserDistinctOffer& state = State();
    const auto& needs = Running<OfferLists>().mUserDistinctGiftsList;
    if (state.UD_RecordIndex1_ < 0 || state.UD_RecordIndex2_ < 0) return false;
    if (static_cast<size_t>(state.UD_RecordIndex1_) >= needs.size() || !needs[state.UD_RecordIndex1_]) return false;
    const UserThreeGifts* set = Tier(*needs[state.UD_RecordIndex1_], state.UD_RecordIndex2_);
    if (!set) return false;
    const auto isPack = [payId](bool has, const auto& pack) { return has && payId == static_cast<int>(pack.payid()); };
    int place = -1;
    if (isPack(set->has_giftpack1(), set->giftpack1())) {
        place = 0;
    } else if (isPack(set->has_giftpack2(), set->giftpack2())) {
        place = 1;
    } else if ((threePacks && isPack(set->has_giftpack3(), set->giftpack3())) || playersOwnPack) {
        // Earlier matches win: playersOwnPack puts a purchase in third place only when its id is
        // neither of the first two.
        place = 2;
    }
    if (place < 0) return false;
    // Place 2 sets the bit worth 4. Booking the same place twice changes nothing, so a gift counts
    // once.
    state.UD_BoughtIndexBit_ |= 1 << place;
    OfferSections::SaveUserDistinctData(CurrentArchive(), true);
    return true;
}

bool IsOfferLive(int64_t nowS) {
    // Only reads the state. The time test matches the one in RecordStays: at exactly kOfferSeconds
    // the offer is over.
    const UserDistinctOffer& state = State();
    return state.UD_RecordTimestamp_ >= 1 && state.UD_RecordIndex1_ >= 0 && state.UD_RecordIndex2_ >= 0 &&
           BoughtCount(state.UD_BoughtIndexBit_) < 3 && nowS - state.UD_RecordTimestamp_ < kOfferSeconds;
}

bool RunDayCheck(int64_t nowS) {
    UserDistinctOffer& state = State();
    state.UD_CheckLogicTag_ = true;
    if (HasRecord()) {
        const bool stays = RecordStays(BoughtCount(state.UD_BoughtIndexBit_), nowS);
        // Has to follow RecordStays, which compares with the old mark and then sets it to the
        // bought count.
        ++state.UD_CheckTimes_;
        if (stays) return true;
    }
    // Runs before ClearRecord, which wipes the index. A need whose set was not bought out is
    // barred, while a complete set leaves its need open. The limit of 31 keeps the shift inside
    // the positive bits of an int.
    if (state.UD_RecordIndex1_ >= 0 && BoughtCount(state.UD_BoughtIndexBit_) < 3 && state.UD_RecordIndex1_ < 31)
        state.UD_NoCheckIndexBit_ |= 1 << state.UD_RecordIndex1_;
    ClearRecord();

    const auto& needs = Running<OfferLists>().mUserDistinctGiftsList;
    for (int need = 0; need < kNeeds && need < static_cast<int>(needs.size()); ++need) {
        if (!needs[need] || !NeedHolds(need)) continue;
        // A pilot's set is the same whatever the player pays.
        const int tier = need == kPilotNeed ? (Tier(*needs[need], 0) ? 0 : -1) : TierFor(*needs[need]);
        if (tier < 0) continue;
        if (SetNewUserDistictGift(need, tier, Tier(*needs[need], tier), nowS)) return true;
    }
    // Last resort: need 0 with the tier at index 2, offered without asking NeedHolds, so even a
    // barred need 0 can come back. False means that no offer was made and the record stays empty.
    return !needs.empty() && needs[0] && SetNewUserDistictGift(0, kFallbackTier, Tier(*needs[0], kFallbackTier), nowS);
}

}  // namespace FlashSaleChoice
