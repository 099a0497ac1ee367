#include "app/judge/KeptStates.h"

#include "game/flow/drops/BonusDrops.h"
#include "game/session/TutorialFlags.h"

namespace case_flight {

std::string KeptDiffers(const battle_record::Event& kept) {
    using battle_record::Kept;
    if (kept.kind != battle_record::Kind::eKept) return {};
    switch (static_cast<Kept>(kept.what)) {
        case Kept::eFirstBoxDropped:
            // A box that dropped in a battle lost is the device's alone: only the server's booking binds the record.
            if (kept.x == 0 && Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_)
                return "the record keeps that no timed box ever dropped, where the server booked one";
            return {};
        case Kept::eBoxLessonSeen:
            // The device marks the lesson seen only once the server has started the box's wait.
            if (kept.x != 0 && !Manager<TutorialFlags>().mTimeLimitBoxTipsTag_)
                return "the record keeps the timed boxes' lesson seen, where no box's wait was ever started";
            return {};
        default:
            return {};
    }
}

}  // namespace case_flight
