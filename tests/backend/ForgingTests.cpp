#include <doctest/doctest.h>

#include "backend/ServerRig.h"
#include "backend/core/GameTables.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "engine/platform/Folders.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/hangar/Forging.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/ForgingKind.h"

using backend::Holding;

namespace {

/// Each request with an envelope token of its own, as the game sends each tap.
std::string NextToken() {
    static int sent = 0;
    return "forging" + std::to_string(++sent);
}

// The first drawing, cannons, for 300 gems; its second piece. Pieces are named table * 65536 + row.
constexpr int kCannons = 0;
constexpr int kWingmen = 3;

/// A player of the real back end with the forging running.
struct ForgingRig : ServerRig {
    ForgingRig() {
        LogIn();
        server->Server().StartEventNow("Forging");
    }

    ForgingTwoActivityData Login() {
        return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata().forgingtwodata();
    }
    int64_t Held(Holding kind, int64_t id = 0) {
        int64_t held = 0;
        Fund([&](backend::Ledger& ledger) { held = ledger.Balance(kind, id); });
        return held;
    }
    static PlaneTcp::ReqForgingTwoEnter Enter(int group, int piece) {
        PlaneTcp::ReqForgingTwoEnter request;
        request.mutable_reqbase()->set_token(NextToken());
        request.set_forgingtype(group);
        request.set_equipindex(piece);
        return request;
    }
    static PlaneTcp::ReqForgingTwoUpdate Tier(int task, int tier) {
        PlaneTcp::ReqForgingTwoUpdate request;
        request.mutable_reqbase()->set_token(NextToken());
        request.set_updatecost(task);
        request.set_targetstage(tier);
        return request;
    }
    static PlaneTcp::ReqForgingTwoProgress Milestone(int index) {
        PlaneTcp::ReqForgingTwoProgress request;
        request.mutable_reqbase()->set_token(NextToken());
        request.set_rewardindex(index);
        return request;
    }
    /// The drawing's first piece, as the device names it.
    int PieceOf(int group) {
        const std::vector<DataLinkList> pieces =
            backend::LoadGameTables(engine::BuiltInAssetFolder())->Links(tables::ForgingKind::kTable, group);
        REQUIRE_FALSE(pieces.empty());
        return pieces.front().table * 65536 + pieces.front().row;
    }
};

}  // namespace

TEST_CASE_FIXTURE(ForgingRig, "a drawing is bought once a run, for its price and one of its own pieces") {
    const ForgingTwoActivityData fresh = Login();
    CHECK(fresh.currentforginggroupindex() == -1);
    CHECK(fresh.progress() == 0);
    CHECK(fresh.loginday() == 1);
    // Nothing is forged before a drawing is bought.
    CHECK(Refusal<PlaneTcp::RespForgingTwoUpdate>(Tier(0, 0)) == 1007);

    Fund([](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 1000); });
    const int64_t gems = Held(Holding::eDiamond);
    CHECK(Refusal<PlaneTcp::RespForgingTwoEnter>(Enter(9, 0)) == 404);
    // A wingman is not among the cannons.
    CHECK(Refusal<PlaneTcp::RespForgingTwoEnter>(Enter(kCannons, 5 * 65536 + 3)) == 404);
    const auto entered = Get<PlaneTcp::RespForgingTwoEnter>(Enter(kCannons, PieceOf(kCannons)));
    CHECK(entered.diamondcount() == 300);
    CHECK(Held(Holding::eDiamond) == gems - 300);
    CHECK(entered.activitydata().currentforginggroupindex() == kCannons);
    CHECK(entered.activitydata().forgedindex() == 1u);
    // The drawing's 300 gems count towards the gems task.
    CHECK(entered.activitydata().diamondcost() == 300);
    CHECK(Refusal<PlaneTcp::RespForgingTwoEnter>(Enter(kWingmen, 5 * 65536 + 3)) == 1005);
    // The play page's and the hub's query repeat the drawing under way and its piece: the state, for nothing.
    const auto asked = Get<PlaneTcp::RespForgingTwoEnter>(Enter(kCannons, PieceOf(kCannons)));
    CHECK(asked.diamondcount() == 0);
    CHECK(Held(Holding::eDiamond) == gems - 300);
    CHECK(asked.activitydata().currentforginggroupindex() == kCannons);
    CHECK(asked.activitydata().currentforgingitem() == static_cast<uint32_t>(PieceOf(kCannons)));
    CHECK(Refusal<PlaneTcp::RespForgingTwoEnter>(Enter(kCannons, PieceOf(kCannons) + 1)) == 1005);

    const ForgingTwoActivityData again = Login();
    CHECK(again.currentforginggroupindex() == kCannons);
    CHECK(again.currentforgingitem() == static_cast<uint32_t>(PieceOf(kCannons)));
}

TEST_CASE_FIXTURE(ForgingRig,
                  "the tasks' tiers fill the bar once each, and the bar's chests pay the highest reached first") {
    Login();
    Fund([](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 1000); });
    Get<PlaneTcp::RespForgingTwoEnter>(Enter(kCannons, PieceOf(kCannons)));

    // One day logged in: the first login tier, once; the second asks for two days.
    CHECK(Get<PlaneTcp::RespForgingTwoUpdate>(Tier(0, 0)).progress() == 10);
    CHECK(Refusal<PlaneTcp::RespForgingTwoUpdate>(Tier(0, 0)) == 1005);
    CHECK(Refusal<PlaneTcp::RespForgingTwoUpdate>(Tier(0, 1)) == 1007);
    CHECK(Refusal<PlaneTcp::RespForgingTwoUpdate>(Tier(5, 0)) == 400);
    CHECK(Refusal<PlaneTcp::RespForgingTwoUpdate>(Tier(1, 9)) == 404);
    // 180 stamina spent on the server reach the three stamina tiers; the drawing's 300 gems the first two gem tiers.
    Fund([](backend::Ledger& ledger) {
        ledger.GrantStamina(200);
        ledger.SpendStamina(180);
    });
    for (int tier = 0; tier < 3; ++tier) Get<PlaneTcp::RespForgingTwoUpdate>(Tier(1, tier));
    Get<PlaneTcp::RespForgingTwoUpdate>(Tier(2, 0));
    const auto gems = Get<PlaneTcp::RespForgingTwoUpdate>(Tier(2, 1));
    CHECK(gems.progress() == 65);
    CHECK(gems.updatecost() == 300);
    CHECK(std::vector<int>(gems.statusarray().begin(), gems.statusarray().end()) == std::vector{0, 1});
    CHECK(Refusal<PlaneTcp::RespForgingTwoUpdate>(Tier(2, 2)) == 1007);

    // At 65 the 75 chest and the piece are out of reach; the 50 chest pays its 200 gems, then the 25 chest its keys.
    CHECK(Refusal<PlaneTcp::RespForgingTwoProgress>(Milestone(2)) == 1007);
    CHECK(Refusal<PlaneTcp::RespForgingTwoProgress>(Milestone(3)) == 1007);
    const int64_t before = Held(Holding::eDiamond);
    const auto fifty = Get<PlaneTcp::RespForgingTwoProgress>(Milestone(1));
    CHECK(fifty.increase().diamond() == 200);
    CHECK(Held(Holding::eDiamond) == before + 200);
    CHECK(Refusal<PlaneTcp::RespForgingTwoProgress>(Milestone(1)) == 1005);
    const auto quarter = Get<PlaneTcp::RespForgingTwoProgress>(Milestone(0));
    REQUIRE(quarter.increase().goods_size() == 1);
    CHECK(quarter.increase().goods(0).count() == 3u);
    const ForgingTwoActivityData record = Login();
    CHECK(record.progress() == 65);
    CHECK(std::vector<int>(record.progressreward().begin(), record.progressreward().end()) == std::vector{25, 50});
    CHECK(record.staminastatusarray_size() == 3);
}

TEST_CASE_FIXTURE(ForgingRig, "the full bar forges the chosen piece once, on the run's second day") {
    Login();
    Fund([](backend::Ledger& ledger) {
        ledger.Grant(Holding::eDiamond, 0, 2000);
        ledger.GrantStamina(200);
        ledger.SpendStamina(180);
    });
    const int piece = PieceOf(kCannons);
    Get<PlaneTcp::RespForgingTwoEnter>(Enter(kCannons, piece));
    Fund([](backend::Ledger& ledger) { ledger.Spend(Holding::eDiamond, 0, 500); });
    Get<PlaneTcp::RespForgingTwoUpdate>(Tier(0, 0));
    for (int tier = 0; tier < 3; ++tier) {
        Get<PlaneTcp::RespForgingTwoUpdate>(Tier(1, tier));
        Get<PlaneTcp::RespForgingTwoUpdate>(Tier(2, tier));
    }
    CHECK(Login().progress() == 90);
    CHECK(Refusal<PlaneTcp::RespForgingTwoProgress>(Milestone(3)) == 1007);

    // The next day's login is the second day of the run, and its tier fills the bar.
    game.Clock().Advance(std::chrono::hours(24));
    CHECK(Login().loginday() == 2);
    CHECK(Get<PlaneTcp::RespForgingTwoUpdate>(Tier(0, 1)).progress() == 100);
    const PlaneTcp::ReqForgingTwoProgress claim = Milestone(3);
    const auto forged = Get<PlaneTcp::RespForgingTwoProgress>(PlaneTcp::ReqForgingTwoProgress(claim));
    // Sent again after a lost reply, the same claim is answered as the first and forges nothing more.
    CHECK(Get<PlaneTcp::RespForgingTwoProgress>(PlaneTcp::ReqForgingTwoProgress(claim)).SerializeAsString() ==
          forged.SerializeAsString());
    REQUIRE(forged.has_item());
    const uint32_t itemId = forged.item().itemid();
    CHECK(itemId / 1'000'000 == static_cast<uint32_t>(piece / 65536));
    CHECK(itemId / 1000 % 1000 == static_cast<uint32_t>(piece % 65536));
    CHECK(Held(Holding::eEquipment, backend::EquipmentId(itemId, 0)) == 1);
    CHECK(Refusal<PlaneTcp::RespForgingTwoProgress>(Milestone(3)) == 1005);
    CHECK(Held(Holding::eEquipment, backend::EquipmentId(itemId, 0)) == 1);
}
