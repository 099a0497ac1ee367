/*
 * Runs the client's equipment operations against a backend and checks that both sides agree on
 * pieces, goods, gold, gems and worn slots. A typical test gives pieces to client and server
 * alike, sets the stage that opens the feature, starts an operation of PlaneTcpOp and runs the
 * game until the callback has answered. It then fetches the player's record from the server and
 * compares it with sums taken from the upgrade and price tables. Refusals are tried too, with the
 * record compared before and after, and many tests end by comparing the whole ledger with the
 * game's own state.
 */
#include "backend/ServerRig.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/table/DataSets.h"
#include "engine/core/runtime/Engine.h"
#include "game/Facets.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/EquipmentCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/LedgerCheck.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Crystal.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/Paths.h"
#include "tables/RecastCost.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

using Piece = NewPlayer::Piece;

// The goods that weapons are raised with. Each kind of piece may have its own: the chips' upgrade
// further down is paid with number 2 of the same range, 110'002.
constexpr uint32_t kWeaponParts = 11 * 10000 + 0;

// The gold that raising a piece from level 1 to this level has cost. Row n prices the step from
// level n + 1 to n + 2, so level 5 adds rows 0 to 3, and level 1 gives 0 because the loop does not
// run.
int64_t UpgradeGold(int level) {
    int64_t gold = 0;
    for (int row = 0; row <= level - 2; ++row) gold += Tables().Read(tables::EquipmentUpgrade::Gold, row);
    return gold;
}

// Adds the same rows as UpgradeGold, from the material column. The result is a bare number: which
// goods it counts depends on the kind of piece, and the caller picks their id.
int64_t UpgradeParts(int level) {
    int64_t parts = 0;
    for (int row = 0; row <= level - 2; ++row) parts += Tables().Read(tables::EquipmentUpgrade::Material, row);
    return parts;
}

}  // namespace

// Keeps two stores in step: the game's own objects, reached through Running, and the server's
// ledger and record, reached through Fund and EditRecord. A test that changes one of them by hand
// has to bring the other along before CheckMirrored, or the comparison reports the difference.
struct EquipmentRig : ClientServerRig {
    // Asks the server anew at each call, so a result kept in a variable is a snapshot. The tests
    // rely on that when they hold one from before an operation against one from after it.
    PlaneTcp::Person Person() { return Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person(); }
    /// A weapon that both the client and the server hold.
    Piece Weapon(std::string_view row, int level = 1) { return Give(tables::Weapon::kTable, row, level); }
    /// A piece of any kind that both the client and the server hold.
    Piece Give(TableId table, std::string_view row, int level = 1) {
        // The client's piece is made first because the server's grant is derived from it:
        // converting it yields the item id and the set index under which the ledger then books one
        // copy.
        Piece piece = NewPlayer::Give(table, row, level);
        const EquipmentItem item = ItemConverters::ConvertFrom(*piece);
        Fund([&](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(item.itemid(), item.suitindex()), 1);
        });
        return piece;
    }
    // An item id is the kind times 1'000'000, plus the table row times 1000, plus the level. A
    // weapon of row 2 at level 4 is 3'002'004. Raising a piece therefore changes its id, while its
    // set is kept apart from it, in the set index.
    static uint32_t IdOf(const Piece& piece) { return ItemConverters::ConvertFrom(*piece).itemid(); }
    /// The furthest stage, here and on the server: dismantling opens at the fourth, the recast at the seventh, the
    /// evolution at the fourteenth and the crystal cores at the fifteenth.
    void Reach(int stage) {
        // Client and server each hold the stage for themselves, so both are written. The value may
        // go down as well as up, which the tests use to stand one stage short of a feature.
        EditRecord(
            [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(static_cast<uint32_t>(stage)); });
        Running<PlayerProgress>().mAchieveStage_ = stage;
    }
    // Adds up all entries with this id instead of stopping at the first, so copies that are listed
    // apart, for instance under different set indexes, are counted together.
    uint32_t Held(const PlaneTcp::Person& person, uint32_t itemId) {
        uint32_t count = 0;
        for (const EquipmentItem& piece : person.equipmentpackage().items()) {
            if (piece.itemid() == itemId) count += piece.count();
        }
        return count;
    }
    // Goods that are not listed count as 0, so the difference between two snapshots also works for
    // goods that the player did not hold at first.
    uint32_t Goods(const PlaneTcp::Person& person, uint32_t key) {
        for (const GoodsItem& goods : person.goodpackage().items()) {
            if (goods.itemid() == key) return goods.count();
        }
        return 0;
    }
    // Each line returned describes one difference between ledger and game. They are captured
    // before the check, so that a failure prints them instead of just saying that the list was not
    // empty.
    void CheckMirrored() {
        const std::vector<std::string> lines = CheckLedgerMirrorsGame(*server);
        CAPTURE(Join(lines, "\n"));
        CHECK(lines.empty());
    }
    bool Dismantle(const Piece& piece) {
        // Empty means that no answer has come yet, which a plain bool could not tell from a
        // refusal. The callback writes into this local, so the function waits for it before
        // returning.
        std::optional<bool> outcome;
        PlaneTcpOp::DismantleEquipment(piece, [&](bool success) { outcome = success; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        // The pop-up removes the piece; the reply has set the gold and goods already.
        if (*outcome) Running<Workshop>().DismantleEquipment(piece);
        return *outcome;
    }
    /// The new pieces' item ids, none on a failure.
    std::vector<uint32_t> Forge(const std::vector<std::array<Piece, 3>>& groups) {
        // Filled even when the reply brings no pieces, so the wait ends on a refusal as well and
        // the caller gets an empty list. The ids keep the order in which the callback receives the
        // pieces.
        std::optional<std::vector<uint32_t>> made;
        PlaneTcpOp::CompositeEquipment(groups, [&](SharedList<BaseEquipmentData> pieces, auto) {
            made.emplace();
            for (const auto& piece : pieces) made->push_back(IdOf(piece));
        });
        REQUIRE(game.RunUntil([&] { return made.has_value(); }));
        return *made;
    }
};

TEST_CASE_FIXTURE(EquipmentRig, "a dismantled piece gives its own goods and its upgrades back, once") {
    LogIn();
    Reach(4);
    // Level 5 means four paid steps, so the refund checked below includes the table's rows 0 to 3
    // beside the piece's own goods.
    const Piece piece = Weapon("PulseBlue", 5);
    const PlaneTcp::Person before = Person();
    REQUIRE(Dismantle(piece));
    const PlaneTcp::Person after = Person();
    CHECK(Held(after, IdOf(piece)) == 0);
    // The weapon's own goods: its refund of parts and 100 gold.
    CHECK(after.gold() == before.gold() + 100 + UpgradeGold(5));
    CHECK(Goods(after, kWeaponParts) == Goods(before, kWeaponParts) + 9 + UpgradeParts(5));
    {
        // A refusal reports an error with this text, which is expected as long as this object
        // lives. The braces keep that to the one call, so that an error from a later step is not
        // covered.
        const ExpectedError tip("error code:");
        CHECK_FALSE(Dismantle(piece));
    }
    // The whole record is compared as bytes: a second dismantling that paid or took anything would
    // show here, whichever field it touched.
    CHECK(Person().SerializeAsString() == after.SerializeAsString());
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig,
                  "dismantling, the recast and the evolution open at their stages, and take nothing before") {
    LogIn();
    constexpr int64_t kCores = 11 * 10000 + 49;
    // Everything that the three operations need is handed out up front: pieces, gems and cores.
    // The stage is then the one thing that can still refuse them.
    const Piece spare = Weapon("PulseBlue", 5);
    const std::array<Piece, 3> greens{Weapon("PulseGreen", 3), Weapon("ScatterGreen", 2), Weapon("PulseGreen")};
    const Piece pulse = Weapon("PulseOrange", 6);
    const Piece scatter = Weapon("ScatterOrange", 9);
    Fund([](backend::Ledger& ledger) {
        // Twice the table's price, as the recast costs on a weekday; the test clock starts on a
        // Monday.
        ledger.Grant(backend::Holding::eDiamond, 0, int64_t{2} * Tables().Read(tables::RecastCost::Gems, 1));
        ledger.Grant(backend::Holding::eGoods, kCores, 5);
    });
    const auto recast = [&] {
        bool made = false;
        // The flag ends the wait as soon as a reply comes. On a refusal it stays false, the wait
        // runs to its short limit, and made is still false, which is why the result of the wait is
        // dropped here and not required.
        bool replied = false;
        PlaneTcpOp::RecastEquipment({greens.begin(), greens.end()}, [&](Piece piece, auto) {
            replied = true;
            made = piece != nullptr;
        });
        // A refusal calls nothing back.
        static_cast<void>(game.RunUntil([&] { return replied; }, 2));
        return made;
    };
    // Unlike the recast, the evolution calls back on a refusal too, so an answer is required here.
    const auto evolve = [&] {
        std::optional<bool> outcome;
        PlaneTcpOp::EvolutionEquipment(0, pulse, scatter, [&](bool success, auto) { outcome = success; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    };
    struct Case {
        std::string feature;
        int stage;
        std::function<bool()> run;
    };
    // The cases stand in rising order of stage, 4, 7 and 14, so each feature is tried with those
    // before it already open.
    for (const Case& c : {Case{"dismantling", 4, [&] { return Dismantle(spare); }}, Case{"the recast", 7, recast},
                          Case{"the evolution", 14, evolve}}) {
        CAPTURE(c.feature);
        // One stage short of the feature. The snapshot is taken after this change, since the stage
        // is itself part of the record and would otherwise make the two differ.
        Reach(c.stage - 1);
        const PlaneTcp::Person before = Person();
        {
            const ExpectedError tip("error code:");
            CHECK_FALSE(c.run());
        }
        CHECK(Person().SerializeAsString() == before.SerializeAsString());
        Reach(c.stage);
        CHECK(c.run());
    }
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig,
                  "three copies forge into the next quality at the highest level, and the rest is refused") {
    LogIn();
    // The levels 1, 4 and 2 differ on purpose: the forged piece takes the highest, 4, and what the
    // other two had cost comes back as gold and parts.
    const std::array<Piece, 3> copies{Weapon("PulseWhite", 1), Weapon("PulseWhite", 4), Weapon("PulseWhite", 2)};
    const std::array<Piece, 3> others{Weapon("PulseGreen"), Weapon("PulseGreen"), Weapon("PulseGreen")};
    const PlaneTcp::Person before = Person();
    {
        const ExpectedError tip("error code:");
        // Unlike pieces, one that is not held, and more than ten forgings at once.
        CHECK(Forge({{copies[0], copies[1], others[0]}}).empty());
        // Same kind and row as the copies but level 7, made from its id alone. The copies have
        // levels 1, 4 and 2, so neither side holds such a piece.
        CHECK(Forge({{copies[0], copies[1],
                      ItemConverters::ConvertFrom(copies[0]->mDataTypeIndex_ * 1'000'000u +
                                                  copies[0]->mDataIndex_ * 1000u + 7u)}})
                  .empty());
        CHECK(Forge(std::vector<std::array<Piece, 3>>(11, copies)).empty());
        // The first two groups could be forged by themselves, but the third asks for the pieces
        // that the first has used. The whole request is refused, and the record below shows that
        // not even the good groups were carried out.
        CHECK(Forge({others, copies, others}).empty());
    }
    CHECK(Person().SerializeAsString() == before.SerializeAsString());

    // The results come in the order of the groups: the whites' green piece first, then the greens'
    // blue one.
    const std::vector<uint32_t> made = Forge({copies, others});
    REQUIRE(made.size() == 2);
    const int green = NewPlayer::Row(tables::Weapon::kTable, "PulseGreen");
    const int blue = NewPlayer::Row(tables::Weapon::kTable, "PulseBlue");
    // 3'000'000 marks a weapon and the last three digits are the level, here 4 from the level-4
    // copy. The blue piece below ends in 1, as all three of its greens were at level 1.
    CHECK(made[0] == 3'000'000 + green * 1000 + 4);
    CHECK(made[1] == 3'000'000 + blue * 1000 + 1);
    const PlaneTcp::Person after = Person();
    CHECK(Held(after, made[0]) == 1);
    CHECK(Held(after, IdOf(copies[1])) == 0);
    CHECK(Held(after, IdOf(copies[2])) == 0);
    // The starter weapon is a level-1 copy as well, and stays.
    CHECK(Held(after, IdOf(copies[0])) == 1);
    CHECK(Held(after, IdOf(others[0])) == 0);
    // What the two lower copies had cost to raise comes back.
    CHECK(after.gold() == before.gold() + UpgradeGold(1) + UpgradeGold(2));
    CHECK(Goods(after, kWeaponParts) == Goods(before, kWeaponParts) + UpgradeParts(2));
    CheckMirroredAfterRestart();
    CheckMirrored();
}

TEST_CASE_FIXTURE(
    EquipmentRig,
    "a recast costs twice the table's gems on a weekday and once at the weekend, and its pieces go once") {
    LogIn();
    Reach(7);
    std::array<Piece, 3> pieces{Weapon("PulseGreen", 3), Weapon("ScatterGreen", 2), Weapon("PulseGreen", 1)};
    const int gems = Tables().Read(tables::RecastCost::Gems, 1);
    std::optional<uint32_t> made;
    const auto recast = [&] {
        // Cleared before each try, so that a refused recast cannot pass for a success by leaving
        // the id of an earlier one.
        made.reset();
        bool replied = false;
        PlaneTcpOp::RecastEquipment({pieces.begin(), pieces.end()}, [&](Piece piece, auto) {
            replied = true;
            if (piece) made = IdOf(piece);
        });
        // A refusal calls nothing back.
        static_cast<void>(game.RunUntil([&] { return replied; }, 2));
    };
    {
        // The three pieces are held and the stage is reached, but no gems have been granted yet.
        const ExpectedError tip("error code:");
        recast();
        CHECK_FALSE(made);
    }
    // The test clock starts on a Monday.
    REQUIRE(backend::CalendarAt(Engine::Current().Options().clock->UtcMillis()).weekday == 1);
    // Exactly the weekday price: the 0 gems checked afterwards show that neither one nor three
    // times the table's amount was taken.
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, int64_t{2} * gems); });
    const PlaneTcp::Person before = Person();
    recast();
    REQUIRE(made);
    // The level is in the id's last three digits, and the new piece takes the highest of 3, 2 and
    // 1.
    CHECK(*made % 1000 == 3);
    const PlaneTcp::Person after = Person();
    CHECK(after.diamond() == 0);
    CHECK(Held(after, *made) == 1);
    // The level-2 piece makes a clear witness, since the new piece has level 3 and cannot share
    // its id.
    CHECK(Held(after, IdOf(pieces[1])) == 0);
    // Of the two lower pieces just the one at level 2 had cost gold; the level-3 piece's upgrades
    // stay in the result.
    CHECK(after.gold() == before.gold() + UpgradeGold(2));
    {
        const ExpectedError tip("error code:");
        recast();
        CHECK_FALSE(made);
    }

    // On Saturday the table's gems are enough.
    game.Clock().Advance(std::chrono::days(5));
    // New pieces, because the first three are used up. Five days after Monday it is Saturday, and
    // the grant that follows is half of what the first recast took.
    pieces = {Weapon("LanceGreen"), Weapon("LanceGreen"), Weapon("RailGreen")};
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, gems); });
    recast();
    CHECK(made);
    CHECK(Person().diamond() == 0);
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig,
                  "a worn piece that is forged away leaves the new piece worn, and an emptied slot is kept") {
    LogIn();
    // Not the starter weapon, which is a copy too.
    const std::array<Piece, 3> copies{Weapon("PulseWhite", 2), Weapon("PulseWhite", 2), Weapon("PulseWhite", 2)};
    PlaneTcp::ReqChangeEquipment wear;
    wear.set_equipindex(0);
    *wear.mutable_equipitem() = ItemConverters::ConvertFrom(*copies[0]);
    // A copy is sent because the same request is needed again at the end, when the piece in it is
    // gone.
    Get<PlaneTcp::RespChangeEquipment>(PlaneTcp::ReqChangeEquipment(wear));
    const std::vector<uint32_t> made = Forge({copies});
    REQUIRE(made.size() == 1);
    const PlaneTcp::Person after = Person();
    bool worn = false;
    // The weapon's slot is position 0. The piece worn there was used up by the forging, so the
    // server has to put the new id in its place by itself.
    for (const EquipedEQ& slot : after.equipedeqs()) worn |= slot.pos() == 0 && slot.itemid() == made[0];
    CHECK(worn);
    // The slot is emptied twice, as dismantling does after the piece is gone; the game empties its own first.
    Running<WornEquipment>().UnsetEquipmentFromPos(EquipGoodPos::eWeapon);
    // A request that names a slot but no piece empties it. Sending it twice shows that emptying an
    // empty slot is accepted.
    PlaneTcp::ReqChangeEquipment empty;
    empty.set_equipindex(0);
    Get<PlaneTcp::RespChangeEquipment>(PlaneTcp::ReqChangeEquipment(empty));
    Get<PlaneTcp::RespChangeEquipment>(std::move(empty));
    const PlaneTcp::Person emptied = Person();
    // An empty slot is one without an entry in the list, not an entry without a piece.
    for (const EquipedEQ& slot : emptied.equipedeqs()) CHECK(slot.pos() != 0);
    // The piece was used up in the forging, and wearing one that is not held gives 404.
    CHECK(Refusal<PlaneTcp::RespChangeEquipment>(std::move(wear)) == 404);

    CheckMirroredAfterRestart();
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig, "a piece is worn in one slot: a second slot takes it only from a second copy") {
    LogIn();
    const Piece piece = Give(tables::Chip::kTable, "TargetWhite", 2);
    // Converts the same piece for whichever slot is asked, so the requests differ in nothing but
    // the slot.
    const auto wear = [&](uint32_t slot) {
        PlaneTcp::ReqChangeEquipment request;
        request.set_equipindex(slot);
        *request.mutable_equipitem() = ItemConverters::ConvertFrom(*piece);
        return request;
    };
    Get<PlaneTcp::RespChangeEquipment>(wear(2));
    // The one copy held is already worn in slot 2, so there is none left for slot 3.
    CHECK(Refusal<PlaneTcp::RespChangeEquipment>(wear(3)) == 404);
    // The same slot again is no second slot.
    Get<PlaneTcp::RespChangeEquipment>(wear(2));
    // Same row and same level give the same item id, so the server now counts two copies of it and
    // slot 3 can have the second.
    Give(tables::Chip::kTable, "TargetWhite", 2);
    Get<PlaneTcp::RespChangeEquipment>(wear(3));
    const PlaneTcp::Person after = Person();
    int worn = 0;
    for (const EquipedEQ& slot : after.equipedeqs()) worn += slot.itemid() == IdOf(piece) ? 1 : 0;
    CHECK(worn == 2);
}

TEST_CASE_FIXTURE(EquipmentRig, "a piece is worn only in a slot of its kind, and a misfit leaves the slot as it was") {
    LogIn();
    // One kind of piece: a row to take a sample from and the slots that accept it.
    struct Kind {
        TableId table;
        std::string_view row;
        std::vector<uint32_t> slots;
    };
    // Together the kinds cover slots 0 to 7 once: one slot each for weapon and armor, two each for
    // chips, wingmen and skill modules. Trying five pieces in eight slots makes 40 attempts, of
    // which 8 fit.
    const std::vector<Kind> kinds{{tables::Weapon::kTable, "PulseWhite", {0}},
                                  {tables::Armor::kTable, "AlloyWhite", {1}},
                                  {tables::Chip::kTable, "TargetWhite", {2, 3}},
                                  {tables::Wingman::kTable, "DartWhite", {4, 5}},
                                  {tables::SkillModule::kTable, "InfernoWhite", {6, 7}}};
    // Gives nothing for an empty slot, so a comparison before and after a refusal also notices a
    // slot that was filled by mistake.
    const auto wornIn = [&](uint32_t slot) -> std::optional<uint32_t> {
        const PlaneTcp::Person person = Person();
        for (const EquipedEQ& entry : person.equipedeqs()) {
            if (entry.pos() == slot) return entry.itemid();
        }
        return std::nullopt;
    };
    for (const Kind& kind : kinds) {
        // A high level: a piece worn out of place would count its levels in the power ranking's ceiling.
        const Piece piece = Give(kind.table, kind.row, 9);
        for (uint32_t slot = 0; slot < 8; ++slot) {
            CAPTURE(kind.row);
            CAPTURE(slot);
            PlaneTcp::ReqChangeEquipment wear;
            wear.set_equipindex(slot);
            *wear.mutable_equipitem() = ItemConverters::ConvertFrom(*piece);
            const std::optional<uint32_t> before = wornIn(slot);
            if (std::ranges::find(kind.slots, slot) != kind.slots.end()) {
                Get<PlaneTcp::RespChangeEquipment>(std::move(wear));
                CHECK(wornIn(slot) == IdOf(piece));
                // Taken off again, so that the one copy may go into the kind's other slot.
                PlaneTcp::ReqChangeEquipment empty;
                // No item is set, so this request takes the piece off.
                empty.set_equipindex(slot);
                Get<PlaneTcp::RespChangeEquipment>(std::move(empty));
            } else {
                // A piece in a slot of another kind is a bad request, 400, as opposed to the 404
                // for a copy that is not available.
                CHECK(Refusal<PlaneTcp::RespChangeEquipment>(std::move(wear)) == 400);
                CHECK(wornIn(slot) == before);
            }
        }
    }
}

TEST_CASE_FIXTURE(EquipmentRig,
                  "crystals fuse three to one, and go into sockets that are open in turn and that they fit") {
    LogIn();
    // Crystal ids are 1'170'000 plus the table row. They carry no level: Ruby1 and Ruby2 are rows
    // of their own.
    const uint32_t ruby1 = 1'170'000 + static_cast<uint32_t>(NewPlayer::Row(tables::Crystal::kTable, "Ruby1"));
    const uint32_t ruby2 = 1'170'000 + static_cast<uint32_t>(NewPlayer::Row(tables::Crystal::kTable, "Ruby2"));
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eCrystal, ruby1, 7); });
    // Turns an operation that answers through a callback into a plain result: it hands the
    // operation a callback that stores the outcome, runs the game until it has come, and returns
    // it. The operation has to pass the callback on, or the requirement fails.
    const auto done = [&](const std::function<void(std::function<void(bool)>)>& operation) {
        std::optional<bool> outcome;
        operation([&](bool success) { outcome = success; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    };
    const auto cores = [&](uint32_t itemId) {
        const PlaneTcp::Person person = Person();
        for (const CrystalNucleusItem& core : person.cnsarray()) {
            if (core.itemid() == itemId) return core.count();
        }
        return 0u;
    };
    engine::OrderedMap<uint32_t, int> fusions;
    // The key is the crystal to use up and the value the number of fusions. Two fusions take 2 * 3
    // = 6 of the seven Ruby1 and leave one, and make two Ruby2.
    fusions[ruby1] = 2;
    // The cores open with the homeland's stage: before it no fusion is made and no socket opened.
    Reach(14);
    const PlaneTcp::Person early = Person();
    {
        const ExpectedError tips("error code:");
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::CompositeCrystals(&fusions, std::move(callback)); }));
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::UnlockCrystalSlot(0, 0, std::move(callback)); }));
    }
    CHECK(Person().SerializeAsString() == early.SerializeAsString());
    Reach(15);
    CHECK(done([&](auto callback) { PlaneTcpOp::CompositeCrystals(&fusions, std::move(callback)); }));
    CHECK(cores(ruby1) == 1);
    CHECK(cores(ruby2) == 2);
    {
        const ExpectedError tips("error code:");
        // Not three left; a socket past a locked one; a socket still locked; a socket of another position's kind.
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::CompositeCrystals(&fusions, std::move(callback)); }));
        // So many fusions that three cores each would wrap round to two.
        engine::OrderedMap<uint32_t, int> wrapping;
        // Three times this number is 4'294'967'298, which in 32 bits wraps to 2, just the number
        // of Ruby2 held. A server that multiplied in 32 bits would find the cores sufficient.
        wrapping[ruby2] = 0x55555556;
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::CompositeCrystals(&wrapping, std::move(callback)); }));
        // The second socket of position 0 is asked for while its first is still locked; sockets
        // open in turn.
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::UnlockCrystalSlot(0, 1, std::move(callback)); }));
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::EquipCrystal(0, 0, ruby2, std::move(callback)); }));
        // This one succeeds, so that the refusal after it comes from a ruby not fitting position 1
        // and not from a locked socket.
        CHECK(done([&](auto callback) { PlaneTcpOp::UnlockCrystalSlot(1, 0, std::move(callback)); }));
        CHECK_FALSE(done([&](auto callback) { PlaneTcpOp::EquipCrystal(1, 0, ruby2, std::move(callback)); }));
    }
    // The first socket is free, the second costs gems.
    CHECK(done([&](auto callback) { PlaneTcpOp::UnlockCrystalSlot(0, 0, std::move(callback)); }));
    CHECK(done([&](auto callback) { PlaneTcpOp::EquipCrystal(0, 0, ruby2, std::move(callback)); }));
    // The socket already holds the Ruby2. Putting the Ruby1 in gives the Ruby2 back, so the bag
    // then counts none of the first and two of the second.
    CHECK(done([&](auto callback) { PlaneTcpOp::EquipCrystal(0, 0, ruby1, std::move(callback)); }));
    CHECK(cores(ruby1) == 0);
    CHECK(cores(ruby2) == 2);
    // Taking the crystal out returns it to the bag: Ruby1 goes from 0 back to 1.
    CHECK(done([&](auto callback) { PlaneTcpOp::UnEquipCrystal(0, 0, std::move(callback)); }));
    CHECK(cores(ruby1) == 1);
    CheckMirroredAfterRestart();
    // The crystal window marks a socket open in its record on the reply; here the operations ran by themselves.
    for (const int position : {0, 1})
        Running<EquipmentCatalogue>().GetCrystalInlaidDataByIndex(position)->UnlockSlot(0);
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig,
                  "an evolution takes its two pieces and cores, and a remake changes the set and counts") {
    LogIn();
    Reach(14);
    constexpr int64_t kCores = 11 * 10000 + 49;
    const Piece pulse = Weapon("PulseOrange", 6);
    const Piece scatter = Weapon("ScatterOrange", 9);
    const auto evolve = [&](const Piece& first, const Piece& second) {
        std::optional<bool> outcome;
        PlaneTcpOp::EvolutionEquipment(0, first, second, [&](bool success, auto) { outcome = success; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    };
    {
        const ExpectedError tips("error code:");
        // First without cores, then with the cores but the two pieces in the wrong order. Neither
        // try uses anything up, so the evolution that follows still finds all it needs.
        CHECK_FALSE(evolve(pulse, scatter));
        Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kCores, 5); });
        CHECK_FALSE(evolve(scatter, pulse));
    }
    REQUIRE(evolve(pulse, scatter));
    // The red piece takes the higher level of the two, 9 from 6 and 9, and so its id ends in 009.
    const uint32_t lance = 3'000'000 + NewPlayer::Row(tables::Weapon::kTable, "LanceRed") * 1000 + 9;
    PlaneTcp::Person after = Person();
    CHECK(Held(after, lance) == 1);
    CHECK(Held(after, IdOf(pulse)) == 0);
    // All five cores are spent, so the evolution's price is exactly what was granted.
    CHECK(Goods(after, kCores) == 0);

    // The red lance takes a new set from two yellow pieces, which cost no cores, at the highest level of the three.
    const auto remake = [&](const Piece& piece, const Piece& first, const Piece& second) {
        // The id of the remade piece, or 0 on a refusal, then the points and the count won towards
        // the card.
        std::optional<std::tuple<uint32_t, uint32_t, uint32_t>> outcome;
        int suit = 0;
        // The two materials go first and the piece to remake last. No worn slot is named, since
        // this piece lies in the bag.
        PlaneTcpOp::RemakeEquipment({first, second, piece}, 0, false, EquipGoodPos::eNone,
                                    [&](Piece remade, uint32_t points, uint32_t won) {
                                        outcome.emplace(remade ? IdOf(remade) : 0, points, won);
                                        if (remade) suit = remade->mSuitIndex_;
                                    });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        // The result pop-up remakes the bag's piece with the server's set.
        if (std::get<0>(*outcome) != 0) {
            std::vector<std::shared_ptr<BaseItemData>> refunds;
            Running<Workshop>().RandSuitForEquipments({piece, first, second}, refunds, suit);
        }
        return *outcome;
    };
    // The evolution made this piece inside the game, so the test has no pointer to it yet and
    // looks it up in the client's bag by its id.
    Piece red;
    for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) {
        if (IdOf(piece) == lance) red = piece;
    }
    REQUIRE(red);
    const Piece yellow1 = Weapon("LanceYellow", 12);
    const Piece yellow2 = Weapon("SeekerYellow", 3);
    const uint32_t gold = Person().gold();
    const auto [remade, points, won] = remake(red, yellow1, yellow2);
    // The last three digits rise from 9 to 12, the highest level of the three pieces, while kind
    // and row stay the same.
    CHECK(remade == lance + 3);
    // Two yellow pieces count 4 + 4 - 5 towards the card.
    CHECK(points == 3);
    CHECK(won == 0);
    after = Person();
    CHECK(Held(after, lance) == 0);
    REQUIRE(after.equipmentpackage().items_size() > 0);
    bool suited = false;
    for (const EquipmentItem& piece : after.equipmentpackage().items()) {
        // The new set is not part of the item id, so it is looked for in the entry's set index,
        // where 0 means none.
        suited |= piece.itemid() == lance + 3 && piece.suitindex() > 0;
    }
    CHECK(suited);
    // The red piece's 9 levels and the second yellow's 3 are refunded. The level-12 piece lends
    // its level to the result, so its cost does not come back.
    CHECK(after.gold() == gold + UpgradeGold(9) + UpgradeGold(3));
    {
        const ExpectedError tip("error code:");
        // The materials are gone, and a piece without a recipe is not remade.
        CHECK(std::get<0>(remake(red, yellow1, yellow2)) == 0);
    }
    CheckMirroredAfterRestart();
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig, "the bag's third piece of a forge is sold once for its quality's gems, and no other") {
    LogIn();
    const int purplePrice = Tables().Read(tables::Paths::FusePurpleGems, tables::Paths::row::Only);
    const int betterPrice = Tables().Read(tables::Paths::FuseGems, tables::Paths::row::Only);
    // The two prices have to differ for the total below to tell them apart: charging the lower one
    // twice would leave gems over.
    REQUIRE(betterPrice > purplePrice);
    const int64_t gems = purplePrice + betterPrice;
    Fund([gems](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, gems); });
    // The ledger has just been given the gems; the client's wallet gets the same amount here, so
    // that both sides start level.
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, static_cast<int>(gems), false);
    // The piece is created for the request alone. Nobody holds it before the purchase, which is
    // what sets it apart from the pieces made with Weapon.
    const auto buy = [&](std::string_view row) {
        std::optional<bool> outcome;
        const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(
            Storage::CreateBaseItem(tables::Weapon::kTable.number, NewPlayer::Row(tables::Weapon::kTable, row), 1));
        PlaneTcpOp::EquipPayment([&](bool success) { outcome = success; }, piece);
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    };
    // Two of three copies are what makes the bag offer the third. The blue pair is there as well,
    // to show that a waiting forge is not enough when the quality is not for sale.
    for (int copy = 0; copy < 2; ++copy) Weapon("PulsePurple");
    for (int copy = 0; copy < 2; ++copy) Weapon("PulseYellow");
    Weapon("PulseBlue");
    Weapon("PulseBlue");
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(buy("PulseBlue"));      // not a piece that the bag offers
        CHECK_FALSE(buy("ScatterPurple"));  // no forge waits for it
    }
    CHECK(buy("PulsePurple"));
    CHECK(buy("PulseYellow"));
    const PlaneTcp::Person person = Person();
    // One purple and one yellow purchase cost purplePrice + betterPrice, the whole grant.
    CHECK(person.diamond() == 0);
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(buy("PulsePurple"));  // three are held now
    }
    CHECK(Person().diamond() == person.diamond());
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig, "every piece forged counts toward the week's and the first week's forge tasks") {
    LogIn();
    const std::array<Piece, 3> white{Weapon("PulseWhite", 1), Weapon("PulseWhite", 4), Weapon("PulseWhite", 2)};
    const std::array<Piece, 3> green{Weapon("PulseGreen"), Weapon("PulseGreen"), Weapon("PulseGreen")};
    PlaneTcp::ReqDealWeeklyTask weekly;
    weekly.set_taskindex(10);
    // The task's reward is refused as long as it is not done. A copy is sent, so that the same
    // request can be repeated after the forging.
    CHECK(Refusal<PlaneTcp::RespDealWeeklyTask>(PlaneTcp::ReqDealWeeklyTask(weekly)) == 1007);
    // Two groups in one request: they have to count as two pieces forged, not as one request.
    REQUIRE(Forge({white, green}).size() == 2);
    uint32_t novice = 0;
    const PlaneTcp::Person person = Person();
    // A task without an entry leaves the count at 0, so a missing entry fails the check below like
    // a wrong number does.
    for (const NoviceTaskCompleteData& entry : person.allnovicetaskdata().alltaskcompletedata())
        if (entry.tasktype() == 14) novice = entry.completecount();
    CHECK(novice == 2);
    // The week's task of two pieces forged is done, and pays.
    CHECK(Get<PlaneTcp::RespDealWeeklyTask>(std::move(weekly)).has_rewarditems());
}

// The reply's worn set replaces the client's only when it is not empty: a weapon used up as the last worn piece would
// leave the server without one and the client with a piece that it no longer holds.
TEST_CASE_FIXTURE(EquipmentRig, "an evolved piece is worn in the slot of the worn piece that it was evolved from") {
    LogIn();
    Reach(14);
    constexpr int64_t kCores = 11 * 10000 + 49;
    const Piece pulse = Weapon("PulseOrange", 6);
    const Piece scatter = Weapon("ScatterOrange", 9);
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kCores, 5); });
    // Worn through the game itself, not by a request of the test. The second of running that
    // follows lets the game tell the server, and the requirement after it makes sure that this has
    // happened before the evolution starts.
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eWeapon, pulse, true);
    game.RunSeconds(1);
    REQUIRE(Person().equipedeqs_size() == 1);
    std::optional<bool> outcome;
    PlaneTcpOp::EvolutionEquipment(0, pulse, scatter, [&](bool success, auto) { outcome = success; });
    REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
    REQUIRE(*outcome);
    const uint32_t lance = 3'000'000 + NewPlayer::Row(tables::Weapon::kTable, "LanceRed") * 1000 + 9;
    const PlaneTcp::Person after = Person();
    // Still one worn piece: the evolved one takes over the entry, and the slot is neither lost nor
    // doubled.
    REQUIRE(after.equipedeqs_size() == 1);
    CHECK(after.equipedeqs(0).pos() == 0);
    CHECK(after.equipedeqs(0).itemid() == lance);
    // The client's own slot is looked at too, since the server's record alone would not show that
    // the game took over the new piece.
    const Piece worn = Running<WornEquipment>().GetEquipmentByPos<BaseEquipmentData>(EquipGoodPos::eWeapon);
    REQUIRE(worn);
    CHECK(IdOf(worn) == lance);
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig,
                  "an upgrade of one of two like pieces worn side by side raises the one in its own slot") {
    LogIn();
    // Given to the client alone, unlike the rig's Give, because the server's two copies are
    // granted together below. Both chips have one id, so the slot is all that can tell them apart.
    const Piece left = NewPlayer::Give(tables::Chip::kTable, "TargetWhite");
    const Piece right = NewPlayer::Give(tables::Chip::kTable, "TargetWhite");
    Fund([&](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(IdOf(left), 0), 2);
        // Just enough gold and chip parts for one step, from level 1 to 2.
        ledger.Grant(backend::Holding::eGold, 0, UpgradeGold(2));
        ledger.Grant(backend::Holding::eGoods, 11 * 10000 + 2, UpgradeParts(2));
    });
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eLeftMicrochip, left, true);
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eRightMicrochip, right, true);
    game.RunSeconds(1);
    // As the workshop does: raised here first, then told to the server with the slot that its window opened on.
    ++right->mLv_;
    std::optional<bool> outcome;
    PlaneTcpOp::UpgradeEquipment(right, 1, EquipGoodPos::eRightMicrochip,
                                 [&](bool success, auto) { outcome = success; });
    REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
    REQUIRE(*outcome);
    // The raised level has changed the right chip's id by one, so the slots now hold different
    // ids: the old one at position 2 and the new one at position 3.
    const PlaneTcp::Person after = Person();
    std::map<uint32_t, uint32_t> worn;
    for (const EquipedEQ& entry : after.equipedeqs()) worn[entry.pos()] = entry.itemid();
    CHECK(worn[2] == IdOf(left));
    CHECK(worn[3] == IdOf(right));
}

TEST_CASE_FIXTURE(EquipmentRig, "a dismantled piece worn beside a like one leaves only its own slot empty") {
    LogIn();
    Reach(4);
    const Piece left = NewPlayer::Give(tables::Chip::kTable, "TargetWhite");
    const Piece right = NewPlayer::Give(tables::Chip::kTable, "TargetWhite");
    // One grant of two copies matches the two chips given to the client above.
    Fund([&](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(IdOf(left), 0), 2);
    });
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eLeftMicrochip, left, true);
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eRightMicrochip, right, true);
    game.RunSeconds(1);
    REQUIRE(Dismantle(right));
    // The game tells the slot that it empties.
    game.RunSeconds(1);
    const PlaneTcp::Person after = Person();
    // Slots by position, with 2 for the left chip and 3 for the right one. An emptied slot has no
    // entry, so its absence from the map is what is checked.
    std::map<uint32_t, uint32_t> worn;
    for (const EquipedEQ& entry : after.equipedeqs()) worn[entry.pos()] = entry.itemid();
    CHECK(worn[2] == IdOf(left));
    CHECK_FALSE(worn.contains(3));
    CheckMirrored();
}

TEST_CASE_FIXTURE(EquipmentRig, "a remade piece worn beside a like one takes its new set in its own slot") {
    LogIn();
    constexpr int64_t kCores = 11 * 10000 + 49;
    // Gives one chip to the client and books it on the server without a set, so the two red chips
    // start out indistinguishable but for their slots.
    const auto chip = [&](std::string_view row) {
        const Piece piece = NewPlayer::Give(tables::Chip::kTable, row);
        Fund([&](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(IdOf(piece), 0), 1);
        });
        return piece;
    };
    const Piece left = chip("TargetRed");
    const Piece right = chip("TargetRed");
    const Piece first = chip("TargetYellow");
    const Piece second = chip("OverclockYellow");
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kCores, 10); });
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eLeftMicrochip, left, true);
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eRightMicrochip, right, true);
    game.RunSeconds(1);
    // Becomes the new set's index, or -1 when the reply brings no piece, so that a refusal ends
    // the wait and then fails the requirement of a set above 0.
    std::optional<int> suit;
    // The right chip's slot goes with the request: by item id and set alone, the server could not
    // tell which of the two worn chips is meant.
    PlaneTcpOp::RemakeEquipment({first, second, right}, 0, false, EquipGoodPos::eRightMicrochip,
                                [&](Piece remade, uint32_t, uint32_t) { suit = remade ? remade->mSuitIndex_ : -1; });
    REQUIRE(game.RunUntil([&] { return suit.has_value(); }));
    REQUIRE(*suit > 0);
    const PlaneTcp::Person after = Person();
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> worn;
    for (const EquipedEQ& entry : after.equipedeqs()) worn[entry.pos()] = {entry.itemid(), entry.suitindex()};
    // All four chips are at level 1, so the remake leaves the item id as it was and changes only
    // the set. The left chip keeps set 0, and the right one carries the set that the reply gave.
    CHECK(worn[2] == std::pair{IdOf(left), 0u});
    CHECK(worn[3] == std::pair{IdOf(right), static_cast<uint32_t>(*suit)});
}
