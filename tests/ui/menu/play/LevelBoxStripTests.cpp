/*
 * Checks the strip of award boxes on the play page: which awards it shows, how it slides after a
 * claim, the reward bubble, the chests' colours and the layout in both reading directions.
 * ShowDatas holds the award index for each place and mLevelBoxes the node standing there, with -1
 * for the spare at the right end. Tests mark awards as claimed in the shared list, and the page
 * takes this up when it opens or when it is told to refresh. The five nodes are reused: the box
 * that slides out on one side becomes the spare on the other.
 */
#include <doctest/doctest.h>

#include "data/stages/StageAward.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/PlayerProgress.h"
#include "game/state/rewards/StageAwards.h"
#include "support/framework/Language.h"
#include "ui/menu/play/OfflinePage.h"
#include "ui/widgets/cells/Main_LevelBox.h"

namespace {

std::vector<std::shared_ptr<StageAward>>& Awards() {
    return Running<StageAwards>().GetStageAwardList();
}

// Marks the first awards in order and clears none, so a test that needs fewer claims has to reset
// the list first.
void Claim(int upTo) {
    for (int i = 0; i < upTo; ++i) Awards()[i]->mGotTag_ = true;
}

}  // namespace

TEST_CASE("the strip starts one box before the first unclaimed award, and ends with the spare") {
    OfflinePage menu;
    const int n = static_cast<int>(Awards().size());
    // Enough awards that the case with five claimed, which shows up to index 7, stays clear of the
    // shortened end of the list.
    REQUIRE(n >= 9);
    struct Case {
        int claimed;
        std::vector<int> shown;
    };
    // With five claimed the first unclaimed is 5, so the strip starts at 4. With none claimed
    // there is no box before it and it starts at 0. Near the end it stops at n - 3, even when
    // nothing is left to claim.
    for (const Case& c : {Case{0, {0, 1, 2, 3, -1}}, Case{1, {0, 1, 2, 3, -1}}, Case{5, {4, 5, 6, 7, -1}},
                          Case{n - 2, {n - 3, n - 2, n - 1, -1}}, Case{n, {n - 3, n - 2, n - 1, -1}}}) {
        CAPTURE(c.claimed);
        for (const auto& award : Awards()) award->mGotTag_ = false;
        Claim(c.claimed);
        const auto page = menu.Open();
        CHECK(page->ShowDatas == c.shown);
        REQUIRE(page->mLevelBoxes.size() == c.shown.size());
        // Boxes stand 120 apart with the second at 0, and the first is drawn smaller.
        CHECK(page->mLevelBoxes[0]->LocalPosition().x == doctest::Approx(-120.f));
        CHECK(page->mLevelBoxes[1]->LocalPosition().x == doctest::Approx(0.f));
        CHECK(page->mLevelBoxes[0]->LocalScale().x == doctest::Approx(0.6f));
        // The page's parent is the board made by Open, so the whole tree goes before the next case
        // builds another.
        page->GetNode().Parent()->Destroy();
        menu.game.Step();
    }
}

TEST_CASE("claiming the first unclaimed box slides the strip one box in a second and brings the next award in") {
    OfflinePage menu;
    Claim(1);
    const auto page = menu.Open();
    REQUIRE(page->ShowDatas == std::vector<int>{0, 1, 2, 3, -1});
    const Handle<Node> first = page->mLevelBoxes[0];
    const float startX = page->ScrollContent_levebox->LocalPosition().x;
    // The tag has to be set before the refresh, which compares the list with what the strip shows.
    Awards()[1]->mGotTag_ = true;
    UI_Manager::Refresh("Task_RefreshMainTaskInfo_PagePlay", "1");
    menu.game.RunSeconds(0.5);
    const float halfway = page->ScrollContent_levebox->LocalPosition().x;
    CHECK(halfway < startX);
    CHECK(halfway > startX - 120.f);
    // 1.1 s in all, just past the one second the slide takes.
    menu.game.RunSeconds(0.6);
    CHECK(page->ScrollContent_levebox->LocalPosition().x == doctest::Approx(startX - 120.f));
    CHECK(page->ShowDatas == std::vector<int>{1, 2, 3, 4, -1});
    // The box that left is the spare at the right end now.
    CHECK(page->mLevelBoxes.back() == first);
    CHECK(first->GetComponent<Main_LevelBox>()->IsPlaceholder());
    CHECK(first->LocalPosition().x == doctest::Approx(page->mLevelBoxes[3]->LocalPosition().x + 120.f));
}

TEST_CASE("an unreached box shows its rewards for three seconds; a claimed box or the spare shows none") {
    OfflinePage menu;
    const auto page = menu.Open();
    UI_Manager::Refresh("Task_ShowRewards", "2");
    CHECK(page->isBoxRewardShow);
    CHECK(page->Box_Reward->IsActiveSelf());
    // Place 2 is at 120, as the places start at -120, and the bubble stands over its box.
    CHECK(page->Box_Reward->LocalPosition().x == doctest::Approx(120.f));
    CHECK_FALSE(page->mAwardList.empty());
    const int shown = page->curBoxDataIndex;
    // The same box again keeps the bubble as it is.
    menu.game.RunSeconds(2);
    UI_Manager::Refresh("Task_ShowRewards", "2");
    // 3.1 s after the first request but only 1.1 s after the second: the bubble is gone, so asking
    // again did not restart its three seconds.
    menu.game.RunSeconds(1.1);
    CHECK_FALSE(page->isBoxRewardShow);
    CHECK(page->curBoxDataIndex == -1);
    CHECK(shown >= 0);

    // With nothing claimed the strip holds 0, 1, 2, 3, -1, so place 4 is the spare and has no
    // rewards to show.
    UI_Manager::Refresh("Task_ShowRewards", "4");
    CHECK_FALSE(page->isBoxRewardShow);
    Claim(1);
    UI_Manager::Refresh("Task_ShowRewards", "0");
    CHECK_FALSE(page->isBoxRewardShow);
}

TEST_CASE("a box's chest glows while its award can be claimed, fades once claimed, and stays grey until reached") {
    OfflinePage menu;
    // The first award is claimed, the second reached, as the player has gone on to the next stage, and the third
    // lies further into that stage.
    REQUIRE(Awards()[2]->mStage_ > Awards()[1]->mStage_);
    // At wave 0 of the third award's stage, the second award's earlier stage is behind the player
    // while the third's is only entered.
    Running<PlayerProgress>().mAchieveStage_ = Awards()[2]->mStage_;
    Running<PlayerProgress>().mAchieveWave_ = 0;
    Claim(1);
    const auto page = menu.Open();
    REQUIRE(page->ShowDatas == std::vector<int>{0, 1, 2, 3, -1});
    menu.game.RunSeconds(0.6);
    const auto chest = [&](int place) {
        return page->mLevelBoxes[place]->FindDescendant("Chest")->GetComponent<Image>()->GetColor();
    };
    const auto halo = [&](int place) {
        return page->mLevelBoxes[place]->FindDescendant("Halo")->GetComponent<Image>()->GetColor();
    };
    // Claimed shows as low alpha, unreached as a darkened colour, and only the claimable box has a
    // visible halo.
    CHECK(chest(0).a < 0.5f);
    CHECK(halo(0).a == doctest::Approx(0.f));
    CHECK(chest(1).a == doctest::Approx(1.f));
    CHECK(chest(1).r == doctest::Approx(1.f));
    CHECK(halo(1).a > 0.2f);
    CHECK(chest(2).r < 0.7f);
    CHECK(halo(2).a == doctest::Approx(0.f));
}

#include "engine/ui/canvas/UiRect.h"

TEST_CASE("the strip's four boxes stand inside it, running from the right in Arabic, and slide the way it reads") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        OfflinePage menu;
        // The language is set before the page opens, so the strip is laid out in that direction
        // from the start.
        UseLanguage(language);
        Claim(1);
        const auto page = menu.Open();
        REQUIRE(page->ShowDatas == std::vector<int>{0, 1, 2, 3, -1});
        const Handle<Node> clip = page->ScrollContent_levebox->Parent();
        REQUIRE(clip);
        // Corners 0 and 2 are opposite ones, which gives the middle and the width in world units.
        const auto corners = UiRect::Of(*clip).WorldCorners();
        const auto x = [&](int k) { return page->mLevelBoxes[k]->Position().x; };
        const float middle = (corners[0].x + corners[2].x) / 2.f;
        const float width = corners[2].x - corners[0].x;
        const bool arabic = language == "AR";
        for (int k = 0; k < 4; ++k) {
            CAPTURE(k);
            CHECK(std::abs(x(k) - middle) < width / 2.f);
            // Each box lies right of the one before it in English and left of it in Arabic.
            if (k > 0) CHECK((x(k) < x(k - 1)) == arabic);
        }
        // The four stand about the strip's middle: none is left hanging over its edge.
        CHECK(std::abs((x(0) + x(3)) / 2.f - middle) < width / 16.f);

        const float secondAt = x(1);
        const float firstAt = x(0);
        Awards()[1]->mGotTag_ = true;
        UI_Manager::Refresh("Task_RefreshMainTaskInfo_PagePlay", "1");
        menu.game.RunSeconds(1.1);
        REQUIRE(page->ShowDatas == std::vector<int>{1, 2, 3, 4, -1});
        // Other nodes fill the places after the slide, but places 0 and 1 must be where they were,
        // within a thousandth of the width.
        CHECK(std::abs(x(0) - firstAt) < 1e-3f * width);
        CHECK(std::abs(x(1) - secondAt) < 1e-3f * width);
        // Put back so that Arabic does not carry over into later tests.
        UseLanguage("English");
    }
}
