#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "backend/StoreRig.h"
#include "backend/core/GameTables.h"
#include "backend/core/ServerError.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Counters.h"
#include "backend/sales/PackRules.h"
#include "backend/sales/ServerOffers.h"
#include "backend/sales/StoreDesk.h"
#include "backend/sales/StoreReceipts.h"
#include "data/table/DataSets.h"
#include "engine/core/runtime/Engine.h"
#include "net/http/HTTPSendClient.h"
#include "net/wire/StoreOrder.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/GoldPack.h"
#include "tables/PayId.h"
#include "tables/SelfShop.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

using backend::GoodsKey;
using backend::Holding;
using backend::ItemRow;

namespace {

/// The first custom gift: 60 gems, and one pick of each of two slots. Its row of the store's table is its charge
/// type, 93, and its pay id 94.
constexpr int kCustomGift = 94;
constexpr uint32_t kCustomGems = 60;

/// A part of a payload: goods by item row, and their count.
struct Goods {
    ItemRow row;
    uint32_t count;
};

/// What a pack brings this account: its gold, gems, goods and pieces.
PaymentItems Items(const std::string& uuid, uint32_t gold, uint32_t gems, const std::vector<Goods>& goods,
                   const std::vector<EquipmentItem>& pieces = {}) {
    PaymentItems items;
    items.set_uuid(uuid);
    items.set_gold(gold);
    items.set_diamond(gems);
    for (const Goods& part : goods) {
        GoodsItem& item = *items.add_goods();
        item.set_itemid(static_cast<uint32_t>(GoodsKey(part.row)));
        item.set_count(part.count);
    }
    for (const EquipmentItem& piece : pieces) *items.add_equipments() = piece;
    return items;
}

/// What a pack brings, as the game sends it: enciphered with the HTTP back end's cipher.
std::string Enciphered(PaymentItems items) {
    items.set_apiversion(38001);
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

/// A payload as the game builds it: its gems, goods and gold.
std::string Payload(const std::string& uuid, uint32_t gems, const std::vector<Goods>& goods, uint32_t gold = 0) {
    return Enciphered(Items(uuid, gold, gems, goods));
}

struct SalesRig : StoreRig {
    /// The custom gifts sell only while their run is on, as their window shows them only then.
    SalesRig() { server->Server().StartEventNow("CustomGift"); }

    /// What the pretend store does when the player confirms: the receipt, with the payload and this account.
    std::string Sell(int payId, const std::string& payload) {
        const std::string order = server->Server().SellInStore(uuid, payId, payload);
        REQUIRE(!order.empty());
        return order;
    }
    std::variant<PlaneTcp::RespPay, uint32_t> Pay(const std::string& order) {
        PlaneTcp::ReqPay request;
        request.set_orderinfo(order);
        return Ask<PlaneTcp::RespPay>(std::move(request));
    }
    /// Gems, gold keys, epic keys and airframe kits: what the custom gift's picks change.
    std::vector<int64_t> Held() {
        return {Balance(Holding::eDiamond), Balance(Holding::eGold),
                Balance(Holding::eGoods, GoodsKey(ItemRow::eKeyGood)),
                Balance(Holding::eGoods, GoodsKey(ItemRow::eKeyEpic)),
                Balance(Holding::eGoods, GoodsKey(ItemRow::eMaterialPlane))};
    }
    /// How far the player's record has come.
    struct Progress {
        /// The rank level as the game shows it, from 1.
        uint32_t rank = 60;
        int64_t loginDays = 30;
        uint32_t furthestStage = 0;
        int64_t paidCents = 100;
    };
    void Reach(const Progress& progress) {
        EditRecord([&](PlaneTcp::Person& record) {
            record.set_level(progress.rank - 1);
            record.mutable_stage()->set_chapter(progress.furthestStage);
        });
        Fund([&](backend::Ledger& ledger) {
            ledger.SetCounter(backend::counters::kLoginDays, progress.loginDays);
            ledger.SetCounter(backend::counters::kTotalPaidCents, progress.paidCents);
        });
    }
    int64_t PaidCents() {
        return InStore([&](backend::Database& store) {
            return backend::Ledger(store, uuid, 0).Counter(backend::counters::kTotalPaidCents);
        });
    }
};

}  // namespace

TEST_CASE_FIXTURE(SalesRig, "a custom gift's two picks are checked against its slots and granted once") {
    const std::vector<int64_t> before = Held();
    const std::string order =
        Sell(kCustomGift, Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}));
    const auto first = Pay(order);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(first));
    const PaymentItems& granted = std::get<PlaneTcp::RespPay>(first).rewards();
    CHECK(granted.diamond() == kCustomGems);
    CHECK(granted.goods_size() == 2);
    CHECK_FALSE(std::get<PlaneTcp::RespPay>(first).deliveredbefore());
    const std::vector<int64_t> after{before[0] + kCustomGems, before[1], before[2] + 2, before[3] + 1, before[4]};
    CHECK(Held() == after);

    // The same order again, as a client sends what was pending after a restart: the first reply, and nothing more.
    const auto again = Pay(order);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(again));
    CHECK(std::get<PlaneTcp::RespPay>(again).deliveredbefore());
    CHECK(std::get<PlaneTcp::RespPay>(again).rewards().SerializeAsString() == granted.SerializeAsString());
    CHECK(Held() == after);
}

TEST_CASE_FIXTURE(SalesRig, "a custom gift's payload that breaks its rule, or a made-up order, grants nothing") {
    const std::vector<int64_t> before = Held();
    struct Case {
        const char* why;
        std::string payload;
    };
    const std::vector<Case> cases{
        {"a third pick",
         Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}, {ItemRow::eMaterialPlane, 20}})},
        {"one pick only", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}})},
        {"two picks of one slot", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eMaterialWeapon, 80}})},
        {"a pick's count raised", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 100}})},
        {"more gems", Payload(uuid, 6000, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}})},
        {"gold beside the picks", Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}, 99999)},
        {"a payload that does not decipher", "not a payload"},
    };
    for (const Case& given : cases) {
        CAPTURE(given.why);
        const std::string order = Sell(kCustomGift, given.payload);
        CHECK(Refusal<PlaneTcp::RespPay>([&] {
                  PlaneTcp::ReqPay request;
                  request.set_orderinfo(order);
                  return request;
              }()) == static_cast<uint32_t>(backend::ServerError::eBadRequest));
    }
    // An order that the store never sold, with a real product and a fresh number.
    PlaneTcp::ReqPay madeUp;
    madeUp.set_orderinfo(StoreOrder{kCustomGift, "made-up-order"}.Text());
    CHECK(Refusal<PlaneTcp::RespPay>(std::move(madeUp)) == static_cast<uint32_t>(backend::ServerError::eBadRequest));
    CHECK(Held() == before);
}

TEST_CASE_FIXTURE(SalesRig, "a sale confirmed before the server stopped is delivered once after it starts again") {
    const std::vector<int64_t> before = Held();
    const std::string order =
        Sell(kCustomGift, Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}));
    // The server goes down between the store's confirmation and the game's request, and comes back on its store, with
    // the gift's run started again as its operator had started it.
    CheckMirroredAfterRestart();
    server->Server().StartEventNow("CustomGift");
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(order)));
    CheckMirroredAfterRestart();
    const auto again = Pay(order);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(again));
    CHECK(std::get<PlaneTcp::RespPay>(again).deliveredbefore());
    CHECK(Held() == std::vector<int64_t>{before[0] + kCustomGems, before[1], before[2] + 2, before[3] + 1, before[4]});
}

TEST_CASE_FIXTURE(SalesRig, "the store's key makes one sale of each account's asking, delivered once") {
    const std::string payload = Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}});
    backend::Backend& desk = server->Server();
    const std::string order = desk.SellInStore(uuid, kCustomGift, payload, "sale-1");
    REQUIRE(!order.empty());
    // Asked again after a kill, with the same key: the same order, whatever the asking says beside it.
    CHECK(desk.SellInStore(uuid, kCustomGift, payload, "sale-1") == order);
    CHECK(desk.SellInStore(uuid, kCustomGift + 1, "", "sale-1") == order);
    // Another key is another sale, and another account's key of the same name is its own.
    CHECK(desk.SellInStore(uuid, kCustomGift, payload, "sale-2") != order);
    CHECK(desk.SellInStore("another-account", kCustomGift, payload, "sale-1") != order);
    // A key or a payload beyond its bound is no sale.
    CHECK(desk.SellInStore(uuid, kCustomGift, payload, std::string(65, 'k')).empty());
    CHECK(desk.SellInStore(uuid, kCustomGift, std::string(16 * 1024 + 1, 'A'), "sale-3").empty());

    const std::vector<int64_t> before = Held();
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(order)));
    const std::vector<int64_t> granted = Held();
    CHECK(granted != before);
    const auto again = Pay(desk.SellInStore(uuid, kCustomGift, payload, "sale-1"));
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(again));
    CHECK(std::get<PlaneTcp::RespPay>(again).deliveredbefore());
    CHECK(Held() == granted);
}

TEST_CASE_FIXTURE(SalesRig, "a sale to one account delivers nothing to another") {
    const std::string order =
        Sell(kCustomGift, Payload(uuid, kCustomGems, {{ItemRow::eKeyGood, 2}, {ItemRow::eKeyEpic, 1}}));
    // The same order from another device's account.
    Settings::Current().SetString("USER_TOKEN", "another-device");
    server->Server().DropConnections();
    tcp->Reset();
    const std::string first = uuid;
    uuid.clear();
    LogIn();
    REQUIRE(uuid != first);
    const std::vector<int64_t> before = Held();
    PlaneTcp::ReqPay request;
    request.set_orderinfo(order);
    CHECK(Refusal<PlaneTcp::RespPay>(std::move(request)) ==
          static_cast<uint32_t>(backend::ServerError::eNotYourAccount));
    CHECK(Held() == before);
}

namespace {

/// The tables that the server reads, as it loads them.
const DataSets& ServerTables() {
    static const std::shared_ptr<const DataSets> tables = [] {
        for (const std::filesystem::path& folder : Engine::Current().Options().assetFolders)
            if (std::filesystem::exists(folder / "GameData.dataset")) return backend::LoadGameTables(folder);
        FAIL("the game's tables are missing");
        return std::shared_ptr<const DataSets>();
    }();
    return *tables;
}

int ServerRowCount(TableId table) {
    return ServerTables().RowCount(table);
}

std::vector<DataLinkList> ServerLinks(TableId table, int row) {
    return ServerTables().Links(table, row);
}

/// A piece of equipment in a payload, level 1 and of no set.
EquipmentItem Piece(int table, int row, uint32_t count) {
    EquipmentItem piece;
    piece.set_itemid(backend::PieceId{.table = table, .row = row}.ItemId());
    piece.set_count(count);
    return piece;
}

/// The first row of an equipment table of that quality.
template <class Quality>
int RowOfQuality(TableId table, Quality quality, int wanted) {
    for (int row = 0; row < ServerRowCount(table); ++row)
        if (ServerTables().Read(quality, row).row == wanted) return row;
    FAIL("no piece of that quality");
    return -1;
}

int64_t RoundToThousands(int64_t gold) {
    return std::max<int64_t>(gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0), 1000);
}

}  // namespace

TEST_CASE_FIXTURE(SalesRig,
                  "each kind of pack that the game puts together is granted by the server's rule, or not at all") {
    Reach({.rank = 50, .loginDays = 7, .paidCents = 0});
    const PlaneTcp::Person record = Person();
    // The idle gold that the supply, rescue, level and login packs sell, from the player's progress on the server.
    const double perMinute = backend::LackShopPerMinute(ServerTables(), record) + 1.0;
    const int64_t base =
        ServerTables().Read(tables::GoldPack::Gold, 2) + static_cast<int64_t>(std::ceil(perMinute * 72 * 60));
    const std::vector<DataLinkList> flashChoices = ServerLinks(tables::SelfShop::kTable, 1);
    REQUIRE(flashChoices.size() >= 2);
    const DataLinkList& firstChoice = flashChoices[0];
    const DataLinkList& secondChoice = flashChoices[1];
    const int blueWeapon = RowOfQuality(tables::Weapon::kTable, tables::Weapon::Quality, 2);
    const int blueArmor = RowOfQuality(tables::Armor::kTable, tables::Armor::Quality, 2);
    const int purpleWeapon = RowOfQuality(tables::Weapon::kTable, tables::Weapon::Quality, 3);
    const int purpleChip = RowOfQuality(tables::Chip::kTable, tables::Chip::Quality, 3);
    const int purpleWingman = RowOfQuality(tables::Wingman::kTable, tables::Wingman::Quality, 3);
    const int blueChip = RowOfQuality(tables::Chip::kTable, tables::Chip::Quality, 2);

    struct Case {
        const char* what;
        int payId;
        PaymentItems payload;
        /// Nothing for a refusal; else what the server grants, or for random pieces only how many come.
        std::optional<PaymentItems> granted;
        int rolledPieces = -1;
    };
    const auto flash = [&](std::vector<EquipmentItem> pieces, uint32_t gems) {
        return Items(uuid, 0, gems, {}, pieces);
    };
    const auto customGold =
        static_cast<uint32_t>(std::ceil(static_cast<double>(backend::LackShopPerMinute(ServerTables(), record)) * 600));
    const uint32_t levelGold = static_cast<uint32_t>(RoundToThousands(2 * base));
    const uint32_t loginGold = static_cast<uint32_t>(RoundToThousands(base));
    const EquipmentItem levelPiece = Piece(tables::Weapon::kNumber, ServerLinks(tables::PayId::kTable, 254)[2].row, 1);
    const PaymentItems levelPack = Items(uuid, levelGold, 800, {}, {levelPiece});
    const PaymentItems loginPack = Items(uuid, loginGold, 100, {{ItemRow::eKeyGood, 2}}, {});
    const PaymentItems bluePieces = Items(
        uuid, 0, 0, {}, {Piece(tables::Weapon::kNumber, blueWeapon, 2), Piece(tables::Armor::kNumber, blueArmor, 2)});
    const PaymentItems blueSingles = Items(
        uuid, 0, 0, {}, {Piece(tables::Weapon::kNumber, blueWeapon, 1), Piece(tables::Armor::kNumber, blueArmor, 1)});
    const PaymentItems flashPieces =
        flash({Piece(firstChoice.table, firstChoice.row, 2), Piece(secondChoice.table, secondChoice.row, 1)}, 180);
    const std::vector<Case> cases{
        // The flash sale's own pack of three pieces: 178 is charge type 177.
        {"three chosen pieces of the flash sale", 178, flashPieces, flashPieces},
        {"two pieces sold as three", 178, flash({Piece(firstChoice.table, firstChoice.row, 2)}, 180), {}},
        {"a piece that the flash sale does not offer",
         178,
         flash({Piece(tables::Weapon::kNumber, blueWeapon, 3)}, 180),
         {}},
        {"the flash sale's gems raised", 178, flash({Piece(firstChoice.table, firstChoice.row, 3)}, 1800), {}},
        // The level 40 pack (charge type 254): gold of twice the idle base, its gems, and one chosen piece.
        {"the level 40 pack with its chosen piece", 255, levelPack, levelPack},
        {"the level 40 pack without a piece", 255, Items(uuid, levelGold, 800, {}, {}), {}},
        {"the level 40 pack with two pieces",
         255,
         Items(uuid, levelGold, 800, {},
               {levelPiece, Piece(tables::Armor::kNumber, ServerLinks(tables::PayId::kTable, 254)[3].row, 1)}),
         {}},
        {"the level 40 pack with more gold", 255, Items(uuid, levelGold * 10, 800, {}, {levelPiece}), {}},
        // The day-3 login pack (256): the idle base in gold.
        {"the day-3 login pack", 257, loginPack, loginPack},
        // The blue supply (0): the rare weapon and armour that the player lacks.
        {"the blue supply's pieces", 1, bluePieces, bluePieces},
        {"one of each piece in the blue supply, which sells two of each", 1, blueSingles, {}},
        {"an epic piece in the blue supply",
         1,
         Items(uuid, 0, 0, {}, {Piece(tables::Weapon::kNumber, purpleWeapon, 1)}),
         {}},
        {"two weapons in the blue supply",
         1,
         Items(uuid, 0, 0, {},
               {Piece(tables::Weapon::kNumber, blueWeapon, 2), Piece(tables::Weapon::kNumber, blueWeapon, 2)}),
         {}},
        // The epic supply (24): one epic piece of which the player holds two, of any kind but skill equipment.
        {"the epic supply's weapon", 25, Items(uuid, 0, 0, {}, {Piece(tables::Weapon::kNumber, purpleWeapon, 1)}),
         Items(uuid, 0, 0, {}, {Piece(tables::Weapon::kNumber, purpleWeapon, 1)})},
        {"the epic supply's chip", 25, Items(uuid, 0, 0, {}, {Piece(tables::Chip::kNumber, purpleChip, 1)}),
         Items(uuid, 0, 0, {}, {Piece(tables::Chip::kNumber, purpleChip, 1)})},
        {"the epic supply's wingman", 25, Items(uuid, 0, 0, {}, {Piece(tables::Wingman::kNumber, purpleWingman, 1)}),
         Items(uuid, 0, 0, {}, {Piece(tables::Wingman::kNumber, purpleWingman, 1)})},
        {"a rare chip in the epic supply", 25, Items(uuid, 0, 0, {}, {Piece(tables::Chip::kNumber, blueChip, 1)}), {}},
        {"an epic chip in the blue supply",
         1,
         Items(uuid, 0, 0, {}, {Piece(tables::Chip::kNumber, purpleChip, 2)}),
         {}},
        // The first monthly pack (96): its gems and golden keys, and one option of its one slot.
        {"the first monthly pack's picks", 97,
         Items(uuid, 0, 300, {{ItemRow::eKeyGood, 3}, {ItemRow::eMoreLife, 5}}, {}),
         Items(uuid, 0, 300, {{ItemRow::eKeyGood, 3}, {ItemRow::eMoreLife, 5}}, {})},
        {"two picks in the first monthly pack's one slot",
         97,
         Items(uuid, 0, 300, {{ItemRow::eKeyGood, 3}, {ItemRow::eMoreLife, 5}, {ItemRow::eMaterialWeapon, 200}}, {}),
         {}},
        // The second's fixed epic keys and a pick of epic keys come as one entry, as the game merges them.
        {"a monthly pick that adds to a fixed part", 98,
         Items(uuid, 0, 600, {{ItemRow::eKeyEpic, 5}, {ItemRow::eMaterialWeapon, 400}}, {}),
         Items(uuid, 0, 600, {{ItemRow::eKeyEpic, 5}, {ItemRow::eMaterialWeapon, 400}}, {})},
        {"a monthly pack without its fixed keys", 97, Items(uuid, 0, 300, {{ItemRow::eMoreLife, 5}}, {}), {}},
        // A custom gift's gold option: 600 minutes of the player's idle gold.
        {"a custom gift's gold pick", 94, Items(uuid, customGold, 60, {{ItemRow::eKeyEpic, 1}}, {}),
         Items(uuid, customGold, 60, {{ItemRow::eKeyEpic, 1}}, {})},
        {"a custom gift's gold pick raised", 94, Items(uuid, customGold * 100, 60, {{ItemRow::eKeyEpic, 1}}, {}), {}},
        // A rescue pack of gold (134): five times the rounded idle base, whatever the payload says.
        {"a rescue pack's gold", 135, Items(uuid, 999999, 0, {}, {}),
         Items(uuid, static_cast<uint32_t>(5 * RoundToThousands(base)), 0, {}, {})},
        // The dearer one (135) gives more: fifteen times the base.
        {"the dearer rescue pack's gold", 136,
         Items(uuid, static_cast<uint32_t>(5 * RoundToThousands(base)), 0, {}, {}),
         Items(uuid, static_cast<uint32_t>(15 * RoundToThousands(base)), 0, {}, {})},
        // A legend box (63): its own gems and three pieces that the server rolls, not the payload's.
        {"a legend box's rolls", 64, Items(uuid, 0, 0, {}, {Piece(tables::Weapon::kNumber, purpleWeapon, 30)}),
         Items(uuid, 0, 300, {}, {}), 3},
    };
    for (const Case& given : cases) {
        CAPTURE(given.what);
        const std::vector<int64_t> before = Held();
        const std::string order = Sell(given.payId, HTTPSendClient::UEncrypt(given.payload.SerializeAsString()));
        if (!given.granted) {
            PlaneTcp::ReqPay request;
            request.set_orderinfo(order);
            CHECK(Refusal<PlaneTcp::RespPay>(std::move(request)) ==
                  static_cast<uint32_t>(backend::ServerError::eBadRequest));
            CHECK(Held() == before);
            continue;
        }
        const auto outcome = Pay(order);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(outcome));
        const PaymentItems& rewards = std::get<PlaneTcp::RespPay>(outcome).rewards();
        CHECK(rewards.gold() == given.granted->gold());
        CHECK(rewards.diamond() == given.granted->diamond());
        CHECK(Held()[1] - before[1] == given.granted->gold());
        if (given.rolledPieces >= 0) {
            uint32_t pieces = 0;
            for (const EquipmentItem& piece : rewards.equipments()) pieces += piece.count();
            CHECK(pieces == static_cast<uint32_t>(given.rolledPieces));
        } else {
            CHECK(rewards.equipments_size() == given.granted->equipments_size());
            for (const EquipmentItem& piece : given.granted->equipments()) {
                const int64_t key = backend::EquipmentId(piece.itemid(), 0);
                CHECK(Balance(Holding::eEquipment, key) >= piece.count());
            }
        }
    }
}

TEST_CASE_FIXTURE(SalesRig,
                  "a level, login or boost pack is refused, and its order counts no payment, until the player's record "
                  "has come to what offers it") {
    const PlaneTcp::Person record = Person();
    const double perMinute = backend::LackShopPerMinute(ServerTables(), record) + 1.0;
    const int64_t base =
        ServerTables().Read(tables::GoldPack::Gold, 2) + static_cast<int64_t>(std::ceil(perMinute * 72 * 60));
    const auto levelGold = static_cast<uint32_t>(RoundToThousands(2 * base));
    const auto loginGold = static_cast<uint32_t>(RoundToThousands(base));
    const EquipmentItem levelPiece = Piece(tables::Weapon::kNumber, ServerLinks(tables::PayId::kTable, 254)[2].row, 1);
    const EquipmentItem boostPiece = Piece(tables::Weapon::kNumber, ServerLinks(tables::PayId::kTable, 262)[2].row, 1);
    struct Case {
        const char* what;
        int payId;
        std::string payload;
        Progress early;
        Progress ready;
    };
    // Pay ids are charge types plus one: 250 to 255 are the level packs, 256 and 257 the login packs, 232 the boost
    // pack of a player who never paid and 258 to 262 those of a paying player, from stages 3, 8, 15, 29 and 36 on.
    const std::vector<Case> cases{
        {"the level 5 pack",
         251,
         Payload(uuid, 100, {{ItemRow::eMaterialWeapon, 60}}, levelGold),
         {.rank = 4},
         {.rank = 5}},
        {"the level 40 pack",
         255,
         Enciphered(Items(uuid, levelGold, 800, {}, {levelPiece})),
         {.rank = 39},
         {.rank = 40}},
        {"the day-3 login pack",
         257,
         Payload(uuid, 100, {{ItemRow::eKeyGood, 2}}, loginGold),
         {.loginDays = 2},
         {.loginDays = 3}},
        {"the day-7 login pack",
         258,
         Payload(uuid, 300, {{ItemRow::eKeyEpic, 1}}, loginGold),
         {.loginDays = 6},
         {.loginDays = 7}},
        {"the boost pack of a player who never paid",
         233,
         Payload(uuid, 100, {{ItemRow::eMoreLife, 2}, {ItemRow::eMaterialWeapon, 50}}),
         {.furthestStage = 2, .paidCents = 0},
         {.furthestStage = 3, .paidCents = 0}},
        {"a paying player's first boost pack, before stage 3",
         259,
         Payload(uuid, 100, {{ItemRow::eMoreLife, 2}, {ItemRow::eMaterialWeapon, 80}}),
         {.furthestStage = 2},
         {.furthestStage = 3}},
        {"a paying player's last boost pack, before stage 36",
         263,
         Enciphered(Items(uuid, 0, 800, {{ItemRow::eMoreLife, 6}}, {boostPiece})),
         {.furthestStage = 35},
         {.furthestStage = 36}},
        {"a paying player's first boost pack, for a player who never paid",
         259,
         Payload(uuid, 100, {{ItemRow::eMoreLife, 2}, {ItemRow::eMaterialWeapon, 80}}),
         {.furthestStage = 10, .paidCents = 0},
         {.furthestStage = 10}},
    };
    for (const Case& given : cases) {
        const std::string what = given.what;
        CAPTURE(what);
        Reach(given.early);
        const std::vector<int64_t> before = Held();
        PlaneTcp::ReqPay early;
        early.set_orderinfo(Sell(given.payId, given.payload));
        CHECK(Refusal<PlaneTcp::RespPay>(std::move(early)) ==
              static_cast<uint32_t>(backend::ServerError::eNotUnlocked));
        CHECK(Held() == before);
        CHECK(PaidCents() == given.early.paidCents);

        Reach(given.ready);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(Sell(given.payId, given.payload))));
        CHECK(Held() != before);
        CHECK(PaidCents() > given.ready.paidCents);
    }
}

namespace {

/// A server offer of the test's own, open while the test says so: 250 gems, two epic keys and six hours of a flash
/// sale's gold, under a pay id that no table lists.
constexpr int kOfferPayId = 9001;
bool offerOpen = false;

std::vector<backend::ServerOffer> TestOffer(backend::Call&) {
    if (!offerOpen) return {};
    KAC pack;
    pack.set_payid(kOfferPayId);
    pack.set_diamond(250);
    pack.set_gold(72);
    GoodsItem& keys = *pack.add_goods();
    keys.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eKeyEpic)));
    keys.set_count(2);
    return {{pack, true}};
}

const backend::OfferSourceRegistration kTestOffer(&TestOffer);

}  // namespace

TEST_CASE_FIXTURE(SalesRig, "a pack of the server's own offers brings what its record names, only while it runs") {
    const std::vector<int64_t> before = Held();
    const std::string forged = Payload(uuid, 99999, {{ItemRow::eKeyEpic, 500}}, 4000000);
    {
        PlaneTcp::ReqPay request;
        request.set_orderinfo(Sell(kOfferPayId, forged));
        CHECK(Refusal<PlaneTcp::RespPay>(std::move(request)) ==
              static_cast<uint32_t>(backend::ServerError::eBadRequest));
    }
    offerOpen = true;
    const auto outcome = Pay(Sell(kOfferPayId, forged));
    offerOpen = false;
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(outcome));
    const PaymentItems& granted = std::get<PlaneTcp::RespPay>(outcome).rewards();
    // 72 hours are two packs of the second gold pack and 36 hours of idle gold, rounded down to ten thousands.
    const double perMinute = backend::LackShopPerMinute(ServerTables(), Person()) + 1.0;
    const int64_t hours36 =
        ServerTables().Read(tables::GoldPack::Gold, 1) + static_cast<int64_t>(std::ceil(perMinute * 36 * 60));
    const int64_t gold =
        2 * hours36 >= 10000 ? 2 * hours36 / 10000 * 10000 : std::max<int64_t>((2 * hours36 + 500) / 1000 * 1000, 1000);
    CHECK(granted.gold() == gold);
    CHECK(granted.diamond() == 250);
    CHECK(Held() == std::vector<int64_t>{before[0] + 250, before[1] + gold, before[2], before[3] + 2, before[4]});
}

TEST_CASE_FIXTURE(SalesRig,
                  "the fighter, old custom, homeland material and numbered offer packs bring their row's goods once, a "
                  "fighter pack its plane as well") {
    constexpr int kFort = 82;
    constexpr int kChieftain = 96;
    struct Case {
        int chargeType;
        Holding kind;
        int64_t id;
        int64_t grows;
    };
    const Case cases[] = {
        {30, Holding::eGoods, GoodsKey(ItemRow::eMoreLife), 3},
        {32, Holding::eGoods, GoodsKey(ItemRow::eMoreLife), 12},
        {34, Holding::ePlane, 6, 1},  // the grey fighter
        {38, Holding::ePlane, 8, 1},  // the dark one
        {82, Holding::ePlane, 11, 1},
        {105, Holding::ePlane, 13, 1},
        {222, Holding::ePlane, 14, 1},
        {242, Holding::eGoods, GoodsKey(static_cast<ItemRow>(kChieftain)), 10},
        {247, Holding::eGoods, GoodsKey(static_cast<ItemRow>(kFort)), 800},
        {158, Holding::eDiamond, 0, 1380},
        {266, Holding::eGoods, GoodsKey(ItemRow::eKeyGood), 1},
        {78, Holding::eGoods, GoodsKey(static_cast<ItemRow>(24)), 10},  // the epic wheel's lottery tickets
    };
    for (const Case& sold : cases) {
        CAPTURE(sold.chargeType);
        const int payId = ServerTables().Read(tables::PayId::Number, sold.chargeType);
        const int64_t before = Balance(sold.kind, sold.id);
        // The payload names nothing: the server grants the row's own goods.
        const std::string order = Sell(payId, Payload(uuid, 0, {}));
        const auto paid = Pay(order);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(paid));
        CHECK(Balance(sold.kind, sold.id) == before + sold.grows);
        const auto again = Pay(order);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(again));
        CHECK(std::get<PlaneTcp::RespPay>(again).deliveredbefore());
        CHECK(Balance(sold.kind, sold.id) == before + sold.grows);
    }
    // A fighter pack of a plane already owned still brings its gems and kits, and the plane stays one. (The
    // come-back and super-value products are sold by the calendar's offers while those run, which bring their own.)
    const int64_t gems = Balance(Holding::eDiamond);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(
        Pay(Sell(ServerTables().Read(tables::PayId::Number, 34), Payload(uuid, 0, {})))));
    CHECK(Balance(Holding::eDiamond) == gems + 300);
    CHECK(Balance(Holding::ePlane, 6) == 1);
}

TEST_CASE_FIXTURE(SalesRig, "a dynamic offer sold before its run ends and paid after brings the offer's goods") {
    // The week's first dynamic offer, pay id 12, runs to Thursday 00:00; the rig starts on Monday at noon.
    constexpr int64_t kRunLeftMillis = 60 * int64_t{3'600'000};
    constexpr int kEarlyOffer = 12;
    server->Server().ShiftClock(kRunLeftMillis - 10'000);
    const int64_t gems = Balance(Holding::eDiamond);
    const int64_t crystals = Balance(Holding::eGoods, 110062);
    const std::string order = Sell(kEarlyOffer, Payload(uuid, 0, {}));
    server->Server().ShiftClock(20'000);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(order)));
    CHECK(Balance(Holding::eGoods, 110062) == crystals + 30);
    CHECK(Balance(Holding::eDiamond) == gems + 300);
}

TEST_CASE_FIXTURE(SalesRig,
                  "a sheet opened before its offer's end and confirmed after it brings the offer, unless the "
                  "opening named lies beyond the longest sheet") {
    // The week's first dynamic offer, pay id 12 (30 crystals and 300 gems; its row alone is 400 gems), runs to
    // Thursday 00:00; the rig starts on Monday at noon.
    constexpr int64_t kRunLeftMillis = 60 * int64_t{3'600'000};
    constexpr int kEarlyOffer = 12;
    backend::Backend& desk = server->Server();
    const std::string payload = Payload(uuid, 0, {});
    const struct {
        const char* name;
        /// From the run's end to the sale, and from the sheet's opening to the run's end.
        int64_t after, before;
        int64_t crystals, gems;
    } cases[] = {
        {"a sheet that stood open a minute", 30'000, 30'000, 30, 300},
        // A client that names an opening long ago buys what runs now, not an offer long ended.
        {"an opening an hour before", 3'600'000, 60'000, 0, 400},
    };
    int64_t shifted = 0;
    int key = 0;
    for (const auto& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        // Each case's run ends ahead: the next week's, for the second.
        const int64_t end = kRunLeftMillis + (key == 0 ? 0 : int64_t{7} * 24 * 3'600'000);
        desk.ShiftClock(end - c.before - shifted);
        const int64_t opened = desk.Now();
        desk.ShiftClock(c.before + c.after);
        shifted = end + c.after;
        const int64_t gems = Balance(Holding::eDiamond);
        const int64_t crystals = Balance(Holding::eGoods, 110062);
        const std::string order =
            desk.SellInStore(uuid, kEarlyOffer, payload, "sheet-" + std::to_string(++key), opened);
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(order)));
        CHECK(Balance(Holding::eGoods, 110062) == crystals + c.crystals);
        CHECK(Balance(Holding::eDiamond) == gems + c.gems);
    }
}

TEST_CASE_FIXTURE(SalesRig, "a sale is made when its sheet opened, within ten minutes before the desk hears of it") {
    backend::Backend& desk = server->Server();
    const int64_t now = desk.Now();
    const struct {
        const char* name;
        int64_t opened;
        int64_t soldAt;
    } cases[] = {
        {"a minute before", now - 60'000, now - 60'000},
        {"at the bound", now - backend::kLongestSheetMillis, now - backend::kLongestSheetMillis},
        {"longer before", now - backend::kLongestSheetMillis - 1, now},
        {"after the desk's now", now + 1, now},
        {"not known", 0, now},
    };
    int key = 0;
    for (const auto& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        const std::string order = desk.SellInStore(uuid, kCustomGift, "", "sheet-" + std::to_string(++key), c.opened);
        REQUIRE(!order.empty());
        const std::optional<backend::StoreReceipt> receipt =
            InStore([&](backend::Database& db) { return backend::FindReceipt(db, order); });
        REQUIRE(receipt);
        CHECK(receipt->soldAtMillis == c.soldAt);
    }
}

TEST_CASE_FIXTURE(SalesRig,
                  "a pack sold once, or once in its run, is refused when a second order of it comes, and the second "
                  "grants nothing") {
    Reach({.rank = 50, .loginDays = 7, .paidCents = 0});
    const PlaneTcp::Person record = Person();
    const double perMinute = backend::LackShopPerMinute(ServerTables(), record) + 1.0;
    const int64_t base =
        ServerTables().Read(tables::GoldPack::Gold, 2) + static_cast<int64_t>(std::ceil(perMinute * 72 * 60));
    const auto levelGold = static_cast<uint32_t>(RoundToThousands(2 * base));
    const auto loginGold = static_cast<uint32_t>(RoundToThousands(base));
    // The first-purchase pack (charge type 25): its gold, gems and keys, and its first piece picked.
    const PaymentItems firstPurchase =
        Items(uuid, 20000, 300, {{ItemRow::eKeyGood, 3}},
              {Piece(tables::Weapon::kNumber, ServerLinks(tables::PayId::kTable, 25)[3].row, 1)});
    struct Case {
        const char* what;
        int payId;
        std::string payload;
    };
    const std::vector<Case> cases{
        // The week's first dynamic offer, pay id 12, runs from before the rig's start to Thursday.
        {"the dynamic offer of this run", 12, Payload(uuid, 0, {})},
        // The packs that a level or a login day offers, each once: 250, 256 and 257 are charge types.
        {"the level 5 pack", 251, Payload(uuid, 100, {{ItemRow::eMaterialWeapon, 60}}, levelGold)},
        {"the day-3 login pack", 257, Payload(uuid, 100, {{ItemRow::eKeyGood, 2}}, loginGold)},
        {"the day-7 login pack", 258, Payload(uuid, 300, {{ItemRow::eKeyEpic, 1}}, loginGold)},
        // The first-purchase pack and the special offer's first pack (charge type 26), once ever already.
        {"the first-purchase pack", 26, Enciphered(firstPurchase)},
        {"the special offer's first pack", 27, Payload(uuid, 0, {})},
    };
    for (const Case& given : cases) {
        const std::string what = given.what;
        CAPTURE(what);
        const std::vector<int64_t> before = Held();
        REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Pay(Sell(given.payId, given.payload))));
        const std::vector<int64_t> bought = Held();
        REQUIRE(bought != before);
        // A client that offers it again, and a player who buys it again: a new order, which the store sells.
        PlaneTcp::ReqPay again;
        again.set_orderinfo(Sell(given.payId, given.payload));
        CHECK(Refusal<PlaneTcp::RespPay>(std::move(again)) ==
              static_cast<uint32_t>(backend::ServerError::eAlreadyClaimed));
        CHECK(Held() == bought);
    }
}
