/*
 * Plays the homeland season's windows through the running game: the pass, the ladder, the fort
 * chest, the got-items pop-up and the ranking row. A case sets its state in the server's database,
 * in the game's managers or in both, opens a window, taps it, and then compares what the window
 * shows with what the two sides hold. The game does not hear of a direct database write, so a case
 * that needs both sides to agree must write both. Where requests are counted, the counter is made
 * before the tap. The last cases put a faulty link between game and server and follow a paid order
 * through a dropped request.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "backend/core/Handlers.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Rivals.h"
#include "battle/field/homeland/HL_InitialData.h"
#include "data/homeland/HomelandRankData.h"
#include "data/profile/RankingShowData.h"
#include "engine/assets/Assets.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/payments/PendingOrders.h"
#include "game/state/Wallet.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/NetHost.h"
#include "ops/OperationFrame.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/game/HomeBaseState.h"
#include "support/player/HarmedTrips.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/homeland/Bg_Reward_Item_HomeSAComponent.h"
#include "ui/homeland/UI_GotItemInHomeland.h"
#include "ui/homeland/UI_HomeBattlePass.h"
#include "ui/homeland/UI_HomeDefense.h"
#include "ui/homeland/UI_HomeLadder.h"
#include "ui/homeland/UI_Home_FortChest.h"
#include "ui/homeland/UI_OpenFortChest.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/cells/RankShowDataItem.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

HomelandPass& Pass() {
    return Manager<HomelandPass>();
}

/// A player in the menu who has the season from the game's own server.
struct HomeSeason : ActivityWindowFixture {
    // The season's config is waited for first because the helpers below read the season number
    // through it; if it never comes, the case stops here and not on a null pointer.
    HomeSeason() {
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mHLBattlePassConfig_ != nullptr; }, 10));
        page = OpenPage(true);
    }
    /// The season's score on the server and in the game alike.
    void PassScore(int score) {
        // The season number is part of the counter's name, so the score goes to the same season
        // that the game shows.
        const int season = Running<TimedOffers>().mHLBattlePassConfig_->battlepassseasion();
        backend::Database db(ServerStore());
        backend::Ledger(db, PlayerOnServer(db), 0).SetCounter(backend::home_season::PassScoreCounter(season), score);
        // Nothing carries the database write to the running game, so its own copy is set by hand.
        // The cases do this before they open the window.
        Pass().mHL_BattleScore_ = score;
    }
    // The name is built from the season and the part asked for: season 3 and "free" read
    // "homepass.3.free". The "free" counter is a mask with one bit for each level claimed, level 1
    // being bit 0, while "bought" reads 1 once the pass is booked.
    static int64_t PassCounter(std::string_view what) {
        const int season = Running<TimedOffers>().mHLBattlePassConfig_->battlepassseasion();
        return CounterOnServer("homepass." + std::to_string(season) + "." + std::string(what));
    }
    /// Launches again behind the faulty link, and buys the pass in the store, the link dropping the request that
    /// many after the payment; then waits out the lost request's time, or as many seconds as asked.
    void BuyDroppingRequest(FaultyLink& link, int afterPayment, double seconds = 25) {
        // The link has to be in place before the relaunch, so that the new launch connects through
        // it.
        harmed_trips::StandBetween(link, game);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        // The fixture's wait was for the earlier launch; this launch logs in anew and needs its
        // own.
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mHLBattlePassConfig_ != nullptr; }, 10));
        // Lets the traffic that follows a login die down. A stray request between arming the link
        // and the payment would take the fault meant for another.
        game.RunSeconds(8);
        Open("UI_HomeBattlePass");
        game.Tap("UI_HomeBattlePass/Btn_BuyToken");
        game.WaitFor("UI_Home_BuyToken");
        game.RunSeconds(1);
        game.Tap("UI_Home_BuyToken/Btn_Token");
        game.WaitFor("UI_PretendStore/Btn_Confirm");
        // The count is read right before the confirming tap, so the fault is placed relative to
        // the payment: 0 drops the payment itself, 1 lets it through and drops the request after
        // it. With 40 requests so far, 1 arms the link at 41.
        link.Arm(FaultyLink::Fault::eDrop, link.Counts().requests + afterPayment);
        game.Tap("UI_PretendStore/Btn_Confirm");
        game.RunSeconds(seconds);
        // If the fault never struck, the case would be checking an ordinary purchase, so it stops
        // here.
        REQUIRE(link.Counts().struck);
    }
    // Returns after the window is open and has had a second to settle, so the caller can read and
    // tap it at once.
    Handle<Node> Open(std::string_view window) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName(window);
        game.WaitFor(window);
        game.RunSeconds(1);
        return UI_Manager::GetInstance()->GetWindow(window);
    }
};

// Makes one unit at level 1 of the given table's row. The class has to fit the table: 111 gives a
// cannon record, and any other number falls through to a platform record.
std::shared_ptr<HL_DataBase> Record(int table, int row) {
    std::shared_ptr<HL_DataBase> record;
    if (table == 111) {
        record = std::make_shared<HL_CannonData>();
    } else {
        record = std::make_shared<HL_PlatformData>();
    }
    record->mDataType_ = table;
    record->mDataIndex_ = row;
    record->mLv_ = 1;
    record->mCount_ = 1;
    return record;
}

}  // namespace

TEST_CASE_FIXTURE(HomeSeason,
                  "a ten-level season all reached shows level 10, a full bar, and claims everything at once, tapped "
                  "twice in one frame") {
    // 5000 points lie beyond the last threshold, so all ten levels are reached.
    PassScore(5000);
    Open("UI_HomeBattlePass");
    CHECK(game.Read("UI_HomeBattlePass/Text_TMP_Level") == "10");
    // After the last level there is no next threshold to count towards, so the line stays empty.
    CHECK(game.Read("UI_HomeBattlePass/Text_TMP_BeatPlatform").empty());
    const auto bar = Journey::FindAll("EventPass_Level_FillArea").front()->GetComponent<Slider>();
    CHECK(bar->Value() == doctest::Approx(1.f));
    // The index counts from 0, so 9 is level 10.
    CHECK(*Bg_Reward_Item_HomeSAComponent::sCurCanClaimbRewardIndex_ == 9);
    CHECK(Shown("UI_HomeBattlePass", "Btn_ClaimAll"));
    // Made before the taps, so that a request from either of them is counted.
    const ServedRequests claims(PlaneTcp::HomelandBattlePassRewardGet);
    game.TapTwiceInOneFrame("UI_HomeBattlePass/Btn_ClaimAll");
    game.WaitFor("UI_GotItem");
    // Ten claimed levels set bits 0 to 9, which is 1023.
    CHECK(PassCounter("free") == (1 << 10) - 1);
    CHECK(Pass().mHL_BP_NormalGettedRewards_.size() == 10);
    CHECK(Shown("UI_HomeBattlePass", "Btn_ClaimAll_Dis"));
    // The pop-up granted what the server booked.
    game.Tap("UI_GotItem/Btn_Close");
    REQUIRE(game.RunUntil([&] { return !game.IsOpen("UI_GotItem"); }, 5));
    // The check returns the differences it finds, so an empty result means that both sides agree.
    CHECK(CheckLedgerMirrorsGame().empty());
    // Read last, after the pop-up and the ledger check, so that a late second claim would still
    // show here.
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(HomeSeason,
                  "the pass shows the level reached and the points still needed, and a row claims its own level once, "
                  "tapped twice in one frame") {
    PassScore(200);
    Open("UI_HomeBattlePass");
    // Thresholds 50 and 150 reached, 300 next.
    CHECK(game.Read("UI_HomeBattlePass/Text_TMP_Level") == "3");
    // 300 for the next level less the 200 held leaves 100.
    CHECK(game.Read("UI_HomeBattlePass/Text_TMP_BeatPlatform") == "100 points to the next level");
    const auto bar = Journey::FindAll("EventPass_Level_FillArea").front()->GetComponent<Slider>();
    // The bar measures progress within the current level and not from zero: (200 - 150) / (300 -
    // 150) is one third.
    CHECK(bar->Value() == doctest::Approx(1.f / 3.f));
    // The tip's count stands on its reward's frame, as a reward cell's does, not apart from it by the arrow.
    REQUIRE(Shown("UI_HomeBattlePass", "EventPass_Tips"));
    // It says whose reward it shows: a level's pass reward, as the season pass's tip does.
    CHECK(game.Read("UI_HomeBattlePass/Text_Tip_Level").ends_with(": pass reward"));
    const Rect frame = Journey::FindAll("Tip_Back").front()->GetComponent<UiRect>()->ScreenRect();
    const auto count = LettersOnScreen(*Journey::FindAll("Text_Tip_Num").front());
    REQUIRE(count);
    // Sideways the whole count must lie within the frame; in height it is enough that its middle
    // does.
    CHECK(count->x >= frame.x);
    CHECK(count->x + count->width <= frame.x + frame.width);
    CHECK(count->y + count->height / 2 >= frame.y);
    CHECK(count->y + count->height / 2 <= frame.y + frame.height);
    // The tip stands in a strip of its own under the rows, and covers none of them.
    const Rect tip = Journey::FindAll("EventPass_Tips").front()->GetComponent<UiRect>()->ScreenRect();
    const Rect rows =
        Journey::FindAll("Reward_ItemList").front()->Find("Scroller")->GetComponent<UiRect>()->ScreenRect();
    // Screen y grows upwards, so the tip's top edge must not pass the rows' bottom edge, with one
    // pixel allowed for rounding.
    CHECK(tip.Max().y <= rows.y + 1.f);
    // The special reward of a reached level, without the pass, shows what it is and sends nothing.
    game.Tap("Reward_Token");
    game.RunSeconds(1);
    CHECK(PassCounter("paid") == 0);
    // The tap on the special reward opened this pop-up; it is taken away so that the taps below
    // reach the row.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Material_Popup");
    game.RunSeconds(0.5);
    const ServedRequests claims(PlaneTcp::HomelandBattlePassRewardGet);
    game.TapTwiceInOneFrame("UI_HomeBattlePass/Reward_Free");
    // The set holds levels counted from 0, so 0 is level 1, the row that was tapped.
    REQUIRE(game.RunUntil([] { return Pass().mHL_BP_NormalGettedRewards_.contains(0); }, 5));
    // Gives a second claim, had the second tap sent one, time to reach the server before the count
    // is read.
    game.RunSeconds(1);
    // Levels 2 and 3 are reached as well, but a row claims its own level alone, so the mask is bit
    // 0 and nothing more.
    CHECK(PassCounter("free") == 1);
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(HomeSeason,
                  "the pass opens at the first level with something to claim, and its tip names the next featured "
                  "level below the rows in view") {
    // Level 5, its first two free rewards claimed; the featured pass rewards are those of levels 2, 6, 8 and 10.
    PassScore(600);
    // This is set in the game alone, and the server's mask still says that nothing was claimed.
    // That does no harm here because the case sends no claim; one that did would have to set the
    // server's counter too.
    Pass().mHL_BP_NormalGettedRewards_ = {0, 1};
    Open("UI_HomeBattlePass");
    CHECK(game.Read("UI_HomeBattlePass/Text_TMP_Level") == "5");
    const Handle<Node> list = Journey::FindAll("Reward_ItemList").front()->Find("Scroller");
    const auto scroller = list->GetComponent<RecycleScroller>();
    REQUIRE(scroller);
    const Rect view = list->GetComponent<UiRect>()->ScreenRect();
    // Tells whether a level's row is wholly inside the list's view, give or take a pixel; a row
    // cut by an edge does not count. The scroller reuses its cells, so a level far from the view
    // may have no cell, or an inactive one. Level 6 is looked up at data index 5.
    const auto inView = [&](int level) {
        const auto cell = scroller->GetCellViewAtDataIndex(level - 1);
        if (!cell || !cell->GetNode().IsActive()) return false;
        const Rect row = cell->GetNode().GetComponent<UiRect>()->ScreenRect();
        return row.y >= view.y - 1.f && row.Max().y <= view.Max().y + 1.f;
    };
    // Level 3 stands first, whole, and levels 1 and 2, claimed, are above the view.
    CHECK(inView(3));
    CHECK_FALSE(inView(1));
    CHECK_FALSE(inView(2));
    REQUIRE(Shown("UI_HomeBattlePass", "EventPass_Tips"));
    // Of the featured levels 2, 6, 8 and 10, level 2 lies above the view, so the first one below
    // it is 6.
    CHECK(game.Read("UI_HomeBattlePass/Text_Tip_Level") == "Level 6: pass reward");
    CHECK_FALSE(inView(6));
    // The tip brings its level into view.
    game.Tap("UI_HomeBattlePass/EventPass_Tips");
    game.RunSeconds(0.5);
    CHECK(inView(6));
}

TEST_CASE_FIXTURE(HomeSeason,
                  "buying the pass in the store books it on the server and the pass window shows its holder") {
    Open("UI_HomeBattlePass");
    CHECK(Shown("UI_HomeBattlePass", "Btn_BuyToken"));
    game.Tap("UI_HomeBattlePass/Btn_BuyToken");
    game.WaitFor("UI_Home_BuyToken");
    game.RunSeconds(1);
    BuyThroughStore(game, "UI_Home_BuyToken/Btn_Token");
    // The holder's text appears after the store, the payment and the pass's own request have all
    // been through, hence the long wait.
    REQUIRE(game.RunUntil([&] { return Shown("UI_HomeBattlePass", "Text_TMP_Holder"); }, 20));
    CHECK_FALSE(Shown("UI_HomeBattlePass", "Btn_BuyToken"));
    CHECK(PassCounter("bought") == 1);
    // The config's end time is divided by 1000 to match the record's unit, and the remainder is
    // dropped: 1700000500999 becomes 1700000500.
    CHECK(Manager<HomelandRecord>().mHomeLandBattlePassEndTime ==
          static_cast<int64_t>(Running<TimedOffers>().mHLBattlePassConfig_->endtime() / 1000));
    CHECK(game.RunUntil([&] { return !game.IsOpen("UI_Home_BuyToken"); }, 5));
}

TEST_CASE_FIXTURE(HomeSeason,
                  "a score below every rank puts the ladder at its last row, and claim-all, tapped twice in one frame, "
                  "books the reached ranks once") {
    {
        backend::Database db(ServerStore());
        HomelandPlayer base;
        // The same best score that the game is given below, so that server and game agree on which
        // ranks are reached.
        base.set_highestscore(450);
        backend::HomeBases::Save(db, PlayerOnServer(db), base);
    }
    const auto& rows = Running<HomelandCatalogue>().mHomeLadderDatatList_;
    REQUIRE_FALSE(rows.empty());
    // The rows run from the highest score down. A score below them all gets the last row and not
    // -1: with eight rows the answer would be 7.
    CHECK(UI_HomeLadder::RowOfScore(-1) == static_cast<int>(rows.size()) - 1);
    CHECK(UI_HomeLadder::RowOfScore(rows.front()->mPoint_) == 0);

    HomelandStanding& standing = Manager<HomelandStanding>();
    // The current and the best score differ so that the checks can tell them apart: the trophy
    // text must show 300, while the claims go by 450.
    standing.mHLRankScore_ = 300;
    standing.mHL_HightRankScore_ = 450;
    standing.mGotRankArray_.clear();
    Open("UI_HomeLadder");
    game.RunSeconds(2);
    CHECK(game.Read("UI_HomeLadder/Text_Current_Trophy") == "300");
    // A rank above the best score has nothing to claim, and its claim button stands greyed.
    const auto ladder = UI_Manager::Find<UI_HomeLadder>();
    REQUIRE(ladder);
    int unreached = 0;
    // A lambda cannot name itself, so it is handed itself as the first argument in order to
    // recurse. It walks the window's whole tree, since each rung may hold a button of this name,
    // and looks at the active ones.
    const auto walk = [&](const auto& self, const Node& node) -> void {
        for (const Handle<Node>& child : node.Children()) {
            if (child->Name() == "Btn_Unclaimed" && child->IsActive()) {
                ++unreached;
                CHECK_FALSE(button_look::LooksAbleToAct(*child));
            }
            self(self, *child);
        }
    };
    walk(walk, ladder->GetNode());
    // Without this, a ladder that showed no unreached rank would pass with no button checked at
    // all.
    CHECK(unreached >= 1);
    REQUIRE(Shown("UI_HomeLadder", "Btn_ClaimAll"));
    const ServedRequests claims(PlaneTcp::HomelandRankReward);
    game.TapTwiceInOneFrame("UI_HomeLadder/Btn_ClaimAll");
    game.WaitFor("UI_GotItem");
    // 450 reaches three ranks. The game keeps them as a list and the server as a mask, so ranks 0,
    // 1 and 2 are bits 1, 2 and 4 there, together 0b111.
    CHECK(std::vector<uint32_t>(standing.mGotRankArray_) == std::vector<uint32_t>{0, 1, 2});
    CHECK(CounterOnServer("homeland.ladder.claimed") == 0b111);
    CHECK_FALSE(Shown("UI_HomeLadder", "Btn_ClaimAll"));
    // The second tap sent nothing, and nothing came back to grant or refuse it.
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(HomeSeason,
                  "a gold fort chest takes the price shown before the reply, and offers the next at the reply's") {
    Open("UI_Home_FortChest");
    {
        // The same 20,000 goes to the server's ledger and to the game's wallet; were one left out,
        // the ledger check at the end would find the difference.
        backend::Database db(ServerStore());
        backend::Ledger(db, PlayerOnServer(db), Engine::Current().Options().clock->UtcMillis())
            .Grant(backend::Holding::eGold, 0, 20'000);
        Running<Wallet>().SetGoldValue(Running<Wallet>().GoldCount() + 20'000);
    }
    CHECK(game.Read("UI_Home_FortChest/Text_TMP_Gold_Num") == "5,000");
    CHECK(game.Read("UI_Home_FortChest/Text_TMP_Gem_Num") == "200");
    // Adds up the counts and not the records, so that the chest's cannon is noticed whether it
    // comes as a new record or raises the count of one already held.
    const int cannons = [] {
        int units = 0;
        for (const auto& cannon : Manager<HomelandStock>().mHLCannonDataList_) units += cannon->mCount_;
        return units;
    }();
    CHECK(Running<Wallet>().GoldCount() >= 20'000);
    game.Tap("UI_Home_FortChest/Btn_BuyGoldChest");
    game.WaitFor(UI_OpenFortChest::NAME);
    // The button to buy again shows once the chest has finished opening, so it marks the moment
    // when the reply has been taken in.
    REQUIRE(game.RunUntil([&] { return Shown(UI_OpenFortChest::NAME, "Btn_BuyAgain_Gold"); }, 10));
    const auto opening = UI_Manager::Find<UI_OpenFortChest>();
    REQUIRE(opening);
    CHECK(opening->Slots().front()->Name() == "CannonItem_0");
    // The next price must be the same in three places: on this window, in the stored price list,
    // and on the chest's own window behind it.
    CHECK(game.Read(std::string(UI_OpenFortChest::NAME) + "/Text_TMP_Num_Gold") == "10,000");
    CHECK_FALSE(Shown(UI_OpenFortChest::NAME, "Btn_BuyAgain_Gem"));
    CHECK(Manager<PersonFields>().mCannonBoxOpenGoldList_.at(0) == 10000);
    CHECK(game.Read("UI_Home_FortChest/Text_TMP_Gold_Num") == "10,000");
    int units = 0;
    for (const auto& cannon : Manager<HomelandStock>().mHLCannonDataList_) units += cannon->mCount_;
    // One chest gives one unit here.
    CHECK(units == cannons + 1);
    // The gold, gems and goods on both sides agree after a fresh login.
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(HomeSeason, "the ladder's scroll to the player's rank leaves no rung cut by the list's top edge") {
    HomelandStanding& standing = Manager<HomelandStanding>();
    // Three scores along the ladder make the list stop at three different places. The best score
    // stays at 1300, above them all.
    for (const int score : {1240, 900, 300}) {
        CAPTURE(score);
        standing.mHLRankScore_ = score;
        standing.mHL_HightRankScore_ = 1300;
        Open("UI_HomeLadder");
        game.RunSeconds(2.5);
        const auto ladder = UI_Manager::Find<UI_HomeLadder>();
        REQUIRE(ladder);
        const Handle<Node> list = ladder->GetNode().FindDescendant("Scroller");
        REQUIRE(list);
        const auto scroller = list->GetComponent<engine::RecycleScroller>();
        REQUIRE(scroller);
        // The first data index in view belongs to the rung at the list's top edge, the one that
        // could be cut.
        const auto top = scroller->GetCellViewAtDataIndex(scroller->StartDataIndex());
        REQUIRE(top);
        const Rect view = scroller->GetNode().GetComponent<UiRect>()->ScreenRect();
        // At the list's foot its last rung stands whole instead.
        if (scroller->ScrollPosition() < scroller->ScrollRange() - 1.f) {
            CHECK(top->GetNode().GetComponent<UiRect>()->ScreenRect().Max().y <= view.Max().y + 1.f);
        }
        // The window has to go before the next score, because the scroll being tested belongs to a
        // newly opened ladder.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&ladder->GetNode()));
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(HomeSeason, "the next gold fort chest's price shows red while the gold left cannot pay it") {
    Open("UI_Home_FortChest");
    // Gold for the first chest of the day, at 5000, and not for the next, at 10000.
    if (const int64_t held = Running<Wallet>().GoldCount(); held < 5000) {
        backend::Database db(ServerStore());
        backend::Ledger(db, PlayerOnServer(db), Engine::Current().Options().clock->UtcMillis())
            .Grant(backend::Holding::eGold, 0, 5000 - held);
        Running<Wallet>().SetGoldValue(5000);
    }
    // The first chest takes 5,000 and the rest must stay under the next price of 10,000, so the
    // start must be below 15,000: 14,999 leaves 9,999.
    REQUIRE(Running<Wallet>().GoldCount() < 15'000);
    game.Tap("UI_Home_FortChest/Btn_BuyGoldChest");
    game.WaitFor(UI_OpenFortChest::NAME);
    REQUIRE(game.RunUntil([&] { return Shown(UI_OpenFortChest::NAME, "Btn_BuyAgain_Gold"); }, 10));
    REQUIRE(Running<Wallet>().GoldCount() < 10'000);
    const auto colour = [](const Node& window, std::string_view price) {
        return window.FindDescendant(price)->GetComponent<Text>()->GetColor();
    };
    const auto opening = UI_Manager::Find<UI_OpenFortChest>();
    REQUIRE(opening);
    CHECK(game.Read(std::string(UI_OpenFortChest::NAME) + "/Text_TMP_Num_Gold") == "10,000");
    const Color again = colour(opening->GetNode(), "Text_TMP_Num_Gold");
    // Red here means a strong red channel with little green. The inner parentheses are needed
    // because doctest cannot take an expression with && apart.
    CHECK((again.r > 0.7f && again.g < 0.3f));
    CHECK_FALSE(button_look::LooksAbleToAct(*opening->GetNode().FindDescendant("Btn_BuyAgain_Gold")));
    // The chest's own window says the same of the same price.
    const auto shop = UI_Manager::Find<UI_Home_FortChest>();
    REQUIRE(shop);
    // Compares the exact colour, so both windows must use the same red and not just a similar one.
    CHECK(colour(shop->GetNode(), "Text_TMP_Gold_Num") == again);
    // The line of when gold prices reset stands clear of the button above it and of the way back below.
    REQUIRE(game.RunUntil([&] { return Shown(UI_OpenFortChest::NAME, "Btn_Back"); }, 10));
    const auto box = [&](std::string_view name) {
        return opening->GetNode().FindDescendant(name)->GetComponent<UiRect>()->ScreenRect();
    };
    const Rect reset = box("Text_Gold_Time"), buy = box("Btn_BuyAgain_Gold"), back = box("Btn_Back");
    // The clear height between two boxes, whichever is the upper one. A rect's y is its bottom
    // edge, so one difference is the gap and the other is negative: 100 to 120 over 60 to 85 gives
    // the larger of 15 and -60. Boxes that overlap give a negative result, which fails the checks
    // below.
    const auto gap = [](const Rect& a, const Rect& b) { return std::max(a.y - b.Max().y, b.y - a.Max().y); };
    CHECK(gap(reset, buy) >= 10.f);
    CHECK(gap(reset, back) >= 10.f);
}

TEST_CASE_FIXTURE(HomeSeason, "without a gold price from the server the fort chest's gold button opens nothing") {
    Open("UI_Home_FortChest");
    // Emptied after the window has opened, so it is the tap that meets the missing price.
    Manager<PersonFields>().mCannonBoxOpenGoldList_.clear();
    game.Tap("UI_Home_FortChest/Btn_BuyGoldChest");
    game.RunSeconds(1);
    CHECK_FALSE(game.IsOpen(UI_OpenFortChest::NAME));
    CHECK_FALSE(Tipped(4));
}

TEST_CASE_FIXTURE(HomeSeason, "the base's got-items pop-up pages ten cannons or two platforms at a time") {
    // One kind of goods: its table, how many records to show, and the sizes of the pages expected
    // in order. Eleven cannons make pages of 10 and 1; three platforms make 2 and 1.
    struct Case {
        int table;
        int records;
        std::vector<int> pages;
    };
    for (const Case& row : {Case{111, 11, {10, 1}}, Case{110, 3, {2, 1}}}) {
        CAPTURE(row.table);
        std::vector<std::shared_ptr<HL_DataBase>> records;
        for (int i = 0; i < row.records; ++i) records.push_back(Record(row.table, 0));
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItemInHomeland>(UI_GotItemInHomeland::NAME);
        REQUIRE(window);
        window->InitWithData(records, true);
        // The band under the goods is opaque: the window beneath does not show through it.
        CHECK(window->GetNode().FindDescendant("Glow")->GetComponent<Image>()->GetColor().a == doctest::Approx(1.f));
        for (const int size : row.pages) {
            // Each page gets time to come in before it is counted and closed.
            game.RunSeconds(1.5);
            CHECK(window->CurrentPage().size() == static_cast<size_t>(size));
            CHECK(window->Placeholders().size() == static_cast<size_t>(size));
            // Closing turns to the next page while records are left, and on the last page closes
            // the window itself, so one call serves both.
            window->CloseAction();
        }
        game.RunSeconds(0.5);
        // The handle turns false once its window is gone, which shows that no page was left over.
        CHECK_FALSE(window);
    }
}

TEST_CASE_FIXTURE(HomeSeason, "each cannon that the base received shows its energy under the energy's sign") {
    std::vector<std::shared_ptr<HL_DataBase>> records;
    for (int i = 0; i < 4; ++i) records.push_back(Record(111, 0));
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItemInHomeland>(UI_GotItemInHomeland::NAME);
    REQUIRE(window);
    window->InitWithData(records, true);
    game.RunSeconds(1.5);
    const auto cells = window->GetNode().GetComponentsInChildren<RowCell_HomeCannon>();
    // All four records name the same row of the table, and still each gets a cell of its own:
    // equal cannons are not merged.
    REQUIRE(cells.size() == 4);
    const auto sign = Sprite::FindByKey("Icons/Glyphs[Energy]");
    for (const auto& cell : cells) {
        REQUIRE_FALSE(cell->Energy->GetText().empty());
        // The sign is a sibling of the energy text, so it is looked up from the text's parent.
        const Handle<Node> icon = cell->Energy->GetNode().Parent()->Find("Icon");
        REQUIRE(icon);
        CHECK(icon->IsActive());
        CHECK(icon->GetComponent<Image>()->GetSprite() == sign);
    }
}

TEST_CASE_FIXTURE(HomeSeason, "the hub leads to the ladder, the fort chest and, by its scene, the pass") {
    // The base is laid out before the hub opens, so that the hub comes up on a base that already
    // stands.
    home_base_state::LaidOut();
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Home_Initial");
    game.WaitFor("UI_Home_Initial");
    game.RunSeconds(2);
    game.Tap("UI_Home_Initial/Btn_Ladder");
    game.WaitFor("UI_HomeLadder");
    game.RunSeconds(1);
    game.Tap("UI_HomeLadder/Btn_Back");
    // The hub's next button is tapped once the ladder is really gone, or the tap could land on the
    // closing window.
    REQUIRE(game.RunUntil([&] { return !game.IsOpen("UI_HomeLadder"); }, 5));
    game.Tap("UI_Home_Initial/Btn_FortChest");
    game.WaitFor("UI_Home_FortChest");
    game.RunSeconds(1);
    game.Tap("UI_Home_FortChest/Btn_Close");
    REQUIRE(game.RunUntil([&] { return !game.IsOpen("UI_Home_FortChest"); }, 5));
    // The pass has no button in this walk: its entry is an object in the scene, found in the scene
    // data under its type. If several scenes' data held one, the last found would be used.
    Handle<HL_InitialCheckObject> pass;
    for (const Handle<HL_InitialData>& data : Scenes::FindAll<HL_InitialData>()) {
        const auto found = data->mCheckObjectDic_.find(HL_InitialData::CheckObjectType::eBattlePass);
        if (found != data->mCheckObjectDic_.end()) pass = found->second;
    }
    REQUIRE(pass);
    // Calls the object's touch event directly in place of a tap on the screen. The check above
    // must come first, since an empty handle cannot be followed.
    pass->mTouchEvent_();
    game.WaitFor("UI_HomeBattlePass");
}

TEST_CASE_FIXTURE(HomeSeason,
                  "a fort chest's cannon of two gives two cards, and its goods and boosters their own slots") {
    // Stands in for the server's handler as long as this object lives, so the chest's contents are
    // fixed: one cannon record with a count of 2 and three goods.
    const backend::HandlerOverride chest(PlaneTcp::GetCannonBoxReward, [](backend::Call&) {
        auto reply = std::make_unique<PlaneTcp::RespGetCannonBoxReward>();
        HLCannonItem& cannon = *reply->mutable_increase()->add_cannonarray();
        cannon.set_itemid(111'000'001);
        cannon.set_count(2);
        for (const uint32_t goods : {110103u, 110104u, 110114u}) {
            GoodsItem& item = *reply->mutable_increase()->add_goods();
            item.set_itemid(goods);
            item.set_count(1);
        }
        reply->mutable_change()->set_gold(Running<Wallet>().GoldCount());
        reply->set_boxbuygold(6000);
        reply->set_doublerequiredtimes(3);
        return reply;
    });
    // Set to false first, so that finding it true at the end shows that the chest's booster turned
    // it on.
    Manager<HomelandBoosters>().mIsShowBoosterPlat = false;
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenFortChest>(UI_OpenFortChest::NAME);
    REQUIRE(window);
    int redraws = 0;
    // The window opens chest 0 for gems, as the gem button awaited below shows, and calls back for
    // each card it turns.
    window->InitWith(0, false, [&] { ++redraws; });
    REQUIRE(game.RunUntil([&] { return Shown(UI_OpenFortChest::NAME, "Btn_BuyAgain_Gem"); }, 10));
    std::vector<std::string> slots;
    for (const Handle<Node>& slot : window->Slots()) slots.push_back(slot->Name());
    // The cannon's count of 2 is spread over two slots, and the three goods fill two plain slots
    // and one booster slot, which makes five.
    CHECK(Join(slots, ", ") == "CannonItem_0, CannonItem_1, Item_0, Item_1, Item_booster2");
    // Once for each card.
    CHECK(redraws == 5);
    CHECK(Manager<HomelandBoosters>().mIsShowBoosterPlat);
    CHECK(Manager<PersonFields>().mCannonBoxOpenDoubleLeftTimesList_.at(0) == 3);
    CHECK_FALSE(Shown(UI_OpenFortChest::NAME, "Btn_BuyAgain_Gold"));
}

TEST_CASE_FIXTURE(HomeSeason, "a fort chest closed before its reply still pays and keeps what the server booked") {
    // Gems for the chest, which the window opened below pays for in gems.
    GiveGemsOnServer(400);
    const auto units = [] {
        int count = 0;
        for (const auto& cannon : Manager<HomelandStock>().mHLCannonDataList_) count += cannon->mCount_;
        return count;
    };
    const int before = units();
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenFortChest>(UI_OpenFortChest::NAME);
    REQUIRE(window);
    window->InitWith(0, false);
    // A single frame between opening and closing: the request has been made, and the window is
    // gone before an answer can be shown in it.
    game.Step();
    window->Close();
    // The cannon still has to reach the stock, so the reply must be handled without relying on the
    // window being there.
    REQUIRE(game.RunUntil([&] { return units() == before + 1; }, 10));
    CHECK(CheckLedgerMirrorsGame().empty());
}

namespace {

/// The first of the server's rivals.
std::string FirstRival() {
    backend::Database db(ServerStore());
    return backend::Rivals::All(db).front().uuid;
}

/// A row of the homeland's ranking over the menu, for the player of `uuid`.
Handle<Node> RankingRow(Journey& game, const std::string& uuid) {
    const Handle<Node> prefab = Assets::LoadPrefab("Homeland/Btn_RankBg_Homeland");
    REQUIRE(prefab);
    const Handle<Node> row = Instantiate(*prefab, UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
    // A frame passes between making the row and filling it, and another after it, so that the
    // caller gets a row that has already been updated.
    game.Step();
    const auto entry = std::make_shared<RankingShowData>(0, 900, "Someone", "DE", uuid, 0, 0, 0, "");
    row->GetComponent<RankShowDataItem>()->SetData({entry}, 0);
    game.Step();
    return row;
}

}  // namespace

TEST_CASE_FIXTURE(HomeSeason, "a ranking row hides its flag and opens the ranked base, own or another's, to look at") {
    const std::string rival = FirstRival();
    for (const bool own : {false, true}) {
        CAPTURE(own);
        // The first pass uses a rival and the second the player's own id; both must open the same
        // kind of view.
        const Handle<Node> row = RankingRow(game, own ? NetHost::Current().LoginUuid() : rival);
        // The entry was given a country, so a hidden flag is the row's doing and not the result of
        // missing data.
        CHECK_FALSE(row->FindDescendant("Country")->IsActiveSelf());
        row->FindDescendant("SrcType")->GetComponent<Button>()->OnClick();
        game.WaitFor("UI_HomeDefense", 20);
        const auto view = UI_Manager::Find<UI_HomeDefense>();
        REQUIRE(view);
        CHECK(view->OtherPlayerType() == UI_HomeDefense::eRankedBase);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_HomeDefense");
        // The row is not part of any window that closes here, so it is destroyed by hand before
        // the next one is made.
        row->Destroy();
        game.RunSeconds(1);
    }
}

TEST_CASE_FIXTURE(HomeSeason, "a ranking row tapped again while it asks for the profile opens one view") {
    const Handle<Node> row = RankingRow(game, FirstRival());
    // A tap asks for the base, then for the profile, and opens the view when both are there.
    // Counting the two requests apart lets the case tap again exactly in between.
    const ServedRequests bases(PlaneTcp::HomelandQueryPlayer);
    const ServedRequests profiles(PlaneTcp::QueryPlayerInformation);
    const Handle<Button> cell = row->FindDescendant("SrcType")->GetComponent<Button>();
    cell->OnClick();
    // The base has come, and the profile it waits for has not.
    REQUIRE(game.RunUntil([&] { return profiles.Count() == 1; }, 10));
    // This tap falls while the first is still waiting, and must start nothing: the base count
    // below stays at 1.
    cell->OnClick();
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_HomeDefense"); }, 20));
    // Time for a second view to turn up, had the second tap led to one.
    game.RunSeconds(3);
    CHECK(bases.Count() == 1);
    CHECK(Journey::FindAll("UI_HomeDefense").size() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_HomeDefense");
    game.RunSeconds(1);
    {
        // A profile that comes back empty calls nothing back, and must not keep the row from asking again.
        const backend::HandlerOverride empty(PlaneTcp::QueryPlayerInformation, [](backend::Call&) {
            return std::make_unique<PlaneTcp::RespQueryPlayerInformation>();
        });
        cell->OnClick();
        // The second base request shows that the row took the new tap; the empty profile then
        // leaves it without a view.
        REQUIRE(game.RunUntil([&] { return bases.Count() == 2; }, 10));
        game.RunSeconds(2);
        CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_HomeDefense"));
    }
    cell->OnClick();
    CHECK(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_HomeDefense"); }, 20));
    // Three taps asked for the base: the first, the one answered with an empty profile, and this
    // last. The one made while the row was waiting is not among them.
    CHECK(bases.Count() == 3);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_HomeDefense");
    row->Destroy();
    game.RunSeconds(1);
}

TEST_CASE_FIXTURE(HomeSeason,
                  "the pass's tip advertises the featured special rewards not claimed, and hides with the last") {
    PassScore(200);
    Open("UI_HomeBattlePass");
    const auto pass = UI_Manager::Find<UI_HomeBattlePass>();
    REQUIRE(pass);
    // The season features the special rewards of levels 2, 6, 8 and 10.
    CHECK(pass->ShowList() == std::vector<int>{1, 5, 7, 9});
    CHECK(pass->TipShown());
    Pass().mHL_BP_SpecialGettedRewards_ = {1, 5};
    // The claimed set was changed behind the window's back, so the window must be told to work out
    // its list again.
    UI_Manager::Refresh("HL_BP_RefreshClaimAllState", "");
    CHECK(pass->ShowList() == std::vector<int>{7, 9});
    Pass().mHL_BP_SpecialGettedRewards_ = {1, 5, 7, 9};
    UI_Manager::Refresh("HL_BP_RefreshClaimAllState", "");
    CHECK(pass->ShowList().empty());
    CHECK_FALSE(pass->TipShown());
}

TEST_CASE_FIXTURE(HomeSeason,
                  "a pass paid while the link drops the payment shows bought as soon as a relaunch delivers it") {
    FaultyLink link;
    // The store took the money, and the server never hears of it; the game is launched again before the payment's
    // time-out, which would send it again.
    BuyDroppingRequest(link, 0, 5);
    // The unsent order stays in the game's list of pending orders, which is what the next launch
    // works from.
    REQUIRE(Manager<PendingOrders>().mOrderInfos->size() == 1);
    CHECK(PassCounter("bought") == 0);
    CHECK(game.IsOpen("UI_Home_BuyToken"));

    // The next launch sends the kept order, and the server books the pass; the timed refresh is minutes away.
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
    // The list empties once the order has been dealt with, so the server's counter is read after
    // this wait.
    REQUIRE(game.RunUntil([] { return Manager<PendingOrders>().mOrderInfos->empty(); }, 30));
    CHECK(PassCounter("bought") == 1);
    // The game must learn of the pass by itself, soon after the order, and before any pass window
    // is opened.
    CHECK(game.RunUntil([] { return Pass().mHL_IsPaySpecial_; }, 5));
    Open("UI_HomeBattlePass");
    CHECK(Shown("UI_HomeBattlePass", "Text_TMP_Holder"));
    CHECK_FALSE(Shown("UI_HomeBattlePass", "Btn_BuyToken"));
    CHECK(Manager<HomelandRecord>().mHomeLandBattlePassEndTime ==
          static_cast<int64_t>(Running<TimedOffers>().mHLBattlePassConfig_->endtime() / 1000));
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(HomeSeason,
                  "a pass whose answer the link drops stays on sale, and a tap then asks again, paying nothing") {
    FaultyLink link;
    // The payment goes through, and the pass's request after it is lost.
    BuyDroppingRequest(link, 1);
    // The two sides now disagree: the server has booked the pass and the order is settled, but the
    // game never got the answer and still counts the pass as unpaid.
    CHECK(PassCounter("bought") == 1);
    CHECK(Manager<PendingOrders>().mOrderInfos->empty());
    CHECK_FALSE(Pass().mHL_IsPaySpecial_);
    REQUIRE(game.IsOpen("UI_Home_BuyToken"));

    // The player taps again: the pass is asked for, and the store sells nothing more.
    game.Tap("UI_Home_BuyToken/Btn_Token");
    // The window closes by itself when the pass arrives, so its closing is the sign that the
    // request was answered.
    CHECK(game.RunUntil([&] { return !game.IsOpen("UI_Home_BuyToken"); }, 10));
    CHECK_FALSE(game.IsOpen("UI_PretendStore"));
    CHECK(Pass().mHL_IsPaySpecial_);
    CHECK(Shown("UI_HomeBattlePass", "Text_TMP_Holder"));
    // Still 1 after the second tap: asking again did not book the pass a second time.
    CHECK(PassCounter("bought") == 1);
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(HomeSeason,
                  "a pass whose payment the link drops goes again by itself once it has timed out, and is paid once") {
    FaultyLink link;
    // The payment is dropped as in the relaunch case, but here the full 25 seconds pass, so the
    // time-out comes while the game is still running.
    BuyDroppingRequest(link, 0);

    // The store sells nothing more: the order that it sold goes to the server again, and the window closes on it.
    CHECK(game.RunUntil([&] { return !game.IsOpen("UI_Home_BuyToken"); }, 10));
    CHECK_FALSE(game.IsOpen("UI_PretendStore"));
    CHECK(Manager<PendingOrders>().mOrderInfos->empty());
    CHECK(Pass().mHL_IsPaySpecial_);
    CHECK(Shown("UI_HomeBattlePass", "Text_TMP_Holder"));
    // The same order went out twice, the first time into the dropped link, and the server booked
    // it once.
    CHECK(PassCounter("bought") == 1);
    harmed_trips::ForgiveLinkErrors();
}
