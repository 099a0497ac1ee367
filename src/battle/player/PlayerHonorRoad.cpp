/*
 * Keeps a map from event type to event data and answers what the active events are worth to the
 * plane. LoadHonorRoadEvents fills it from the current stage, and AddHonorRoadEvent can put in one
 * more by hand. The queries read that map alone, so before loading, or in another mode, they find
 * no event and give 0.
 */
#include "battle/player/PlayerHonorRoad.h"

#include "data/Tables.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/stages/StageData.h"
#include "framework/collections/Lookup.h"
#include "game/flow/CurrentBattle.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "tables/HonorRoadEvent.h"

namespace {

constexpr int kTrialBuffPercent = 20;

}  // namespace

void PlayerHonorRoad::LoadHonorRoadEvents() {
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    if (!stage || !Manager<CurrentBattle>().IsMode(GameModeType::eHonorRoadMode)) return;
    for (const auto& entry : stage->mHREventDataTupleList_) {
        const auto type = static_cast<HonorRoadEventType>(entry.row);
        // A type that the catalogue does not know is left out, so loading puts no null pointers in
        // the map.
        if (auto event = Running<ModeCatalogue>().GetHonorRoadEventData(type))
            mAllHonorRoadEventTypeData_[type] = std::move(event);
    }
}

std::shared_ptr<HonorRoadEventData> PlayerHonorRoad::GetHonorRoadEventDataByEventType(HonorRoadEventType type) const {
    return FindOrEmpty(mAllHonorRoadEventTypeData_, type);
}

int PlayerHonorRoad::HonorRoadPercent(HonorRoadEventType type) const {
    const auto event = GetHonorRoadEventDataByEventType(type);
    if (!event) return 0;
    return event->SignedPercent();
}

int PlayerHonorRoad::GetBuffPropertyEnhanceValue() const {
    const auto event = GetHonorRoadEventDataByEventType(HonorRoadEventType::eAttributeDamage);
    if (!event) return 0;
    // A buff value of 0 counts as none, and the debuff's value is then returned as it is stored: 0
    // and 15 give 15.
    return event->mBuffValue_ != 0 ? event->mBuffValue_ : event->mDebuffValue_;
}

void PlayerHonorRoad::AddHonorRoadEvent() {
    // An event that is already active keeps its own values and is not overwritten with the trial
    // percentage.
    if (mAllHonorRoadEventTypeData_.contains(mHonorRoadEventType_)) return;
    const auto event = std::make_shared<HonorRoadEventData>();
    event->mEventType_ = mHonorRoadEventType_;
    event->mName_ = Cell(tables::HonorRoadEvent::Name, static_cast<int>(mHonorRoadEventType_));
    event->mBuffValue_ = kTrialBuffPercent;
    mAllHonorRoadEventTypeData_[mHonorRoadEventType_] = event;
}
