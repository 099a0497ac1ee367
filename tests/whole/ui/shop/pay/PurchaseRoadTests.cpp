#include <doctest/doctest.h>

#include <chrono>

#include <cstdlib>

#include "backend/store/Database.h"
#include "data/shop/SellInfo.h"
#include "engine/core/runtime/Settings.h"
#include "engine/ui/controls/Button.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/ShopPacks.h"
#include "game/session/GuidePops.h"
#include "game/state/Wallet.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/RewardSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "services/sdk/KeloSdk.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/ServerStore.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// The third gem pack: 1200 gems, twice over on its first purchase.
constexpr int kPack = 2;
constexpr int kPackGems = 1200;

std::string StoredOrders() {
    return engine::Settings::Current().GetString(PendingOrders::kSettingsKey);
}

/// The orders that the server has delivered to anyone.
int64_t DeliveredOrders() {
    backend::Database db(ServerStore());
    int64_t count = 0;
    db.Query("SELECT COUNT(*) FROM replies WHERE handler = ?", {int64_t{PlaneTcp::Pay}},
             [&](const backend::Row& row) { count = row.Int(0); });
    return count;
}

/// Where the purchase stands after a frame.
struct Step {
    bool pending = false;
    int64_t delivered = 0;
    int gems = 0;
    bool operator==(const Step&) const = default;
};

/// The shop's gem packs, and the pretend store's sheet that a pack opens.
struct PurchaseRoad : InHangar {
    PurchaseRoad() {
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        gemsBefore = Running<Wallet>().DiamondCount();
    }

    /// Taps the pack and confirms it in the store's sheet: the store has taken the money.
    void BuyPack() {
        if (!page) {
            page = Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
            game.RunSeconds(1.5);
        }
        page->ScrollToItemImmediately(Page_ShopSAComponent::PageShopIndex_GemGroup, 0.f);
        game.RunSeconds(0.2);
        game.Tap(Format("Page_Shop/Btn_BuyGem_{0}", kPack));
        game.WaitFor("UI_PretendStore/Btn_Confirm");
        game.RunSeconds(0.5);
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PurchaseRoad_Store");
        game.Tap("UI_PretendStore/Btn_Confirm");
    }

    Step Now() const { return {!StoredOrders().empty(), DeliveredOrders(), Running<Wallet>().DiamondCount()}; }

    /// Launches again after a kill, and waits until the login has sent what was pending.
    void Relaunch() {
        game.RelaunchAfterKill();
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        REQUIRE(game.RunUntil([] { return StoredOrders().empty(); }, 30));
        game.RunSeconds(1);
    }

    /// The pack came once, its double is used up, nothing is pending, and the server agrees.
    void CheckGrantedOnce() {
        CHECK(Running<Wallet>().DiamondCount() == gemsBefore + 2 * kPackGems);
        CHECK(StoredOrders().empty());
        CHECK(DeliveredOrders() == 1);
        CHECK((Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ & (1 << kPack)) != 0);
        CHECK_FALSE(shop_packs::IsFirstGemPurchase(kPack));
        CheckNoDifferences(LedgerDifferences());
    }

    Handle<Page_ShopSAComponent> page;
    int gemsBefore = 0;
};

}  // namespace

namespace {

/// The order texts that the server has delivered.
std::vector<std::string> DeliveredOrderTexts() {
    backend::Database db(ServerStore());
    std::vector<std::string> texts;
    db.Query("SELECT identity FROM replies WHERE handler = ?", {int64_t{PlaneTcp::Pay}},
             [&](const backend::Row& row) { texts.push_back(row.Text(0)); });
    return texts;
}

}  // namespace

TEST_CASE("the third gem pack is doubled once, then plain; its double's bit is set; no order text is logged") {
    const LogWatch everything;
    PurchaseRoad road;
    REQUIRE(Running<ShopCatalogue>().GetDiamonSellInfo()[kPack]->mCount == kPackGems);
    road.BuyPack();
    REQUIRE(road.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == road.gemsBefore + 2 * kPackGems; }));
    road.game.RunSeconds(1);
    CHECK(StoredOrders().empty());
    CHECK((Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ & (1 << kPack)) != 0);
    road.game.WaitFor("UI_GotItem");
    road.game.RunSeconds(1.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PurchaseRoad_Granted");
    CloseGotItems(road.game);

    road.BuyPack();
    REQUIRE(road.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == road.gemsBefore + 3 * kPackGems; }));
    road.game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == road.gemsBefore + 3 * kPackGems);
    CHECK(DeliveredOrders() == 2);
    // The order text redeems a purchase: it goes to the server, and into no log.
    REQUIRE(everything.Count() > 0);
    for (const std::string& order : DeliveredOrderTexts()) {
        CAPTURE(order);
        REQUIRE(order.size() > 8);
        CHECK(std::ranges::none_of(everything.Lines(),
                                   [&](const std::string& line) { return line.find(order) != std::string::npos; }));
    }
    CheckNoDifferences(road.LedgerDifferences());
}

TEST_CASE("a purchase killed at any step is granted once after the next login, and nothing stays pending") {
    // A dry run finds the frames at which the purchase moves on: stored, delivered by the server, granted, consumed.
    // Frame 0 is the instant of the store's yes, before the game has heard of it.
    std::vector<int> killFrames{0};
    {
        PurchaseRoad road;
        road.BuyPack();
        Step last = road.Now();
        for (int frame = 1; frame <= 600 && !(last.gems > road.gemsBefore && !last.pending); ++frame) {
            road.game.Step();
            const Step now = road.Now();
            if (!(now == last)) killFrames.push_back(frame);
            last = now;
        }
        road.CheckGrantedOnce();
    }
    CAPTURE(killFrames.size());
    REQUIRE(killFrames.size() >= 3);

    for (const int frames : killFrames) {
        CAPTURE(frames);
        PurchaseRoad road;
        road.BuyPack();
        road.game.Step(frames);
        const Step atKill = road.Now();
        CAPTURE(atKill.pending);
        CAPTURE(atKill.delivered);
        road.Relaunch();
        road.CheckGrantedOnce();
    }
}

TEST_CASE("a refused order stays pending until the next login's answer; one the server does not deliver yet stays") {
    // The store's products: one that no table lists, and a season pass, which the server delivers later.
    constexpr int kUnknownProduct = 9999;
    constexpr int kSeasonPass = 7;
    PurchaseRoad road;
    for (const int product : {kUnknownProduct, kSeasonPass}) {
        CAPTURE(product);
        const ExpectedError refused("error code:");
        Manager<Payments>().PayWithPayload(product, "");
        road.game.WaitFor("UI_PretendStore/Btn_Confirm");
        road.game.Tap("UI_PretendStore/Btn_Confirm");
        // The server answers within the second; the order stays.
        road.game.RunSeconds(3);
    }
    REQUIRE(Manager<PendingOrders>().mOrderInfos->size() == 2);

    // Sent again once after the login: the refusal is an answer, and drops its order; the other is kept.
    {
        const ExpectedError refused("error code:");
        road.game.RelaunchAfterKill();
        REQUIRE(road.game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        REQUIRE(road.game.RunUntil([] { return Manager<PendingOrders>().mOrderInfos->size() == 1; }, 30));
        road.game.RunSeconds(2);
    }
    const auto& kept = *Manager<PendingOrders>().mOrderInfos;
    REQUIRE(kept.size() == 1);
    CHECK(kept.begin()->second.first == kSeasonPass);
    CHECK(Running<Wallet>().DiamondCount() == road.gemsBefore);
    CHECK(DeliveredOrders() == 0);
    CheckNoDifferences(road.LedgerDifferences());
}

TEST_CASE(
    "a custom gift whose store said yes just before a kill is granted its two picks once, and an edited one "
    "nothing") {
    // The first custom gift: 60 gems, a pick of golden keys and one of an epic key.
    constexpr int kCustomGift = 94;
    const auto payload = [](std::vector<std::pair<int, uint32_t>> goods) {
        PaymentItems items = RewardSets::NewPaymentItems();
        items.set_diamond(60);
        for (const auto& [type, count] : goods) {
            GoodsItem& item = *items.add_goods();
            item.set_itemid(static_cast<uint32_t>(110000 + type));
            item.set_count(count);
        }
        return items;
    };
    constexpr int kGoldenKey = 7;
    constexpr int kEpicKey = 8;
    constexpr int kAirframeKit = 18;
    PurchaseRoad road;
    // On the Tuesday after the game's Monday: the custom gifts run from Tuesday to Saturday, and are sold only then.
    road.game.Clock().Advance(std::chrono::hours(24));
    road.game.RunSeconds(1);
    road.gemsBefore = Running<Wallet>().DiamondCount();
    Manager<Payments>().PayWithUnEncryptPayload(kCustomGift, payload({{kGoldenKey, 2}, {kEpicKey, 1}}));
    road.game.WaitFor("UI_PretendStore/Btn_Confirm");
    road.game.Tap("UI_PretendStore/Btn_Confirm");
    // Killed at once: the store has the sale, the game has not heard of it.
    road.Relaunch();
    CHECK(Running<Wallet>().DiamondCount() == road.gemsBefore + 60);
    CHECK(DeliveredOrders() == 1);
    CheckNoDifferences(road.LedgerDifferences());

    // A payload that asks for a third pick is refused, and the refusal at the next login drops its order.
    {
        const ExpectedError refused("error code:");
        Manager<Payments>().PayWithUnEncryptPayload(kCustomGift,
                                                    payload({{kGoldenKey, 2}, {kEpicKey, 1}, {kAirframeKit, 20}}));
        road.game.WaitFor("UI_PretendStore/Btn_Confirm");
        road.game.Tap("UI_PretendStore/Btn_Confirm");
        road.game.RunSeconds(3);
        road.Relaunch();
    }
    CHECK(Running<Wallet>().DiamondCount() == road.gemsBefore + 60);
    CHECK(DeliveredOrders() == 1);
    CheckNoDifferences(road.LedgerDifferences());
}

TEST_CASE("a gem pack tapped twice in one frame opens one sheet and is paid once, and cancelled may be bought again") {
    PurchaseRoad road;
    road.page = road.Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
    road.game.RunSeconds(1.5);
    road.page->ScrollToItemImmediately(Page_ShopSAComponent::PageShopIndex_GemGroup, 0.f);
    road.game.RunSeconds(0.2);
    const auto sheets = [] { return Journey::FindAll("UI_PretendStore").size(); };
    const std::vector<Handle<Node>> found = Journey::FindAll(Format("Page_Shop/Btn_BuyGem_{0}", kPack));
    REQUIRE(found.size() == 1);
    const Handle<Node> pack = found.front();
    // Two taps in one frame open one sheet.
    const auto tapTwice = [&] {
        pack->GetComponent<Button>()->OnClick();
        pack->GetComponent<Button>()->OnClick();
        road.game.WaitFor("UI_PretendStore/Btn_Confirm");
        road.game.RunSeconds(0.5);
        CHECK(sheets() == 1);
    };
    tapTwice();
    road.game.Tap("UI_PretendStore/Btn_Cancel");
    road.game.WaitUntilGone("UI_PretendStore");
    // The store's answer comes after its sheet has gone.
    road.game.RunSeconds(0.5);

    tapTwice();
    road.game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(road.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == road.gemsBefore + 2 * kPackGems; }));
    road.game.RunSeconds(2);
    CHECK_FALSE(road.game.IsOpen("UI_PretendStore"));
    road.CheckGrantedOnce();
}

TEST_CASE("a lesson that begins while a pretend sheet is up waits beneath it, and the sheet still takes its taps") {
    struct Case {
        const char* sheet;
        const char* button;
        int gems;
    };
    for (const Case given :
         {Case{"UI_PretendStore", "Btn_Cancel", 0}, Case{"UI_PretendStore", "Btn_Confirm", 2 * kPackGems},
          Case{"UI_PretendAd", "Btn_Cancel", 0}}) {
        CAPTURE(given.sheet);
        CAPTURE(given.button);
        PurchaseRoad road;
        if (given.sheet == std::string_view("UI_PretendAd")) {
            KeloSdk::Instance().ShowRewardAd("freevideo", 1);
        } else {
            road.page = road.Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
            road.game.RunSeconds(1.5);
            road.page->ScrollToItemImmediately(Page_ShopSAComponent::PageShopIndex_GemGroup, 0.f);
            road.game.RunSeconds(0.2);
            road.game.Tap(Format("Page_Shop/Btn_BuyGem_{0}", kPack));
        }
        road.game.WaitFor(Format("{0}/{1}", given.sheet, given.button));
        // The menu's first talent lesson, which comes by itself once the player can afford the talent.
        Manager<GuidePops>().RunTutorAFK();
        REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
        road.game.RunSeconds(1);

        road.game.Tap(Format("{0}/{1}", given.sheet, given.button));
        road.game.WaitUntilGone(given.sheet);
        road.game.RunSeconds(1);
        CHECK(UI_TutorManager::GetInstance()->IsTutoring());
        CHECK(Running<Wallet>().DiamondCount() == road.gemsBefore + given.gems);
        CHECK(StoredOrders().empty());
        CheckNoDifferences(road.LedgerDifferences());
    }
}
