/*
 * Runs the gem carnival against a scripted server and checks the rebate window's rows, its claim
 * and its opening scroll position. RunCarnival places a record with the gems spent and the tiers
 * claimed into TimedOffers, and has to come before OpenRebate, so that the window has an event to
 * list. The tests then let game time run and read the rows that the window built. The claim goes
 * the whole way, from the tap through the request and the reply to the reward window and the row's
 * new state.
 */
#include <doctest/doctest.h>

#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/session/Calendar.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/vip/UI_Consumer_Rebate.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr int64_t kHourMillis = 3'600'000;
constexpr int64_t kDayMillis = 24 * kHourMillis;

// The carnival as the server's calendar runs it, for two days, met in its first hour.
void RunCarnival(uint32_t spent, uint32_t claimed) {
    auto carnival = std::make_shared<GemCarnival>();
    // The start lies one hour back and the end two days after the start, so 47 hours remain when
    // the window opens.
    const int64_t start = Calendar::GetTimeStamp(true) - kHourMillis;
    carnival->set_starttime(static_cast<uint64_t>(start));
    carnival->set_endtime(static_cast<uint64_t>(start + 2 * kDayMillis));
    carnival->set_comsumedgem(spent);
    // A bit mask with the lowest bit for the first tier: 0b11 marks tiers 0 and 1 as claimed.
    carnival->set_gotbit(claimed);
    Running<TimedOffers>().mGemCarnivalData = carnival;
}

Handle<UI_Consumer_Rebate> OpenRebate() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Consumer_Rebate>(UI_Consumer_Rebate::NAME);
}

// As the hub's event cell opens it, with the first tier claimed and the second reached.
const AddToGallery kRebate{"UI_Consumer_Rebate", {.open = [](Journey&) {
                               RunCarnival(400, 0b1);
                               const auto window = OpenRebate();
                               return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                           }}};

}  // namespace

TEST_CASE_FIXTURE(TaskServer,
                  "the carnival lists its tiers, marks each by the gems spent, and claims one from the "
                  "server") {
    RunCarnival(700, 0b11);
    const auto window = OpenRebate();
    REQUIRE(window);
    game.RunSeconds(1);
    REQUIRE(window->mRows.size() >= 4);
    // With 700 gems spent and tiers 0 and 1 claimed, tier 2 is reached and open, while tier 3 asks
    // for 1,000. The rows therefore cover the three states: claimed, claimable and not yet
    // reached.
    CHECK(window->FirstClaimable() == 2);
    CHECK(window->mScrollList->Content().AnchoredPosition().y == doctest::Approx(0.f));
    CHECK(window->mRows[0]->Text_Getted->IsActiveSelf());
    CHECK(window->mRows[2]->Btn_Claim->GetNode().IsActiveSelf());
    CHECK(window->mRows[3]->Btn_No_Claim->IsActiveSelf());
    CHECK(window->mRows[3]->Text_Iimit->GetText() == "700/1,000");
    // A tier passed reads as full.
    CHECK(window->mRows[1]->Text_Iimit->GetText() == Format("{0}/{0}", window->mRows[1]->GemCount));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Consumer_Rebate_rows.png");
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));

    // A value that no expected index has, so the later check for 2 also proves that the request
    // arrived and was parsed.
    uint32_t asked = 99;
    answer = [&](const ScriptedServer::Request& sent) {
        // Other requests of the client come through here too and are left without a reply from
        // this handler.
        if (sent.header.handler() != PlaneTcp::GemCarnivalExchange) return;
        PlaneTcp::ReqGemCarnivalExchange request;
        request.ParseFromString(sent.payload);
        asked = request.exchangeindex();
        PlaneTcp::RespGemCarnivalExchange reply;
        reply.mutable_reward()->set_gold(100);
        reply.set_consumedgem(700);
        // The mask comes back with bit 2 added to the 0b11 set at the start, which is what turns
        // row 2 from claimable to claimed.
        reply.set_gotbit(0b111);
        server->Reply(sent, reply);
    };
    window->mRows[2]->Btn_Claim->OnClick();
    // The reward window follows the reply, so the wait is for it rather than for a fixed time; the
    // row is checked after that.
    REQUIRE(game.RunUntil([&] { return UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"); }));
    CHECK(asked == 2);
    CHECK(window->mRows[2]->Text_Getted->IsActiveSelf());
    CHECK_FALSE(window->mRows[2]->Btn_Claim->GetNode().IsActiveSelf());
}

TEST_CASE_FIXTURE(TaskServer, "each reward of a tier shows its count on its tile, as every reward tile does") {
    RunCarnival(400, 0b1);
    const auto window = OpenRebate();
    REQUIRE(window);
    game.RunSeconds(1);
    REQUIRE_FALSE(window->mRows.empty());
    int tiles = 0;
    for (const auto& row : window->mRows) {
        // The tiles of a row are the siblings of CarnivalItem under one parent; inactive ones are
        // not on show and are passed over.
        for (const Handle<Node>& tile : row->CarnivalItem->Parent()->Children()) {
            if (!tile->IsActive()) continue;
            const auto cell = tile->GetComponent<CarnivalItemSAComponent>();
            REQUIRE(cell);
            const Rect frame = cell->BgNormal->GetComponent<UiRect>()->ScreenRect();
            const Rect count = cell->Text_Count->GetComponent<UiRect>()->ScreenRect();
            CAPTURE(cell->Text_Count->GetText());
            // One unit is taken off the far corner, so a count that ends flush with the frame's
            // edge still passes as inside it.
            CHECK((frame.Contains(count.Min()) && frame.Contains(count.Max() - Vec2(1.f))));
            ++tiles;
        }
    }
    // At least one tile per row on average, so the loop cannot pass by having found nothing to
    // measure.
    CHECK(tiles >= static_cast<int>(window->mRows.size()));
}

TEST_CASE_FIXTURE(TaskServer, "the list opens on the row before the first claimable one further down") {
    // Five bits claim tiers 0 to 4, and the large sum reaches the next one, which makes index 5
    // the first claimable.
    RunCarnival(100'000, 0b11111);
    const auto window = OpenRebate();
    game.RunSeconds(1);
    REQUIRE(window->mRows.size() >= 6);
    CHECK(window->FirstClaimable() == 5);
    // The row before it at the top, as far as the list reaches.
    const float reach = window->mScrollList->Content().Size().y - window->mScrollList->Viewport().Size().y;
    // Rows are 215 apart, so row 4 stands at the top at 5 * 215 - 215 = 860, unless the content
    // ends sooner; then the list stops at its reach.
    CHECK(window->mScrollList->Content().AnchoredPosition().y == doctest::Approx(std::min(5 * 215.f - 215.f, reach)));
    CHECK(window->mScrollList->Content().AnchoredPosition().y > 0.f);
}
