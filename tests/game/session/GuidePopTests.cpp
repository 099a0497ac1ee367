/*
 * Covers the choice of lent plane and pack window, actions put off until no tutorial runs, and the
 * shortcut past the menu's lessons. The first case needs no running game, as both lookups depend
 * on the number alone.
 */
#include <doctest/doctest.h>

#include "data/hangar/HangarTypes.h"
#include "engine/core/runtime/Time.h"
#include "game/session/GuidePops.h"
#include "game/session/TutorialFlags.h"
#include "support/game/NewPlayer.h"

TEST_CASE("the lent plane and the plane pack follow the remote choice, and any other choice is the mirror") {
    for (const auto& [control, plane, window] : std::vector<std::tuple<int, PlaneType, std::string_view>>{
             {1, PlaneType::PlaneGrey, "UI_OfferGift_FighterPack"},
             {2, PlaneType::PlaneDarkblade, "UI_OfferGift_FighterPack_Dark"},
             {4, PlaneType::PlaneSage, "UI_OfferGift_FighterPack_Sage"},
             {0, PlaneType::PlaneMagicMirror, "UI_OfferGift_FighterPack_Walker"},
             {5, PlaneType::PlaneMagicMirror, "UI_OfferGift_FighterPack_Walker"}}) {
        CAPTURE(control);
        // 0 and 5 have no entry of their own and fall to the same plane and window, so a number
        // outside the known ones still gives a usable offer.
        CHECK(GuidePops::TrialPlaneOf(control) == static_cast<int>(plane));
        CHECK(GuidePops::PlanePackWindowOf(control) == window);
    }
}

TEST_CASE("an action that waits for the end of the tutorials runs on the second frame when none is running") {
    NewPlayer game;
    game.Start();
    int ranAt = -1;
    const int64_t start = Time::FrameCount();
    // The action records the frame it ran on, counted from the call. After three frames the value
    // is still 2, which proves the exact frame and not merely that it has run.
    Manager<GuidePops>().DoActionWhenTutorEnd([&] { ranAt = static_cast<int>(Time::FrameCount() - start); });
    game.Step(1);
    CHECK(ranAt == -1);
    game.Step(2);
    CHECK(ranAt == 2);
}

TEST_CASE("the menu's lessons can be passed at once") {
    NewPlayer game;
    Manager<GuidePops>().MenuUnlock();
    const TutorialFlags& flags = Manager<TutorialFlags>();
    CHECK(flags.mEquipMenuOpenTag_);
    CHECK(flags.mOpenTreasureBoxTag_);
    CHECK(flags.mTalentMenuTipsTag_);
    CHECK(flags.mGetTreasureKeyTag_);
    CHECK(flags.mActivityMenuOpenTag_);
    CHECK(flags.mShopClickTipsTag_);
}
