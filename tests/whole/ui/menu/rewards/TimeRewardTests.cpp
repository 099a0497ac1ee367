/*
 * Checks how the idle-reward window turns the time since the last claim into gold and materials,
 * and how a claim is sent, paid and booked. Tests on the rig move the last-claim time back and
 * open the window directly; a scripted server can record their claims and send a chosen reply. The
 * last test runs in the hangar fixture instead, where the game is compared with a server ledger
 * after the window has gone.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "backend/handlers/ItemRows.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/session/Calendar.h"
#include "game/session/TimedLogin.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/IdleGold.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/rewards/UI_TimeReward.h"
#include "ui/menu/tasks/TaskServer.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr int kMaterialKeys[] = {0, 1, 2, 3, 19};

int64_t NowSeconds() {
    return Calendar::GetTimeStamp(false);
}

int Materials(const UI_TimeReward& window) {
    int sum = 0;
    for (const int key : kMaterialKeys) sum += window.CountOf(key);
    return sum;
}

Handle<UI_TimeReward> OpenTimeReward() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_TimeReward>(UI_TimeReward::NAME);
}

// As the play page's idle-reward button opens it, three and a half hours after the last claim.
const AddToGallery kTimeReward{"UI_TimeReward", {.open = [](Journey&) {
                                   Manager<TimedLogin>().mOfflineRewardSeconds_ =
                                       NowSeconds() - int64_t{3} * 3600 - 1800;
                                   const auto window = OpenTimeReward();
                                   return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                               }}};

struct TimeRewardRig : TaskServer {
    TimeRewardRig() {
        if (!CurrentArchive()) Manager<PlayerArchive>().LoadOrCreateArchieve("idle-player");
        REQUIRE(CurrentArchive());
        // Left in place, a record from an earlier test could supply the materials and hide what
        // the window draws by itself.
        CurrentArchive()->_mTimeCollectData_.clear();
    }
    // Moves the last claim back instead of the clock forward, and does so before the window is
    // made, since its first counts come from that time. The returned handle turns empty once the
    // window is gone.
    Handle<UI_TimeReward> OpenAfter(int64_t seconds) {
        Manager<TimedLogin>().mOfflineRewardSeconds_ = NowSeconds() - seconds;
        const auto window = OpenTimeReward();
        REQUIRE(window);
        game.RunSeconds(0.1);
        return window;
    }
    /// The idle-time claims that the game sent, and the reply that each gets.
    std::vector<PlaneTcp::ReqGetOfflineTimeRewards> claims;
    // Installs the reply for idle-time claims; both values are captured by copy, so they outlive
    // this call. A watched video gets an empty reply, and other requests get none here. The last
    // time goes out in milliseconds, while the game keeps seconds.
    void AnswerClaims(uint32_t replyGold, uint64_t lastMillis) {
        answer = [this, replyGold, lastMillis](const ScriptedServer::Request& sent) {
            if (sent.header.handler() == PlaneTcp::WatchAdVideo) server->Reply(sent, PlaneTcp::RespWatchAdVideo());
            if (sent.header.handler() != PlaneTcp::GetOfflineTimeRewards) return;
            PlaneTcp::ReqGetOfflineTimeRewards asked;
            asked.ParseFromString(sent.payload);
            claims.push_back(asked);
            PlaneTcp::RespGetOfflineTimeRewards reply;
            reply.set_lastgettimestamp(lastMillis);
            reply.mutable_rewards()->set_gold(replyGold);
            server->Reply(sent, reply);
        };
    }
};

}  // namespace

TEST_CASE_FIXTURE(TimeRewardRig, "the gold counts the whole minutes away and a material comes on each full hour") {
    const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    REQUIRE(rate > 0.f);
    const auto window = OpenAfter(int64_t{59} * 60);
    // The product is rounded up once, not minute by minute: at a rate of 1.5 the 59 minutes give
    // 88.5 and so 89, where rounding each minute would give 118.
    CHECK(window->CountOf(UI_TimeReward::kGoldKey) == static_cast<int>(std::ceil(rate * 59.f)));
    CHECK(Materials(*window) == 0);
    CHECK(window->mUpdateTag);
    CHECK(window->Chest->IsActive());
    CHECK(window->Btn_Claim->IsInteractable());

    // The tick that lands on the full hour draws the material.
    game.RunSeconds(61);
    // Opened at 59 minutes, the window is now 61 seconds older: past the hour but short of 61
    // minutes, so exactly 60 minutes count.
    CHECK(window->CountOf(UI_TimeReward::kGoldKey) == static_cast<int>(std::ceil(rate * 60.f)));
    CHECK(Materials(*window) == 1);
    CHECK(EveryTileFramed(*window->GetNode().FindDescendant("TimeReward_List")));
    const auto stored = nlohmann::json::parse(CurrentArchive()->_mTimeCollectData_);
    REQUIRE(stored["Content"].size() == 6);
    CHECK(stored["Content"][0]["ItemTypeInt"] == 4);
    CHECK(stored["Content"][5]["ItemTypeInt"] == 19);
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_TimeReward_hour.png");
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}

// Twenty hours count as eight: the text stops at 08:00:00 and eight full hours bring eight
// materials, not twenty. With the update tag off, running on leaves the gold as it was.
TEST_CASE_FIXTURE(TimeRewardRig, "past the cap the window shows the cap, counts its amounts once and never ticks") {
    const auto window = OpenAfter(int64_t{20} * 3600);
    CHECK(window->Text_TMP_Playtime->GetText().find("08:00:00") != std::string::npos);
    CHECK_FALSE(window->mUpdateTag);
    CHECK(Materials(*window) == 8);
    const int gold = window->CountOf(UI_TimeReward::kGoldKey);
    game.RunSeconds(3);
    CHECK(window->CountOf(UI_TimeReward::kGoldKey) == gold);
}

TEST_CASE_FIXTURE(TimeRewardRig, "a stored record is read entry by entry, and its materials follow the hours away") {
    // The entries differ in form: a count given as text, a type outside the material list, a plain
    // count and an entry without one. Two hours away match the plain 2, so type 1 keeps its 2 and
    // the sum is 2, which means that the text 5 has added nothing.
    const std::string record =
        R"({"Content":[{"ItemTypeInt":0,"ItemCount":"5"},{"ItemTypeInt":7,"ItemCount":3},{"ItemTypeInt":1,"ItemCount":2},)"
        R"({"ItemTypeInt":2}]})";
    // An armour of -1 skips the check on type 1, whose count is open once materials are drawn
    // anew. The 30 seconds put each case just past its full hour: 3 * 3600 + 30 gives three
    // materials.
    struct Case {
        const char* name;
        int64_t away;
        int armour;
        int materials;
    };
    // Two hours keep the two stored armour materials; one hour redraws them; three top them up.
    for (const Case& c :
         {Case{"equal", 2 * 3600 + 30, 2, 2}, Case{"more", 3600 + 30, -1, 1}, Case{"fewer", 3 * 3600 + 30, -1, 3}}) {
        CAPTURE(c.name);
        CurrentArchive()->_mTimeCollectData_ = record;
        const auto window = OpenAfter(c.away);
        CHECK(Materials(*window) == c.materials);
        if (c.armour >= 0) CHECK(window->CountOf(1) == c.armour);
        // The sum is at most 3 in these cases, so a stored 5 taken over for type 0 would break
        // this bound.
        CHECK(window->CountOf(0) <= c.materials);
        window->Close(true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE_FIXTURE(TimeRewardRig, "a claim sends its mode and counts, grants its own list, and starts from the reply") {
    // Five seconds ahead of the device's clock, so the later check can tell a start taken from the
    // reply from one the device set itself.
    const uint64_t replied = static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + 5000;
    // The reply names 1 gold, unlike the window's own amount, so the wallet shows which of the two
    // lists was paid.
    AnswerClaims(1, replied);
    const int64_t goldBefore = Running<Wallet>().mGold;

    // A video doubles every count and says so.
    auto window = OpenAfter(2 * 3600 + 90);
    const int gold = window->CountOf(UI_TimeReward::kGoldKey);
    window->OnAdEventCallBack(KeloSdk::AdEventType::RewardAdShown, 0, {}, 0);
    window->OnAdEventCallBack(KeloSdk::AdEventType::RewardAdShowFinished, 0, {}, 0);
    REQUIRE(game.RunUntil([&] { return !claims.empty(); }));
    CHECK(claims.back().getrewardmode() == 2);
    CHECK(claims.back().rewards().gold() == static_cast<uint32_t>(gold * 2));
    uint32_t materials = 0;
    for (const auto& goods : claims.back().rewards().goods()) materials += goods.count();
    // Two full hours bring two materials, and the doubled claim sends four.
    CHECK(materials == 4);
    game.RunSeconds(3);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(std::string(UI_TimeReward::NAME)));
    // The server answered with another list: the window's own is granted, and the count starts from the reply.
    CHECK(Running<Wallet>().mGold == goldBefore + int64_t{gold} * 2);
    CHECK(Manager<TimedLogin>().mOfflineRewardSeconds_ == static_cast<int64_t>(replied / 1000));

    // The plain claim sends the counts as they are.
    window = OpenAfter(3600 + 90);
    const int plain = window->CountOf(UI_TimeReward::kGoldKey);
    window->Btn_Claim->OnClick();
    REQUIRE(game.RunUntil([&] { return claims.size() == 2; }));
    CHECK(claims.back().getrewardmode() == 0);
    CHECK(claims.back().rewards().gold() == static_cast<uint32_t>(plain));
}

TEST_CASE_FIXTURE(InHangar,
                  "a doubled claim whose video or ticket the server answers after the window has gone still pays") {
    for (const bool byTicket : {false, true}) {
        CAPTURE(byTicket);
        Manager<TimedLogin>().mOfflineRewardSeconds_ = NowSeconds() - 2 * 3600 - 90;
        // The server, too, counts the road's claim as the first, so that the first road's leaves it enough time.
        OnServer([](backend::Ledger& ledger) { ledger.SetCounter("offline.lastClaimMillis", 0); });
        const auto window = Open<UI_TimeReward>(UI_TimeReward::NAME);
        game.RunSeconds(0.2);
        const int64_t before = Running<Wallet>().mGold;
        const int gold = window->CountOf(UI_TimeReward::kGoldKey);
        REQUIRE(gold > 0);
        if (byTicket) {
            Running<Storage>().AddItemToStorage(ItemType::eMovieTicket, 1, false);
            // The ticket is put on both sides; given to the device alone, it would show up as a
            // difference between the game and the server's ledger.
            OnServer([](backend::Ledger& ledger) {
                ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket), 1);
            });
            window->Btn_Video->OnClick();
        } else {
            window->OnAdEventCallBack(KeloSdk::AdEventType::RewardAdShowFinished, 0, {}, 0);
        }
        // Removed before the game runs another step, so the answer finds no window and the payment
        // cannot depend on one.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_TimeReward::NAME, true);
        game.Step();
        REQUIRE_FALSE(window);
        game.RunSeconds(3);
        CHECK(Running<Wallet>().mGold == before + int64_t{gold} * 2);
        CHECK(Running<Storage>().GetMovieTicketCount() == 0);
        CheckNoDifferences(LedgerDifferences());
    }
}
