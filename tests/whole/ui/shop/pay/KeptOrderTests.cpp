#include <doctest/doctest.h>

#include <functional>
#include <string>

#include "data/hangar/PilotData.h"
#include "data/rewards/ChargePointInfo.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/Purchases.h"
#include "game/state/Roster.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "ops/OperationFrame.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/player/HarmedTrips.h"
#include "ui/hangar/fleet/UI_SelectPilot.h"
#include "whole/ui/modes/ActivityWindowFixture.h"

namespace {

/// The orders that the server has delivered to anyone.
int64_t DeliveredOrders() {
    backend::Database db(ServerStore());
    int64_t count = 0;
    db.Query("SELECT COUNT(*) FROM replies WHERE handler = ?", {int64_t{PlaneTcp::Pay}},
             [&](const backend::Row& row) { count = row.Int(0); });
    return count;
}

/// The sales that the store has made, each one charged.
int64_t StoreSales() {
    backend::Database db(ServerStore());
    int64_t count = 0;
    db.Query("SELECT COUNT(*) FROM store_receipts", {}, [&](const backend::Row& row) { count = row.Int(0); });
    return count;
}

bool NothingPending() {
    const auto& orders = Manager<PendingOrders>().mOrderInfos;
    return !orders || orders->empty();
}

/// A paid thing of the store: what it is bought with, as its window buys it, and what shows it bought.
struct Product {
    const char* name;
    std::function<int()> payId;
    /// The payload that its window builds.
    std::function<std::string(int payId)> payload;
    std::function<bool()> shown;
};

std::string EmptyRecord(int) {
    return HTTPSendClient::UEncrypt(RewardSets::NewPaymentItems().SerializeAsString());
}

std::string RowRewards(int payId) {
    const auto product = Running<ChargePoints>().GetChargeInfoByPayId(payId);
    REQUIRE(product);
    return HTTPSendClient::UEncrypt(RewardSets::ConstructNewPaymentItems(product->rewards).SerializeAsString());
}

int PayIdOf(ChargeType type) {
    const auto product = Running<Purchases>().GetChargeInfoByType(type);
    REQUIRE(product);
    return product->payID;
}

const Product kProducts[] = {
    {"the home base's pass", [] { return Manager<HomelandPass>().mHL_PaySerial_; }, EmptyRecord,
     [] { return Manager<HomelandPass>().mHL_IsPaySpecial_; }},
    {"the ball's pass", [] { return Manager<HitBallPass>().mHB_PayIndex_; }, EmptyRecord,
     [] { return Manager<HitBallPass>().mHB_HadPaySpecialReward_; }},
    {"the season's and the duel's pass", [] { return PayIdOf(ChargeType::eBattlePassNew); }, EmptyRecord,
     [] { return Running<SeasonPass>().mHasPassToken_ && Running<PvpCatalogue>().mHasPvpPassToken_; }},
    {"the growth fund", [] { return PayIdOf(ChargeType::eGrowthFund); }, RowRewards,
     [] { return Manager<PaymentHistory>().mBuyLevelFundTag_; }},
};

/// A player in the menu with the passes of the calendar running, whose game stands behind the faulty link.
struct OverTheLink : ActivityWindowFixture {
    OverTheLink() {
        harmed_trips::StandBetween(link, game);
        game.Relaunch();
        WaitForTheMenu();
    }
    void WaitForTheMenu() {
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        REQUIRE(game.RunUntil(
            [] {
                return Running<TimedOffers>().mHLBattlePassConfig_ && Running<TimedOffers>().mHitBallBattlePassConfig_;
            },
            10));
        game.RunSeconds(3);
    }
    /// Asks the store for the product, and confirms the sale there, the link armed first if `fault` is one.
    void Buy(const Product& product, FaultyLink::Fault fault = FaultyLink::Fault::eNone) {
        const int payId = product.payId();
        REQUIRE(payId > 0);
        Manager<Payments>().PayWithPayload(payId, product.payload(payId));
        game.WaitFor("UI_PretendStore/Btn_Confirm");
        game.RunSeconds(0.5);
        // The payment is the next request.
        if (fault != FaultyLink::Fault::eNone) link.Arm(fault, link.Counts().requests);
        game.Tap("UI_PretendStore/Btn_Confirm");
    }
    /// The next start sends what was kept, and the product shows bought at once, delivered once.
    void CheckDeliveredOnceAfterRelaunch(const Product& product) {
        REQUIRE(game.RunUntil(NothingPending, 30));
        CHECK(DeliveredOrders() == 1);
        CHECK(game.RunUntil(product.shown, 5));
        game.RunSeconds(1);
        CHECK(DeliveredOrders() == 1);
        CHECK(CheckLedgerMirrorsGame().empty());
    }
    FaultyLink link;
};

/// Runs the body once for each product, each time in a fresh game that does not show it bought yet.
void ForEachProduct(const std::function<void(const Product&, OverTheLink&)>& body) {
    for (const Product& product : kProducts) {
        const std::string name = product.name;
        CAPTURE(name);
        OverTheLink menu;
        REQUIRE_FALSE(product.shown());
        body(product, menu);
    }
}

}  // namespace

TEST_CASE(
    "a pass or fund whose payment the link drops, the game relaunched before the answer's time-out, is delivered once "
    "after the relaunch, and shows bought at once") {
    ForEachProduct([](const Product& product, OverTheLink& menu) {
        // The store takes the money, and the server never hears of it.
        menu.Buy(product, FaultyLink::Fault::eDrop);
        menu.game.RunSeconds(5);
        REQUIRE(menu.link.Counts().struck);
        REQUIRE_FALSE(NothingPending());
        CHECK(DeliveredOrders() == 0);
        CHECK_FALSE(product.shown());
        menu.game.Relaunch();
        menu.WaitForTheMenu();
        menu.CheckDeliveredOnceAfterRelaunch(product);
        harmed_trips::ForgiveLinkErrors();
    });
}

TEST_CASE(
    "a pass or fund whose payment's answer the link drops is delivered once when the link is back, and shows bought "
    "without a relaunch") {
    ForEachProduct([](const Product& product, OverTheLink& menu) {
        // The server delivers, and its answer never reaches the game.
        menu.Buy(product, FaultyLink::Fault::eDropAnswer);
        REQUIRE(menu.game.RunUntil([] { return DeliveredOrders() == 1; }, 10));
        REQUIRE(menu.link.Counts().struck);
        menu.game.RunSeconds(21);
        CHECK(menu.game.RunUntil(product.shown, 30));
        CHECK(menu.game.RunUntil(NothingPending, 10));
        menu.game.RunSeconds(3);
        CHECK(DeliveredOrders() == 1);
        CHECK(StoreSales() == 1);
        CHECK(CheckLedgerMirrorsGame().empty());
        harmed_trips::ForgiveLinkErrors();
    });
}

TEST_CASE("a pass or fund whose payment's answer is lost to a kill is delivered once, and shown after the relaunch") {
    ForEachProduct([](const Product& product, OverTheLink& menu) {
        menu.Buy(product);
        // Killed once the server has delivered, before the game has heard its answer.
        REQUIRE(menu.game.RunUntil([] { return DeliveredOrders() == 1; }, 10));
        REQUIRE_FALSE(NothingPending());
        menu.game.RelaunchAfterKill();
        menu.WaitForTheMenu();
        menu.CheckDeliveredOnceAfterRelaunch(product);
    });
}

TEST_CASE(
    "a pass or fund whose payment the link drops, bought again before any answer, is charged and delivered once") {
    ForEachProduct([](const Product& product, OverTheLink& menu) {
        menu.Buy(product, FaultyLink::Fault::eDrop);
        // Before the payment's time-out, which would send it again by itself.
        menu.game.RunSeconds(5);
        REQUIRE(menu.link.Counts().struck);
        REQUIRE_FALSE(NothingPending());
        REQUIRE_FALSE(product.shown());
        REQUIRE(StoreSales() == 1);
        // Still on sale, as nothing was heard: a second tap sends the kept order, and the store sells nothing more.
        const int payId = product.payId();
        Manager<Payments>().PayWithPayload(payId, product.payload(payId));
        if (menu.game.RunUntil([] { return !Journey::FindAll("UI_PretendStore/Btn_Confirm").empty(); }, 3))
            menu.game.Tap("UI_PretendStore/Btn_Confirm");
        CHECK(menu.game.RunUntil(product.shown, 10));
        CHECK(menu.game.RunUntil(NothingPending, 10));
        CHECK(StoreSales() == 1);
        CHECK(DeliveredOrders() == 1);
        // Nor does the next start charge or deliver again.
        menu.game.Relaunch();
        menu.WaitForTheMenu();
        CHECK(NothingPending());
        CHECK(StoreSales() == 1);
        CHECK(DeliveredOrders() == 1);
        CHECK(product.shown());
        CHECK(CheckLedgerMirrorsGame().empty());
        harmed_trips::ForgiveLinkErrors();
    });
}

TEST_CASE(
    "a pilot whose payment the link drops is not held until the server delivers it, and then held and announced "
    "once") {
    OverTheLink menu;
    const auto pilot = [] { return Running<Roster>().GetCurPilotDataByType(PilotType::PilotIndex6); };
    REQUIRE(pilot()->mCostType_ == UnlockType::eBillingPoint);
    REQUIRE_FALSE(pilot()->mGotTag_);
    // Bought where the pilots are sold, whose window hears the store's own word on the sale.
    REQUIRE(UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_SelectPilot>(UI_SelectPilot::kName));
    menu.game.RunSeconds(0.6);
    const Product pack{"the pilot", [&] { return pilot()->mCostVal_; }, EmptyRecord, [&] { return pilot()->mGotTag_; }};
    menu.Buy(pack, FaultyLink::Fault::eDrop);
    menu.game.RunSeconds(5);
    REQUIRE(menu.link.Counts().struck);
    REQUIRE(StoreSales() == 1);
    CHECK(DeliveredOrders() == 0);
    CHECK_FALSE(pilot()->mGotTag_);
    CHECK_FALSE(menu.game.IsOpen("UI_GetNewPilot"));

    bool resent = true;
    SUBCASE("sent again at its time-out") {}
    SUBCASE("sent at the next start") {
        menu.game.Relaunch();
        menu.WaitForTheMenu();
        resent = false;
    }
    CHECK(menu.game.RunUntil(pack.shown, 30));
    CHECK(menu.game.RunUntil(NothingPending, 10));
    menu.game.RunSeconds(2);
    CHECK(DeliveredOrders() == 1);
    CHECK(StoreSales() == 1);
    // Announced once; at the next start the delivery may come while the login's scene still loads, and goes with it.
    const size_t announcements = Journey::FindAll("UI_GetNewPilot").size();
    CHECK(announcements <= 1);
    if (resent) CHECK(announcements == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
    harmed_trips::ForgiveLinkErrors();
}
