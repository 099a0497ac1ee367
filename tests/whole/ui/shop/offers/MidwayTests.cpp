/*
 * Tests the offer to start a stage from its middle: the wave it starts at, the layout of its
 * window, and the life of the pass it sells. The window is driven by the shared HalfProgress,
 * which holds the drawn skills, the failure counts and the pass, so the tests write that state
 * first and open the window afterwards. A null mChapterHalfProgress means that no pass is held.
 * The last test leads the window from offer to pass and back to the offer when the pass runs out.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/stages/StageData.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/session/Calendar.h"
#include "game/state/battle/StageCatalogue.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/play/Plane_TimeBonus_Item_StageSAComponent.h"
#include "ui/shop/offers/UI_Midway_Challenge.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// The player has reached stage 5, chosen it, and holds no pass for it.
HalfProgress& AtFurthestStageUnbought() {
    // The reached stage and the chosen one are both 5, so the offer and the pass it sells concern
    // the same stage.
    InHangar::ReachStage(5);
    Manager<CurrentBattle>().mCurrentStageIndex_ = 5;
    HalfProgress& half = Manager<HalfProgress>();
    half.mChapterHalfProgress = nullptr;
    return half;
}

}  // namespace

TEST_CASE("a start from the middle begins with the wave after half the stage's waves") {
    // Half is a whole-number division and the start is one wave later: 31 / 2 + 1 = 16, 30 / 2 + 1
    // = 16, and a single wave gives 0 + 1 = 1.
    CHECK(UI_Midway_Challenge::MiddleWave(31) == 16);
    CHECK(UI_Midway_Challenge::MiddleWave(30) == 16);
    CHECK(UI_Midway_Challenge::MiddleWave(1) == 1);
}

TEST_CASE("the midway offer's headline, skills and price each keep their own band, whatever the count of skills") {
    InHangar menu;
    HalfProgress& half = AtFurthestStageUnbought();
    // A boss stage's six, a stage's nine with the option, a defence stage's twelve with it, and a long run's record.
    for (const int count : {6, 9, 12, 20}) {
        CAPTURE(count);
        // The recorded stage matches the chosen one, so the list filled below stands as the record
        // for stage 5.
        half.mHalfStartStage = 5;
        half.mCahpterHalfGettedStageSkillIndexList_.clear();
        // Two skills alternate, so the rounds differ in length and not in kind: a count of 9 holds
        // five of the first and four of the second.
        for (int i = 0; i < count; ++i) half.mCahpterHalfGettedStageSkillIndexList_.push_back(i % 2 == 0 ? 6 : 10);
        // The option adds a cell of its own to the grid. The round of 6 goes without it, which the
        // count of cells at the end of the loop takes into account.
        half.mChapterHalfMasterOption = count == 6 ? 0 : 1;
        const auto window = menu.Open<UI_Midway_Challenge>(UI_Midway_Challenge::kName);
        menu.game.RunSeconds(1);
        // The drawn letters are measured, not the text's own rectangle. The result is optional, so
        // it is required before use.
        const std::optional<Rect> headline = LettersOnScreen(window->Text_State_1->GetNode());
        REQUIRE(headline);
        const Handle<Node> skills = window->GetNode().FindDescendant("Skills");
        REQUIRE(skills);
        const Rect box = UiRect::Of(*skills).ScreenRect();
        // The frame is two levels above the skills box, and it sets the lower limit for the price
        // button.
        const Rect frame = UiRect::Of(*skills->Parent()->Parent()).ScreenRect();
        const Rect price = UiRect::Of(window->Btn_Buy->GetNode()).ScreenRect();
        // Screen heights grow upwards.
        CHECK(headline->y >= box.Max().y);
        // Together the three checks stack the bands from the top down: headline, skills, price,
        // with the price's lower edge still inside the frame.
        CHECK(box.y >= price.Max().y);
        CHECK(price.y >= frame.y);
        // Every cell shown lies inside the box, its name too; past the box's rows the rest scroll into it.
        size_t inside = 0;
        for (const Handle<Node>& cell : window->GetNode().FindDescendant("Grid")->Children()) {
            // Children that are switched off are not part of what the player sees and are left out
            // of the count.
            if (!cell->IsActiveSelf()) continue;
            const Rect at = UiRect::Of(*cell).ScreenRect();
            const auto item = cell->GetComponent<HalfSkillItemSAComponent>();
            const std::optional<Rect> name = LettersOnScreen(item->Text_SkillName->GetNode());
            REQUIRE(name);
            CHECK(at.x >= box.x);
            CHECK(at.Max().x <= box.Max().x);
            // The checks on the sides and on the name being drawn come first, so they hold for
            // scrolled-out cells too. A cell that crosses the upper or lower edge is then skipped,
            // as its name may lie outside the box.
            if (at.y < box.y || at.Max().y > box.Max().y) continue;
            CHECK(name->y >= box.y);
            CHECK(name->y >= at.y);
            ++inside;
        }
        // The expected cells are the skills plus the option, at most 16: 6 gives 6, 9 gives 10, 12
        // gives 13, and 20 gives 16 instead of 21.
        CHECK(inside >= std::min<size_t>(count + (count == 6 ? 0 : 1), 16));
        if (count == 9 && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Midway_Bands");
        // The window is closed within the round, so the next one opens on the new list instead of
        // one already laid out.
        window->Close(true);
        menu.game.RunSeconds(0.5);
    }
}

TEST_CASE("the midway offer sells the pass of the furthest stage, then offers its starts while it lasts") {
    InHangar menu;
    HalfProgress& half = AtFurthestStageUnbought();
    // The failure goal and the failure count start equal at 3, which gives the later checks on
    // both a known beginning.
    half.mHalfStageGoalRandFailedNum = 3;
    half.mHalfStageFialedCount = 3;

    // Declined: the failures count again from 0, and the stage starts as usual.
    {
        const auto window = menu.Open<UI_Midway_Challenge>(UI_Midway_Challenge::kName);
        menu.game.RunSeconds(0.5);
        CHECK(window->Btn_Buy->GetNode().IsActiveSelf());
        CHECK_FALSE(window->Btn_TimeLimit->GetNode().IsActiveSelf());
        CHECK(window->Text_State_1->GetText().find(std::to_string(UI_Midway_Challenge::MiddleWave(
                  Running<StageCatalogue>().GetAchievedMaxStageData()->mWaveCount_))) != std::string::npos);
        // The recorded skills, drawn for this stage, and none left to the template.
        CHECK_FALSE(half.mCahpterHalfGettedStageSkillIndexList_.empty());
        CHECK(half.mHalfStartStage == 5);
        // Each skill is named under its icon.
        size_t named = 0;
        for (const Handle<Node>& cell : window->GetNode().FindDescendant("Grid")->Children()) {
            if (!cell->IsActiveSelf()) continue;
            const auto item = cell->GetComponent<HalfSkillItemSAComponent>();
            REQUIRE(item);
            CHECK_FALSE(item->Text_SkillName->GetText().empty());
            ++named;
        }
        // The grid may show more cells than there are recorded skills, since the option has a cell
        // too; fewer would mean that a skill is missing.
        CHECK(named >= half.mCahpterHalfGettedStageSkillIndexList_.size());
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Midway");
        window->Close(true);
        menu.game.RunSeconds(0.5);
    }
    // Closing the window from code leaves the count at 3. The tap on Btn_Close at the end of the
    // test brings it to 0.
    CHECK(half.mHalfStageFialedCount == 3);

    const auto window = menu.Open<UI_Midway_Challenge>(UI_Midway_Challenge::kName);
    menu.game.RunSeconds(0.5);
    BuyThroughStore(menu.game, "UI_Midway_Challenge/Btn_Buy");
    // The helper set this pointer to null, so its being filled marks the arrival of the pass.
    REQUIRE(menu.game.RunUntil([&] { return half.mChapterHalfProgress != nullptr; }, 20));
    CHECK(half.mChapterHalfProgress->chapter() == 5);
    (void)menu.game.RunUntil([&] { return !menu.game.IsOpen("UI_GotItem"); }, 5);
    menu.game.RunSeconds(1.5);
    // The checks below read the window through the handle taken before the purchase, so it must
    // still be open.
    REQUIRE(menu.game.IsOpen("UI_Midway_Challenge"));
    CHECK_FALSE(window->Btn_Buy->GetNode().IsActiveSelf());
    CHECK(window->Btn_TimeLimit->GetNode().IsActiveSelf());
    CHECK(window->Btn_ReopenGame->GetNode().IsActiveSelf());
    CHECK(window->Text_State_2->GetNode().IsActiveSelf());
    // The pass runs for a day. Leaving the seconds open allows for up to a minute spent on the
    // purchase and the pop-up.
    CHECK(window->Text_Time->GetText().starts_with("23:59:"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Midway_Pass");

    // The pass's last second: the next tick turns the window back to the offer.
    half.mChapterHalfProgress->set_expiredat(Calendar::GetTimeStamp(false) + 1);
    // The pass ends 1 second from now, so 2.5 seconds go past its end and leave time for the
    // window's next tick.
    menu.game.RunSeconds(2.5);
    CHECK(window->Btn_Buy->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_TimeLimit->GetNode().IsActiveSelf());

    // Closing the offer with its button starts the stage normally and resets the failures.
    half.mHalfStageFialedCount = 3;
    menu.game.Tap("UI_Midway_Challenge/Btn_Close");
    menu.game.RunSeconds(0.5);
    CHECK(half.mHalfStageFialedCount == 0);
    // The goal is checked as a range, both ends included, because no single value is certain: 3,
    // 4, 5 and 6 all pass.
    CHECK(half.mHalfStageGoalRandFailedNum >= 3);
    CHECK(half.mHalfStageGoalRandFailedNum <= 6);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
