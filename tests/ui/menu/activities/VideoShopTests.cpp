/*
 * Drives the free rewards page against a scripted server, with the shop's rows and refresh time
 * planted in its manager before the page spawns. A test sets `answer` to reply at once or to hold
 * the request, starts a watch or a refresh through a button or an ad event, and runs the game
 * until the shop or the held list shows the effect. Two tests destroy the page between request and
 * reply, so the result has to reach the shop without the page's help.
 */
#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "game/modes/events/VideoShop.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/activities/FreeRewards_ExSAComponent.h"
#include "ui/menu/tasks/TaskServer.h"

namespace {

// The constructor plants the list before it opens the page, and OpenPage expects one cell for each
// of the four rows. The second number of a row is its count of watches: row 1 starts at 2 and so
// reads "Watched 2/3".
struct VideoShopPage : TaskServer {
    VideoShopPage() {
        VideoShop& shop = Manager<VideoShop>();
        shop.mVideoADShopList_ = {{0, 0}, {1, 2}, {2, 0}, {3, 0}};
        shop.mLastRefreshVideoADShopTimeStamp_ = 1;
        OpenPage();
    }
    // May be called again once an earlier page is destroyed; it then points `page` at the new one.
    void OpenPage() {
        const Handle<Node> holder =
            game.Spawn(R"xml(<Node name="Holder"><Canvas/><Include path="Menu/Activities/FreeRewards_Ex"/></Node>)xml");
        page = holder->GetComponentInChildren<FreeRewards_ExSAComponent>();
        game.RunSeconds(0.5);
        REQUIRE(page);
        REQUIRE(page->Cells().size() == 4);
    }
    // Looks for the slot that a cell reports rather than its place in the list. An empty handle
    // comes back when no cell has that slot.
    Handle<FreeRewards1SAComponent> Cell(int slot) const {
        for (const auto& cell : page->Cells())
            if (cell && cell->Slot() == slot) return cell;
        return {};
    }
    // Folds each request for one handler into a number, in the order sent: index * 10, plus 1 if a
    // ticket paid. Slot 1 by ticket gives 11, slot 0 by video gives 0. Comparing the whole list
    // also catches a request sent twice.
    std::vector<int> Asked(uint32_t handler) const {
        std::vector<int> rows;
        for (const auto& sent : server->requests) {
            if (sent.header.handler() != handler) continue;
            PlaneTcp::ReqVideoShop asked;
            asked.ParseFromString(sent.payload);
            rows.push_back(asked.index() * 10 + (asked.isusevideoticket() ? 1 : 0));
        }
        return rows;
    }

    Handle<FreeRewards_ExSAComponent> page;
};

}  // namespace

TEST_CASE_FIXTURE(VideoShopPage, "a ticket pays one watch at once; an offer used up shows its end") {
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "FreeRewards_Ex.png");
    const std::vector<std::string> faults = WindowFaults(page->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    CHECK(Cell(1)->Text_TimesWatched->GetText() == "Watched 2/3");

    NewPlayer::Give(ItemType::eMovieTicket, 1);
    // The ticket came after the page had opened, so the cells must be told to look at the bag
    // again.
    UI_Manager::Refresh("VideoADShopRefresh");
    CHECK(Cell(1)->Icon_VideoTicketNew->IsActive());
    // Made after the refresh above, so that what it catches comes from the watch itself.
    const RefreshWatch refresh("VideoADShopRefresh");
    answer = [this](const auto& sent) {
        PlaneTcp::RespVideoShop granted;
        granted.mutable_increase()->set_diamond(20);
        server->Reply(sent, granted);
    };
    const int gems = Running<Wallet>().DiamondCount();
    Cell(1)->Btn_FreeRewardsVideoBuy->OnClick();
    // Row 1 began at 2 of 3 watches, so this one uses it up, and the end mark takes the place of
    // the buy button below.
    REQUIRE(game.RunUntil([&] { return Manager<VideoShop>().GetVideoADShopRunningDataCurrentValue(1) == 3; }));
    CHECK(Asked(PlaneTcp::VideoShop) == std::vector{11});
    CHECK_FALSE(refresh.Texts().empty());
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 20);
    CHECK(Cell(1)->Btn_Video_End->IsActive());
    CHECK_FALSE(Cell(1)->Btn_FreeRewardsVideoBuy->GetNode().IsActive());
}

TEST_CASE_FIXTURE(VideoShopPage, "a video pays once it has played to its end, though it was shown first") {
    // The reply carries no reward: here only the count matters.
    answer = [this](const auto& sent) { server->Reply(sent, PlaneTcp::RespVideoShop()); };
    const auto cell = Cell(0);
    // The pretend video is shown, then finishes: being shown must not end the watch.
    cell->OnAdEvent(KeloSdk::AdEventType::RewardAdShown);
    cell->OnAdEvent(KeloSdk::AdEventType::RewardAdShowFinished);
    REQUIRE(game.RunUntil([&] { return Manager<VideoShop>().GetVideoADShopRunningDataCurrentValue(0) == 1; }));
    // Had the shown event asked as well, this would be two entries, {0, 0}.
    CHECK(Asked(PlaneTcp::VideoShop) == std::vector{0});
    CHECK(cell->Text_TimesWatched->GetText() == "Watched 1/2");
}

TEST_CASE_FIXTURE(VideoShopPage, "a watch that the server answers after the page has gone still counts and pays") {
    NewPlayer::Give(ItemType::eMovieTicket, 1);
    UI_Manager::Refresh("VideoADShopRefresh");
    std::vector<ScriptedServer::Request> held;
    // Keeps a copy and sends nothing back, so the test chooses when the server answers.
    answer = [&held](const auto& sent) { held.push_back(sent); };
    const auto cell = Cell(1);
    cell->Btn_FreeRewardsVideoBuy->OnClick();
    REQUIRE(game.RunUntil([&] { return held.size() == 1; }));
    page->GetNode().Destroy();
    game.Step(2);
    // The cell's handle must have emptied before the reply goes out, or the test would not cover a
    // page that is gone.
    REQUIRE_FALSE(cell);

    const int gems = Running<Wallet>().DiamondCount();
    PlaneTcp::RespVideoShop granted;
    granted.mutable_increase()->set_diamond(20);
    server->Reply(held.front(), granted);
    game.RunSeconds(1);
    CHECK(Manager<VideoShop>().GetVideoADShopRunningDataCurrentValue(1) == 3);
    CHECK(Running<Wallet>().DiamondCount() == gems + 20);
}

TEST_CASE_FIXTURE(VideoShopPage, "a new list that the server draws after the page has gone is still the one kept") {
    for (const bool byTicket : {false, true}) {
        CAPTURE(byTicket);
        VideoShop& shop = Manager<VideoShop>();
        // The first round uses the page that the fixture opened. That round destroys it, so the
        // second plants the old list and time again and opens another.
        if (!page) {
            shop.mVideoADShopList_ = {{0, 0}, {1, 2}, {2, 0}, {3, 0}};
            shop.mLastRefreshVideoADShopTimeStamp_ = 1;
            OpenPage();
        }
        std::vector<ScriptedServer::Request> held;
        answer = [&held](const auto& sent) {
            if (sent.header.handler() == PlaneTcp::VideoShopRefresh) held.push_back(sent);
        };
        if (byTicket) {
            NewPlayer::Give(ItemType::eMovieTicket, 1);
            // The refresh button shows only on the server's time.
            Manager<Calendar>().mSyncTime_ = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
            // Called by hand once the ticket and the synced time are both in place, so the
            // button's state takes account of them.
            page->RefreshButtonShow();
            REQUIRE(page->Icon_VideoTicketNew_Refresh->IsActive());
            page->Btn_FreeRewards_Refresh->OnClick();
        } else {
            // Without a ticket a finished video pays for the refresh; the event goes to the page
            // itself, not to a cell.
            page->OnAdEvent(KeloSdk::AdEventType::RewardAdShowFinished);
        }
        REQUIRE(game.RunUntil([&] { return held.size() == 1; }));
        page->GetNode().Destroy();
        game.Step(2);
        REQUIRE_FALSE(page);

        PlaneTcp::RespVideoShopRefresh drawn;
        // The reply is a flat list of pairs, row and then watches: 3, 0, 2, 0, 1, 0, 0, 0 becomes
        // four slots. The order is the reverse of the planted one, so a list left unchanged would
        // fail.
        for (const int row : {3, 2, 1, 0}) {
            drawn.add_videoadshopdata(row);
            drawn.add_videoadshopdata(0);
        }
        server->Reply(held.front(), drawn);
        game.RunSeconds(1);
        const std::vector<VideoShop::Slot> expected{{3, 0}, {2, 0}, {1, 0}, {0, 0}};
        CHECK(shop.mVideoADShopList_ == expected);
        // The planted time was 1, so a larger one shows that the refresh was recorded too.
        CHECK(shop.mLastRefreshVideoADShopTimeStamp_ > 1);
    }
}
