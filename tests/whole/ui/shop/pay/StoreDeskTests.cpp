#include <doctest/doctest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "app/LocalServer.h"
#include "backend/ServerProcess.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Settings.h"
#include "engine/core/scene/Scenes.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/ShopPacks.h"
#include "game/state/Wallet.h"
#include "net/NetSettings.h"
#include "net/convert/RewardSets.h"
#include "net/http/BackEndEnvelope.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/http/Store.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "services/sdk/desktop/StoreSales.h"
#include "support/Differences.h"
#include "support/Patience.h"
#include "support/TempFolder.h"
#include "support/client/ServerStore.h"
#include "support/net/WireClient.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The third gem pack: 1200 gems, twice over on its first purchase.
constexpr int kPack = 2;
constexpr int kFirstPurchaseGems = 2 * 1200;

bool NothingPending() {
    return engine::Settings::Current().GetString(PendingOrders::kSettingsKey).empty() &&
           store_sales::Unfinished().empty();
}

/// How many rows of a table of the store at that path hold, where the query counts them.
int64_t Count(const std::filesystem::path& store, const std::string& query) {
    backend::Database db(store);
    int64_t count = 0;
    db.Query(query, {}, [&](const backend::Row& row) { count = row.Int(0); });
    return count;
}

const std::string kDelivered = "SELECT COUNT(*) FROM replies WHERE handler = " + std::to_string(PlaneTcp::Pay);
const std::string kReceipts = "SELECT COUNT(*) FROM store_receipts";

/// Opens the third gem pack's store sheet and confirms it.
void BuyPack(Journey& game) {
    Manager<Payments>().PayWithPayload(shop_packs::GemPackPayId(kPack), shop_packs::GemPackPayload(kPack));
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
}

/// Frames at the pace of the wall clock, until the condition holds or the seconds have passed: a server in another
/// process answers in its own time, which no frame waits for.
bool RunAtWallPace(Journey& game, const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        game.Step();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return false;
}

}  // namespace

TEST_CASE(
    "against a contrail-server elsewhere that serves the pretend store, the store's desk there sells a pack that is "
    "delivered once, and "
    "refuses a sale to another account") {
    const TempFolder folder;
    const ServerProcess server(folder.Path(), {"--pretend-store"});
    REQUIRE(server.clientSettings.is_object());
    Journey game;
    // That server keeps the world's time, and refuses a device whose clock is days behind it.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    game.Clock().Advance(now - std::chrono::milliseconds(game.Clock().UtcMillis()));
    game.Begin({.serverSettings = (folder.Path() / "client.json").string()});
    REQUIRE(RunAtWallPace(game, [] { return *OperationFrame::IsLogin; }, kThreadPatience));
    RunAtWallPace(game, [] { return false; }, 1);
    const std::filesystem::path store = folder.Path() / "data" / "backend" / "store.sqlite";
    const int gemsBefore = Running<Wallet>().DiamondCount();

    Manager<Payments>().PayWithPayload(shop_packs::GemPackPayId(kPack), shop_packs::GemPackPayload(kPack));
    REQUIRE(RunAtWallPace(game, [&] { return game.IsOpen("UI_PretendStore"); }, kThreadPatience));
    RunAtWallPace(game, [] { return false; }, 0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(RunAtWallPace(
        game, [&] { return Running<Wallet>().DiamondCount() == gemsBefore + kFirstPurchaseGems; }, kThreadPatience));
    REQUIRE(RunAtWallPace(game, NothingPending, kThreadPatience));
    CHECK(Count(store, kReceipts) == 1);
    CHECK(Count(store, kDelivered) == 1);

    // The next start sends nothing again, and the server's record brings the pack once.
    game.Relaunch();
    REQUIRE(RunAtWallPace(game, [] { return *OperationFrame::IsLogin; }, kThreadPatience));
    RunAtWallPace(game, [] { return false; }, 2);
    CHECK(Running<Wallet>().DiamondCount() == gemsBefore + kFirstPurchaseGems);
    CHECK(Count(store, kDelivered) == 1);

    // The game's own session ticket, at the desk, for another player's account: refused, and no receipt made.
    WireClient other(server.clientSettings["port"], server.clientSettings["publicKey"], "another-device");
    ReqStoreSale forged;
    *forged.mutable_request() = BackEndEnvelope::mReqBase();
    forged.mutable_request()->set_uuid(other.LogIn());
    forged.set_billingid(shop_packs::GemPackPayId(kPack));
    forged.set_payload(shop_packs::GemPackPayload(kPack));
    httplib::Client http(NetSettings::Current().httpRoot);
    httplib::Headers session;
    for (const auto& [name, value] : BackEndEnvelope::SessionHeaders()) session.emplace(name, value);
    REQUIRE_FALSE(session.empty());
    const auto answer =
        http.Put("/store/sell", session, HTTPSendClient::Encrypt(forged.SerializeAsString()), "text/plain");
    REQUIRE(answer);
    RespStoreSale reply;
    REQUIRE(reply.ParseFromString(HTTPSendClient::Decrypt(answer->body).value()));
    CHECK_FALSE(reply.success());
    CHECK(reply.order().empty());
    // So is a payload beyond the desk's bound, for the game's own account.
    forged.mutable_request()->set_uuid(BackEndEnvelope::UUID());
    forged.set_payload(std::string(size_t{64} * 1024, 'A'));
    const auto large =
        http.Put("/store/sell", session, HTTPSendClient::Encrypt(forged.SerializeAsString()), "text/plain");
    REQUIRE(large);
    REQUIRE(reply.ParseFromString(HTTPSendClient::Decrypt(large->body).value()));
    CHECK_FALSE(reply.success());
    CHECK(Count(store, kReceipts) == 1);
}

TEST_CASE(
    "killed after the store's server kept the receipt and before the store booked its order, the sale is "
    "asked for again at the next start and delivered once") {
    InHangar hangar;
    Journey& game = hangar.game;
    const int gemsBefore = Running<Wallet>().DiamondCount();
    const std::filesystem::path store = ServerStore();
    // The desk keeps the receipt, and the game is killed before its answer reaches the store's book.
    const store_sales::ReceiptDesk desk = store_sales::CurrentDesk();
    REQUIRE(desk);
    bool asked = false;
    store_sales::SetReceiptDesk([&](const store_sales::Sale& sale, const store_sales::DeskAnswer&) {
        asked = true;
        desk(sale, [](std::optional<std::string>) {});
    });
    BuyPack(game);
    REQUIRE(asked);
    CHECK(Count(store, kReceipts) == 1);
    REQUIRE(store_sales::Unfinished().size() == 1);
    CHECK(store_sales::Unfinished().front().order.empty());
    CHECK(Running<Wallet>().DiamondCount() == gemsBefore);

    game.RelaunchAfterKill();
    REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
    REQUIRE(game.RunUntil(NothingPending, 30));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gemsBefore + kFirstPurchaseGems);
    CHECK(Count(store, kReceipts) == 1);
    CHECK(Count(store, kDelivered) == 1);
    CheckNoDifferences(hangar.LedgerDifferences());
}

TEST_CASE("a store sheet left open across its offer's end and confirmed after it brings the offer that it showed") {
    InHangar menu;
    Journey& game = menu.game;
    // The week's first dynamic offer, pay id 12: 30 crystals and 300 gems, where the product's own row is 400 gems.
    constexpr int kOffer = 12;
    constexpr int64_t kCrystal = 110062;
    LocalServer& local = *Scenes::Find("LocalServer")->GetComponent<LocalServer>();
    local.Server().StartEventNow("DynamicOfferEarly", 60'000);
    game.RunSeconds(1);
    const int gems = Running<Wallet>().DiamondCount();
    const auto crystalsOnServer = [] {
        int64_t count = 0;
        InHangar::OnServer(
            [&](backend::Ledger& ledger) { count = ledger.Balance(backend::Holding::eGoods, kCrystal); });
        return count;
    };
    const int64_t crystals = crystalsOnServer();
    Manager<Payments>().PayWithPayload(kOffer,
                                       HTTPSendClient::UEncrypt(RewardSets::NewPaymentItems().SerializeAsString()));
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    // The run ends while the sheet stands open.
    game.Clock().Advance(std::chrono::minutes(2));
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    REQUIRE(game.RunUntil(NothingPending, 20));
    CHECK(Running<Wallet>().DiamondCount() == gems + 300);
    CHECK(crystalsOnServer() == crystals + 30);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
