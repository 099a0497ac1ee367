/*
 * Plays battles' kills into the season pass through the play page and reads the pass total, the
 * level and the strip frame by frame. The cases build the menu first, then the season's needs,
 * then write the kill counts, and open the page last, because opening is the moment the battle's
 * kills are taken off the pass total. From then on the kills sit in the page's mTotalKillCount and
 * go back to the pass by rolling, by a click on the pass button or by the page's destruction. The
 * last case leaves battles aside and checks the claim mark.
 */
#include <doctest/doctest.h>

#include "data/rewards/PassAward.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/rewards/SeasonPass.h"
#include "protocol/common/BattlePasses.pb.h"
#include "ui/menu/play/OfflinePage.h"

namespace {

/// A season whose steps need these kills each; the others of the table are left as they are.
struct Season {
    // The list overwrites the leading steps, so {10, 10} sets the first two and an empty list
    // keeps the table's own needs. It must not be longer than kStepsPerSeason, as it indexes the
    // steps directly.
    explicit Season(std::vector<int> kills) {
        SeasonPass& pass = Running<SeasonPass>();
        pass.mBattlePassConfig = std::make_shared<BattlePassConfig>();
        const auto steps = pass.GetPassAwardList();
        REQUIRE(steps);
        REQUIRE(steps->size() == SeasonPass::kStepsPerSeason);
        // Writes through the pointers that the pass hands out, so the page reads the new needs
        // when it works out a level.
        for (size_t i = 0; i < kills.size(); ++i) (*steps)[i]->mKillCount_ = kills[i];
    }
};

// The page takes back the sum of both counts: 6 monsters and 1 boss make 7.
void ComeBackWithKills(int monsters, int bosses) {
    BattleTally& tally = Running<BattleTally>();
    tally.mKillMonsterCountInBattle_ = monsters;
    tally.mKillBossCountInBattle_ = bosses;
}

std::string Level(const Page_PlaySAComponent& page) {
    return page.Text_TMP_Token_Level_Num->GetText();
}

}  // namespace

TEST_CASE("a battle's kills roll in one a frame from a second after the page opens, and tick the level over") {
    OfflinePage menu;
    const Season season({10, 10});
    // Equal to the battle's 6 + 1, so taking the kills back leaves the pass at exactly 0.
    Running<SeasonPass>().mPassKillCount_ = 7;
    ComeBackWithKills(6, 1);
    const auto page = menu.Open();
    // The kills are taken back to be rolled in again.
    CHECK(Running<SeasonPass>().mPassKillCount_ == 0);
    CHECK(page->mTotalKillCount == 7);
    CHECK(Level(*page) == "0");
    // The two runs straddle the one-second delay: nothing has moved at 0.95 s, and at 1.05 s some
    // of the seven kills are in but not all.
    menu.game.RunSeconds(0.95);
    CHECK(Running<SeasonPass>().mPassKillCount_ == 0);
    menu.game.RunSeconds(0.1);
    const int early = Running<SeasonPass>().mPassKillCount_;
    CHECK(early > 0);
    CHECK(early < 7);
    // Ten frames are more than the kills left, so the total has to stop at 7 by itself.
    menu.game.Step(10);
    CHECK(Running<SeasonPass>().mPassKillCount_ == 7);
    CHECK(page->mTotalKillCount == 0);
    CHECK(Level(*page) == "0");
    CHECK(page->Text_TMP_TokenNum->GetText() == "7/10");
    CHECK(page->Bg_Fill->Value() == doctest::Approx(0.7f));
}

TEST_CASE("three kills short of a level, seven kills fill it in three frames and four go to the next") {
    OfflinePage menu;
    const Season season({10, 10});
    // The settlement has counted the battle's kills already.
    Running<SeasonPass>().mPassKillCount_ = 14;
    ComeBackWithKills(7, 0);
    const auto page = menu.Open();
    CHECK(Running<SeasonPass>().mPassKillCount_ == 7);
    // Stops on the frame that brings the first kill, 7 to 8, so that the two steps after it land
    // exactly on 10, where the level turns.
    REQUIRE(menu.game.RunUntil([] { return Running<SeasonPass>().mPassKillCount_ == 8; }, 2));
    menu.game.Step(2);
    CHECK(Running<SeasonPass>().mPassKillCount_ == 10);
    CHECK(Level(*page) == "1");
    CHECK(page->Mark_Hint_Token->IsActiveSelf());
    // The last four kills make 14; less the 10 of the first step, that reads 4/10.
    menu.game.Step(10);
    CHECK(Running<SeasonPass>().mPassKillCount_ == 14);
    CHECK(page->Text_TMP_TokenNum->GetText() == "4/10");
}

TEST_CASE("the pass button during the rolling finishes it at once and the pass window is asked for") {
    OfflinePage menu;
    const Season season({10, 10});
    // Opening leaves 17 - 12 = 5. The click must bring back whatever has not rolled yet, and no
    // frame runs between it and the checks, so it has to do so within the call.
    Running<SeasonPass>().mPassKillCount_ = 17;
    ComeBackWithKills(12, 0);
    const auto page = menu.Open();
    menu.game.RunSeconds(1.05);
    page->Bg_Token->OnClick();
    CHECK(Running<SeasonPass>().mPassKillCount_ == 17);
    CHECK(page->mTotalKillCount == 0);
    CHECK(Level(*page) == "1");
    CHECK(page->Text_TMP_TokenNum->GetText() == "7/10");
}

TEST_CASE("a page destroyed before the kills begin to roll still gives them back to the pass") {
    OfflinePage menu;
    const Season season({10, 10});
    Running<SeasonPass>().mPassKillCount_ = 8;
    ComeBackWithKills(4, 1);
    const auto page = menu.Open();
    CHECK(Running<SeasonPass>().mPassKillCount_ == 3);
    // Half a second is inside the delay, so all five kills are still held by the page when it
    // goes; 3 + 5 gives the 8 back.
    menu.game.RunSeconds(0.5);
    page->GetNode().Destroy();
    menu.game.Step();
    CHECK(Running<SeasonPass>().mPassKillCount_ == 8);
}

TEST_CASE("kills made once the pass is complete are dropped, and the strip shows the last level full") {
    OfflinePage menu;
    const Season season({});
    const auto steps = Running<SeasonPass>().GetPassAwardList();
    int all = 0;
    for (const auto& step : *steps) all += step->mKillCount_;
    // Complete before the battle, with two kills to spare.
    Running<SeasonPass>().mPassKillCount_ = all + 7;
    ComeBackWithKills(5, 0);
    const auto page = menu.Open();
    menu.game.RunSeconds(2);
    // Opening took 5 from all + 7. Had the kills rolled in again the total would be back at all +
    // 7.
    CHECK(Running<SeasonPass>().mPassKillCount_ == all + 2);
    CHECK(Level(*page) == std::to_string(SeasonPass::kStepsPerSeason));
    CHECK(page->Bg_Fill->Value() == doctest::Approx(1.f));
}

TEST_CASE("a reached level lights the claim mark while one of its awards is unclaimed and may be taken") {
    OfflinePage menu;
    const Season season({10, 10});
    SeasonPass& pass = Running<SeasonPass>();
    pass.mPassKillCount_ = 10;
    const auto page = menu.Open();
    const auto& first = *(*page->mPassDataList)[0];
    REQUIRE(first.mNormalAward_);
    CHECK(page->Bg_Token_CanClaim->IsActiveSelf());
    // The lowest bit stands for the first level's normal award, now claimed. CheckPassTips is
    // called after each direct write to work the mark out again.
    pass.mNormalPassBit_ = 1;
    page->CheckPassTips();
    // The paid award waits for the token.
    CHECK(page->Bg_Token_CanClaim->IsActiveSelf() == false);
    pass.mHasPassToken_ = true;
    page->CheckPassTips();
    // The expectation follows the table: a first step without a token award leaves nothing to
    // claim.
    CHECK(page->Bg_Token_CanClaim->IsActiveSelf() == static_cast<bool>(first.mTokenAward_));
}
