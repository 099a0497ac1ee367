#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/runtime/Engine.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/UpgradeBatches.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/http/Rankings.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Differences.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

constexpr uint32_t kWeaponMaterial = 11 * 10000 + 0;

/// The game logged in to its own server, as a new player.
struct ShopJourney {
    ShopJourney() {
        tcp->Init();
        std::vector<bool> heard;
        PlaneTcpOp::LoginStepOne("", [&](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !heard.empty(); }, 30));
        REQUIRE(heard == std::vector<bool>{true});
    }
    /// What the windows do with what they show: add it.
    static void Keep(const PlaneTcp::ItemList& records) {
        for (const auto& record : records)
            Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*record), true);
    }

    /// A chest bought, then a mail's claim, each kept as the windows keep what they show.
    void OpenChestAndClaimMail() {
        {
            backend::Database store(ServerStore());
            Email mail;
            mail.set_id("welcome");
            mail.set_starttime(1);
            mail.mutable_rewards()->set_gold(120);
            mail.mutable_rewards()->set_diamond(15);
            GoodsItem& material = *mail.mutable_rewards()->add_goods();
            material.set_itemid(kWeaponMaterial);
            material.set_count(50);
            backend::Mailbox(store, BackEnd::UUID()).Send(mail);
        }
        int answers = 0;
        PlaneTcpOp::BuyBoxNew(0, 0, 0, [&](const auto& pieces, int, int) {
            REQUIRE(pieces);
            Keep(PlaneTcp::ItemList(pieces->begin(), pieces->end()));
            ++answers;
        });
        // The chest's totals arrive a frame after its answer; the claim comes after them, as a player's would.
        REQUIRE(game.RunUntil([&] { return answers == 1; }));
        game.Step(2);
        PlaneTcpOp::NewGetEmailReword(
            {"welcome"},
            [&](bool success, const auto& items, const auto&) {
                CHECK(success);
                Keep(items);
                ++answers;
            },
            true);
        REQUIRE(game.RunUntil([&] { return answers == 2; }));
        game.RunSeconds(3);
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};

}  // namespace

TEST_CASE_FIXTURE(ShopJourney,
                  "after a chest and a mail's claim, a login from nothing gives back what the game holds") {
    OpenChestAndClaimMail();

    CheckNoDifferences(CheckLedgerMirrorsGame(*server));
}

TEST_CASE_FIXTURE(ShopJourney,
                  "a stage whose settlement reply is lost is paid once; with a chest, a mail and gems bought, a login "
                  "from nothing gives it all back") {
    const int stamina = Running<Wallet>().mStamina_;
    const int gold = Running<Wallet>().GoldCount();
    bool entered = false;
    // Its drops are drawn afresh for each account, and at the first stage's rate about one entry in forty plans none,
    // so they are not counted on here.
    PlaneTcpOp::NormalLevelEnterNew(0, false, [&](bool success, auto, auto) {
        CHECK(success);
        entered = true;
    });
    REQUIRE(game.RunUntil([&] { return entered; }));
    // The play page pays for the stage as its entry is answered.
    Running<Storage>().ConsumeStorageItem(ItemType::ePower, 5, true);

    // The server takes the report in, and its answer never comes back: the link is dead to the client meanwhile.
    std::vector<std::pair<int, int>> settled;
    const auto settle = [&] {
        PlaneTcpOp::NormalLevelOverAboutData(0, 120, {}, {}, {}, 0, 100, 0, 0, 0,
                                             [&](bool success, int coins, int, int, int code, auto) {
                                                 settled.emplace_back(success ? coins : -1, code);
                                             });
    };
    server->SetEnabled(false);
    settle();
    REQUIRE(game.RunUntil([&] { return !settled.empty(); }, 25));
    CHECK(settled.back() == std::pair{-1, 10000});
    server->SetEnabled(true);

    // As the settlement window does after a time-out: the whole report again, 3 s later.
    game.RunSeconds(3);
    settle();
    REQUIRE(game.RunUntil([&] { return settled.size() == 2; }, 25));
    CHECK(settled.back() == std::pair{120, -1});
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, settled.back().first, false);
    CHECK(Running<Wallet>().mStamina_ == stamina - 5);
    CHECK(Running<Wallet>().GoldCount() == gold + 120);

    OpenChestAndClaimMail();

    // The starter weapon up one level, as the workshop does it: raised and paid here at once, then told to the server
    // as the window closes.
    const auto weapon = Running<WornEquipment>().GetEquipedEquipents()[EquipGoodPos::eWeapon];
    REQUIRE(weapon);
    REQUIRE(Workshop::IsEquipmentAchieveUpgradeConditions(weapon));
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    batches.InitEqUpgradeData(weapon, EquipGoodPos::eWeapon);
    const Workshop::UpgradeCost paid = Workshop::CalculateEquipmentUpgradeConsumed(weapon);
    REQUIRE(Running<Workshop>().UpgradeEquipment(weapon));
    const Workshop::UpgradeCost cost{Workshop::CalculateEquipmentUpgradeConsumed(weapon).gold - paid.gold,
                                     Workshop::CalculateEquipmentUpgradeConsumed(weapon).material - paid.material};
    Running<Storage>().ConsumeStorageItem(ItemType::eGold, cost.gold, true);
    Running<Storage>().ConsumeStorageItem(ItemType::eMaterialWeapon, cost.material, true);
    batches.EqUpgrade(cost.gold, cost.material);
    std::optional<bool> upgraded;
    batches.UpgradeEqREQ([&](bool success) { upgraded = success; });
    REQUIRE(game.RunUntil([&] { return upgraded.has_value(); }));
    CHECK(*upgraded);
    CHECK(weapon->mLv_ == 2);
    game.Step(2);

    // Gems from the store: the store keeps the sale's receipt, the game server hears only its order text, and the
    // game adds what it delivers. The second gem pack, 500 gems, doubled on its first purchase.
    const int gems = Running<Wallet>().DiamondCount();
    bool delivered = false;
    const std::string order = server->Server().SellInStore(BackEndEnvelope::UUID(), 16, "");
    PlaneTcpOp::Pay(0, order, [&](const PaymentItems* items, float, auto) {
        REQUIRE(items);
        Running<Wallet>().SetDiamondDebug(Running<Wallet>().DiamondCount() + static_cast<int>(items->diamond()));
        delivered = true;
    });
    REQUIRE(game.RunUntil([&] { return delivered; }));
    CHECK(Running<Wallet>().DiamondCount() == gems + 1000);

    CheckNoDifferences(CheckLedgerMirrorsGame(*server));

    // The same after the server was stopped and started again on its store.
    server->DestroyComponentNow();
    server = LocalServer::Start(ServerRig::Keys());
    CheckNoDifferences(CheckLedgerMirrorsGame(*server));
}

TEST_CASE_FIXTURE(ShopJourney,
                  "a clear time goes to the game's own ranking board as a negative score, and reads back") {
    // The board takes clears only of stages that the server has seen the player reach.
    std::optional<bool> posted;
    RankingRelay::CommitStageRankingList(12, false, 95, [&](bool success) { posted = success; });
    REQUIRE(game.RunUntil([&] { return posted.has_value(); }, 30));
    EditRecordOnServer(BackEnd::UUID(), [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(12); });
    posted.reset();
    RankingRelay::CommitStageRankingList(12, false, 95, [&](bool success) { posted = success; });
    REQUIRE(game.RunUntil([&] { return posted.has_value(); }, 30));
    CHECK(*posted);

    std::string read;
    RankingRelay::GetStageRankingList(12, false, 0, 10, [&](const Repeated<StageRankingShowData>* cards, int) {
        read = cards == nullptr ? "none" : "";
        for (int i = 0; cards && i < cards->size(); ++i) read += fmt::format("{} s; ", cards->Get(i).ranktime());
    });
    REQUIRE(game.RunUntil([&] { return !read.empty(); }, 30));
    CHECK(read == "95 s; ");
}
