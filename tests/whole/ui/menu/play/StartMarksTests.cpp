#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Engine.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/FreeChests.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/modes/EndlessOps.h"
#include "support/client/ServerStore.h"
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

// The play page's endless mark says a chest is ready from these, long before the endless window asks the server.
TEST_CASE_FIXTURE(PlayPageFixture, "after the next start an endless chest still counts down as the server keeps it") {
    constexpr int64_t kGoldChest = 110'000 + 22;
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
                .Grant(backend::Holding::eGoods, kGoldChest, 1);
        });
    }
    std::optional<bool> opened;
    EndlessOps::OpenEndless([&](bool done) { opened = done; });
    REQUIRE(game.RunUntil([&] { return opened.has_value(); }, 10));
    REQUIRE(*opened);
    const int left = Manager<FreeChests>().RemainingGoldChestTime();
    REQUIRE(left > 3'600);

    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    CHECK(Manager<FreeChests>().RemainingGoldChestTime() > left - 600);
    CHECK_FALSE(Manager<FreeChests>().AnyChestReady());
}
