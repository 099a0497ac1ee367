/*
 * Seeds a player's kill pass in the server's database, then claims through the pass window and
 * checks server and game against each other. The fixture writes the ledger counters, logs the
 * player in again and lets each test start from the window's first row. The tests press the free
 * cell, the paid cell or the claim-all button, then compare the requests served, the server's
 * claim counters and the game's claim bits. A claim counts as done once when all of these read
 * one.
 */
#include <doctest/doctest.h>

#include <chrono>

#include "backend/ledger/Ledger.h"
#include "data/rewards/PassAward.h"
#include "game/state/rewards/SeasonPass.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "ui/menu/pass/UI_Token.h"
#include "whole/ui/menu/play/LessonMeanwhile.h"
#include "whole/ui/menu/play/PastFirstWeekFixture.h"

namespace {

/// A player whose kills of the running season reach the kill pass's first level, who has bought the pass.
struct FirstLevelReached : PastFirstWeekFixture {
    // The season number comes from the running game's own configuration, so the counters written
    // below belong to the season the game is showing. The kills are set to exactly the first
    // level's AcKillCount, which is why a claim of every level still yields a single free claim in
    // the last test.
    FirstLevelReached() {
        const SeasonPass& pass = Running<SeasonPass>();
        REQUIRE(pass.mBattlePassConfig);
        const int season = pass.mBattlePassConfig->battlepassseason();
        const auto levels = Running<SeasonPass>().GetPassAwardList();
        REQUIRE(levels);
        REQUIRE_FALSE(levels->empty());
        {
            // The inner block closes this database before the player comes back, and the
            // transaction lands all four counters together.
            backend::Database db(ServerStore());
            db.InTransaction([&] {
                backend::Ledger ledger(db, PlayerOnServer(db), Engine::Current().Options().clock->UtcMillis());
                ledger.SetCounter("pass.season", season);
                ledger.SetCounter("pass.kills", levels->front()->AcKillCount);
                ledger.SetCounter("pass.claims.season", season);
                ledger.SetCounter("pass.token", 1);
            });
        }
        // The game hears of both at its next login.
        ComeBackAfter(std::chrono::hours(0));
        // The token counter has to have reached the game through the login, or the paid track
        // would be locked and its test would fail for the wrong reason.
        REQUIRE(Running<SeasonPass>().mHasPassToken_);
    }

    /// The pass from its button on the play page, and its first level's row.
    Handle<Bg_Reward_ItemSAComponent> OpenFirstLevel() {
        OpenPage(true);
        game.Tap("Bg_Token");
        game.WaitFor("UI_Token");
        game.RunSeconds(1);
        const Handle<UI_Token> window = UI_Manager::Find<UI_Token>();
        REQUIRE(window);
        REQUIRE_FALSE(window->Rows().empty());
        return window->Rows().front();
    }
};

}  // namespace

TEST_CASE_FIXTURE(FirstLevelReached,
                  "the kill pass's first level, tapped twice in one frame on either track, is claimed once on each") {
    // claimedBits is a reference to the live field, so it is read after the claim. A copy would
    // keep the value from before the tap.
    const Handle<Bg_Reward_ItemSAComponent> row = OpenFirstLevel();

    // Each track: its cell, its request, the server's count of its claims and the game's bits of its levels.
    const auto claimOnce = [&](Node& cell, PlaneTcp::ReqType request, const std::string& counter,
                               const int& claimedBits) {
        CAPTURE(counter);
        const ServedRequests served(request);
        game.ClaimTwiceInOneFrame(Handle<Node>(&cell));
        CHECK(served.Count() == 1);
        CHECK(Journey::FindAll("UI_GotItem").size() == 1);
        // The pop-up must be gone before the other track is claimed, since that run again expects
        // exactly one UI_GotItem.
        CloseGoods();
        CHECK(CounterOnServer(counter) == 1);
        // Level one is bit 0, so a single claim leaves the whole mask at 1.
        CHECK(claimedBits == 1);
    };
    claimOnce(row->Reward_Free->GetNode(), PlaneTcp::GetBattlePassFreeReward, "pass.claims.free",
              Running<SeasonPass>().mNormalPassBit_);
    claimOnce(row->Reward_Token->GetNode(), PlaneTcp::GetBattlePassTokenReward, "pass.claims.paid",
              Running<SeasonPass>().mTokenPassBit_);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(FirstLevelReached,
                  "the kill pass's first level claimed just before its window goes and a menu lesson begins shows its "
                  "goods after the lesson") {
    // The window is opened and the cell found beforehand, so that only the tap itself runs inside
    // the lesson check.
    const Handle<Node> cell(&OpenFirstLevel()->Reward_Free->GetNode());
    CheckGotItemsWaitForLessonBegunMeanwhile(game, [&] { game.Tap(cell); });
    CHECK(CounterOnServer("pass.claims.free") == 1);
    CHECK(Running<SeasonPass>().mNormalPassBit_ == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(FirstLevelReached, "the claim of every level tapped twice in one frame is sent and paid once") {
    OpenFirstLevel();
    const Handle<UI_Token> window = UI_Manager::Find<UI_Token>();
    const ServedRequests served(PlaneTcp::GetAllBattlePassReward);
    game.ClaimTwiceInOneFrame(Handle<Node>(&window->Btn_ClaimAll->GetNode()));
    CHECK(served.Count() == 1);
    CloseGoods();
    // One request covers every level, but only the first is reached, so the counter and the mask
    // both end at 1.
    CHECK(CounterOnServer("pass.claims.free") == 1);
    CHECK(Running<SeasonPass>().mNormalPassBit_ == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}
