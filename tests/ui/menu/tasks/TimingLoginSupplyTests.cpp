/*
 * Drives one timed-login supply row through its states and its claim. The Supplies fixture places
 * the row in a canvas and builds offers around the current time; a test stores the last claim's
 * time, calls Init on the row and reads back which button or mark is active. The claim test also
 * answers the row's request from the scripted server, first with a refusal and then with a grant.
 * The last test measures where the counts are drawn inside their tiles.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <optional>

#include "engine/ui/canvas/UiRect.h"
#include "game/session/Calendar.h"
#include "game/session/TimedLogin.h"
#include "game/state/Wallet.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/tasks/TimingLogin_SupplySAComponent.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// One hour in milliseconds, the unit of the supplies' times.
constexpr int64_t kHour = 3'600'000;

struct Supplies : TaskServer {
    // Place returns the cell before it has started, so one frame is run before a test may use it.
    Handle<TimingLogin_SupplySAComponent> Row() {
        const auto row = Place<TimingLogin_SupplySAComponent>("TimingLogin_Supply");
        game.Step();
        return row;
    }
    // Times come in signed, so that callers can subtract from now, and are cast for the message. A
    // negative one would wrap to a huge value. No goods are set; a test adds its own.
    static KAC Supply(int64_t start, int64_t end, int gold, int gems) {
        KAC supply;
        supply.set_starttime(static_cast<uint64_t>(start));
        supply.set_endtime(static_cast<uint64_t>(end));
        supply.set_gold(gold);
        supply.set_diamond(gems);
        return supply;
    }
    // Only active children count, so a tile that is kept but hidden is not taken for a reward on
    // show.
    static int Cells(const Handle<TimingLogin_SupplySAComponent>& row) {
        int count = 0;
        for (const auto& child : row->GetNode().FindDescendant("Rewards")->Children())
            if (child->IsActive()) ++count;
        return count;
    }
    static uint64_t Last(TimedLogin::TimingloginType type) {
        return Manager<TimedLogin>().GetLastTimingLoginTimestamp(type);
    }
    // Read once when the fixture is built, after its base, so that the offers made from it in a
    // test share one moment.
    int64_t now = Calendar::GetTimeStamp(true);
};

}  // namespace

TEST_CASE_FIXTURE(Supplies, "a supply's hours hold both ends, and a claim at its start marks it collected") {
    using enum TimedLogin::TimingloginType;
    const auto row = Row();
    // Times from now, which stands still between frames.
    struct Case {
        // Offsets in milliseconds from the time read in the loop. An empty last stores 0, which
        // stands for no claim so far.
        int64_t start, end;
        std::optional<int64_t> last;
        // Exactly one of the three is true in each case.
        bool claim, unclaimed, claimed;
    };
    // The cases sit on the edges. A start 1 ms ahead is not open yet, and in the fifth the hours
    // are already over, but the claim made at their start still shows as collected.
    const std::vector<Case> cases{
        {-kHour, kHour, {}, true, false, false},
        {-kHour, 0, {}, true, false, false},  // the end itself is inside
        {1, kHour, {}, false, true, false},
        {-kHour, kHour, -kHour, false, false, true},  // claimed at the start
        {-2 * kHour, -kHour, -kHour, false, false, true},
        {-kHour, kHour, -kHour - 1, true, false, false},  // claimed in the hours before
    };
    for (const Case& c : cases) {
        CAPTURE(c.start);
        CAPTURE(c.end);
        // No frame runs between this reading and Init, so even an offset of 0 or 1 ms is exact
        // when the row compares it.
        const int64_t at = Calendar::GetTimeStamp(true);
        Manager<TimedLogin>().SetLastTimingLoginTimestamp(eNight, c.last ? static_cast<uint64_t>(at + *c.last) : 0);
        const KAC supply = Supply(at + c.start, at + c.end, 100, 0);
        row->Init(&supply, eNight);
        CHECK(row->Btn_Claim->GetNode().IsActive() == c.claim);
        CHECK(row->Btn_Unclaimed->IsActive() == c.unclaimed);
        CHECK(row->Claimed->IsActive() == c.claimed);
    }
}

TEST_CASE_FIXTURE(Supplies, "a supply's rewards are drawn afresh on each showing, with no count for none") {
    using enum TimedLogin::TimingloginType;
    const auto row = Row();
    KAC supply = Supply(now - kHour, now + kHour, 500, 20);
    row->Init(&supply, eNoon);
    game.Step();
    CHECK(Cells(row) == 2);
    row->Init(&supply, eNoon);
    game.Step();
    // The second Init replaces the gold and gem tiles: adding to them would give 4.
    CHECK(Cells(row) == 2);
    auto* goods = supply.add_goods();
    goods->set_itemid(11 * 10000 + 7);
    // Goods with a count of 0 still get a tile, which brings the row to 3, whereas gold and gems
    // of 0 get none, as the empty supply below shows.
    goods->set_count(0);
    row->Init(&supply, eNoon);
    game.Step();
    CHECK(Cells(row) == 3);
    const KAC empty = Supply(now - kHour, now + kHour, 0, 0);
    row->Init(&empty, eNoon);
    game.Step();
    CHECK(Cells(row) == 0);
    // A supply with nothing in it can still be claimed while its hours run.
    CHECK(row->Btn_Claim->GetNode().IsActive());
    CHECK(row->Text_Time->GetText() == TimingLogin_SupplySAComponent::HoursText(now - kHour, now + kHour));
    // From 0 to 90 minutes. Only the shape is checked, two digits' room on each side of the colons
    // and a dash between the times, and not the digits themselves.
    const std::string hours = TimingLogin_SupplySAComponent::HoursText(0, uint64_t{90} * 60'000);
    CHECK(hours.size() == 11);
    CHECK(hours[2] == ':');
    CHECK(hours[5] == '-');
}

TEST_CASE_FIXTURE(Supplies,
                  "a supply claimed on the server shows what it granted and is collected until the next hours") {
    using enum TimedLogin::TimingloginType;
    const auto row = Row();
    const KAC supply = Supply(now - kHour, now + kHour, 0, 30);
    Manager<TimedLogin>().SetLastTimingLoginTimestamp(eNoon, 0);
    row->Init(&supply, eNoon);
    {
        // Lives for this block only, so the error is expected from the refused claim and not from
        // the granted one.
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        row->Btn_Claim->OnClick();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::GetTimedLoginReward) == 1; }));
        // The request has been counted by now; the extra second leaves time for the refusal to
        // arrive and be handled.
        game.RunSeconds(1);
        // A refusal must leave the stamp at 0 and the button active, so that the player can claim
        // again.
        CHECK(Last(eNoon) == 0);
        CHECK(row->Btn_Claim->GetNode().IsActive());
    }
    // Created after the refused claim, so the single refresh counted below belongs to the granted
    // one.
    const RefreshWatch refresh("RefreshTimingLogin");
    // The balance is compared by its difference, so the test does not depend on what a new player
    // starts with.
    const int gems = Running<Wallet>().DiamondCount();
    answer = [this](const auto& sent) {
        PlaneTcp::ReqGetTimedLoginReward asked;
        asked.ParseFromString(sent.payload);
        // A claim of the eNoon supply is sent as index 0.
        CHECK(asked.index() == 0);
        PlaneTcp::RespGetTimedLoginReward granted;
        granted.mutable_reward()->set_diamond(30);
        server->Reply(sent, granted);
    };
    row->Btn_Claim->OnClick();
    // The stamp leaves 0 only once the grant is handled, which makes it the signal to wait for.
    REQUIRE(game.RunUntil([&] { return Last(eNoon) != 0; }));
    CHECK(refresh.Texts().size() == 1);
    CHECK(UI_Manager::Find<UI_GotItem>());
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 30);
    // The list holds a single entry, so the refused claim tracked nothing.
    CHECK(Tracked("login_gems") == std::vector<std::string>{"value,30"});
    // Init with the same supply now picks the collected state from the new stamp.
    row->Init(&supply, eNoon);
    CHECK(row->Claimed->IsActive());
    CHECK_FALSE(row->Btn_Claim->GetNode().IsActive());
}

TEST_CASE_FIXTURE(Supplies, "a supply's counts stand inside their tiles' bevels, clear of the frame's edges") {
    using enum TimedLogin::TimingloginType;
    const auto row = Row();
    const KAC supply = Supply(now - kHour, now + kHour, 3000, 20);
    row->Init(&supply, eNoon);
    game.Step();
    int tiles = 0;
    for (const auto& tile : row->GetNode().FindDescendant("Rewards")->Children()) {
        // Hidden tiles are passed over, since they are not on show to be measured.
        if (!tile->IsActive()) continue;
        ++tiles;
        const Rect frame = tile->GetComponent<UiRect>()->ScreenRect();
        const std::optional<Rect> letters = LettersOnScreen(*tile->FindDescendant("Text_RewardNum"));
        REQUIRE(letters);
        // The frame's bevel takes about a tenth of the tile on each side.
        const float bevel = 0.1f * frame.width;
        INFO("tile from x " << frame.x << " to " << frame.Max().x << ", its count from " << letters->x << " to "
                            << letters->Max().x << " and down to y " << letters->y);
        // For a tile 100 wide and 100 high, the count must keep 10 from the left and right edges
        // and 7 from the nearer of the other two.
        CHECK(letters->x >= frame.x + bevel);
        CHECK(letters->Max().x <= frame.Max().x - bevel);
        CHECK(std::min(letters->y - frame.y, frame.Max().y - letters->Max().y) >= 0.07f * frame.height);
    }
    // Gold and gems make two tiles; without this check the loop could pass having measured none.
    CHECK(tiles == 2);
}
