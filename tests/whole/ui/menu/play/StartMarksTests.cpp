#include <doctest/doctest.h>

#include "game/offers/BehaviourOffers.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

// The game sets these by itself, and only the blob of its record carries them: the next start's login gives that
// back over what the device had kept.
TEST_CASE_FIXTURE(PlayPageFixture, "what the game marks by itself in its record stays after the next start") {
    const int64_t offered = Calendar::GetTimeStamp(false) - 3'600;
    Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_ = true;
    Manager<UserDistinctOffer>().UD_NoCheckIndexBit_ = 0b100;
    Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ = offered;
    for (const ArchiveSection section :
         {ArchiveSection::eOtherInfo, ArchiveSection::eUserDistinct, ArchiveSection::eUserProperties})
        SaveSection(section);
    game.RunSeconds(1);

    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    CHECK(Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_);
    CHECK(Manager<UserDistinctOffer>().UD_NoCheckIndexBit_ == 0b100);
    CHECK(Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ == offered);
}
