#include "game/session/UnlockStages.h"

#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/state/Roster.h"
#include "tables/Activity.h"

bool UnlockStages::UnlockPlaneUpgradeAhead() const {
    using enum PlaneType;
    constexpr PlaneType kPremiumPlanes[] = {PlaneGrey, PlaneDarkblade, PlaneLightWing, PlaneSage, PlaneMagicMirror};
    return std::ranges::any_of(kPremiumPlanes, [](PlaneType type) {
        const auto* plane = Running<Roster>().mAllPlaneDataDic_.TryGet(static_cast<int>(type));
        return plane && (*plane)->mGotTag_;
    });
}

int UnlockStages::GetActivityUnlockLevel(int activityId) {
    if (activityId < 0 || activityId >= RowCount(tables::Activity::kTable)) return -1;
    return Cell(tables::Activity::UnlockStage, activityId);
}
