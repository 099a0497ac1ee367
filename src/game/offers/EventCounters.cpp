/*
 * Sorts spending into the rebate event's four counters by item type, and stores them after each
 * change.
 */
#include "game/offers/EventCounters.h"

#include "game/session/Calendar.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Offers.pb.h"

void EventCounters::UpdateRebateData(ItemType type, int count) {
    using enum ItemType;
    const auto& rebate = Running<OfferLists>().mRebateData;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // Both ends are left out: with a start of 100 and an end of 200, only 101 to 199 count.
    if (!rebate || rebate->starttime() >= now || now >= rebate->endtime()) return;
    switch (type) {
        case eMaterialWeapon:
        case eMaterialAmor:
        case eMaterialChip:
        case eMaterialWingman:
        case eMaterialSkillEq:
            mRebateConsumedEquipMt_ += count;
            break;
        case eGold:
            mRebateConsumedGold_ += count;
            break;
        case eDiamond:
            mRebateComsumedGem_ += count;
            break;
        case eMaterialPlane:
            mRebateConsumedPlaneMt_ += count;
            break;
        default:
            // Returns instead of breaking, so a kind with no counter does not cause a save.
            return;
    }
    SaveSection(ArchiveSection::eRebate);
}
