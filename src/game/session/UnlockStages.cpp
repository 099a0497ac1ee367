/*
 * Looks for at least one owned plane among five premium types; a type that the roster does not
 * hold counts as not owned.
 */
#include "game/session/UnlockStages.h"

#include "data/hangar/PlayerPlaneData.h"
#include "game/state/Roster.h"

bool UnlockStages::UnlockPlaneUpgradeAhead() const {
    using enum PlaneType;
    constexpr PlaneType kPremiumPlanes[] = {PlaneGrey, PlaneDarkblade, PlaneLightWing, PlaneSage, PlaneMagicMirror};
    return std::ranges::any_of(kPremiumPlanes, [](PlaneType type) {
        const auto* plane = Running<Roster>().mAllPlaneDataDic_.TryGet(static_cast<int>(type));
        return plane && (*plane)->mGotTag_;
    });
}
