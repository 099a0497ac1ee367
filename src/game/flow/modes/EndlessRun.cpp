/*
 * Splits the player's unlocked planes into those that were shot down and the rest.
 */
#include "game/flow/modes/EndlessRun.h"

#include "game/state/Roster.h"

SharedList<PlayerPlaneData> EndlessRun::OwnedPlanes(bool shotDown) const {
    SharedList<PlayerPlaneData> planes;
    for (const auto& [row, plane] : Running<Roster>().GetAllUnLockPlaneDataDic()) {
        // With rows 1, 2 and 3 unlocked and 2 down, true yields 2, and false yields 1 and 3.
        if ((std::ranges::count(mEndlessRebirthedPlaneIndexes_, row) > 0) == shotDown) planes.push_back(plane);
    }
    return planes;
}
