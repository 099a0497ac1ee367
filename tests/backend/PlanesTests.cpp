/*
 * Drives the running game's purchases of planes, pilots and talents against a server, and checks
 * that both end with the same goods. A test logs in, seeds the server's record and the game's own
 * state with equal amounts, runs a client operation until it answers, and then books in the game
 * what the windows would. The server's side is read back with Person(), and the two sides are
 * compared at the end. A change made by hand on one side needs its twin on the other, or that
 * comparison says nothing about the operation.
 */
#include "backend/ServerRig.h"
#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/rules/TalentType.h"
#include "data/table/DataSets.h"
#include "game/Facets.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/LedgerCheck.h"
#include "tables/Pilot.h"
#include "tables/PilotUpgrade.h"
#include "tables/Plane.h"
#include "tables/TalentUpgrade.h"

namespace {

/// Dax's badges.
constexpr int64_t kDaxBadge = 11 * 10000 + 63;

}  // namespace

struct PlanesRig : ClientServerRig {
    // Each call asks the server again, so the result is a snapshot: one taken before an operation
    // can be compared with one taken after it.
    PlaneTcp::Person Person() { return Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person(); }
    static int Row(TableId table, std::string_view name) { return NewPlayer::Row(table, name); }
    static int Price(Column<int> column, TableId table, std::string_view name) {
        return Tables().Read(column, Row(table, name));
    }
    /// Runs a client operation that calls back with its success.
    bool Run(const std::function<void(std::function<void(bool)>)>& operation) {
        // Empty means not answered yet, which a plain bool could not tell from a refusal. The wait
        // below ends on any answer, and the test stops there if none comes.
        std::optional<bool> outcome;
        operation([&](bool success) { outcome = success; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    }
    /// Goods that earlier play brought, on both sides.
    void Earn(int gold, int gems, ItemType goods = ItemType::eGold, int count = 0) {
        Fund([&](backend::Ledger& ledger) {
            // Holdings of gold and gems have no kinds, so their id is 0. Goods are told apart by
            // id: item type 63 is granted as 110063.
            ledger.Grant(backend::Holding::eGold, 0, gold);
            ledger.Grant(backend::Holding::eDiamond, 0, gems);
            if (count > 0) ledger.Grant(backend::Holding::eGoods, 11 * 10000 + static_cast<int>(goods), count);
        });
        Wallet& wallet = Running<Wallet>();
        // The wallet's setters take a total, not a difference, so what it already holds is added
        // first.
        wallet.SetGoldValue(wallet.GoldCount() + gold);
        wallet.SetDiamondDebug(wallet.DiamondCount() + gems);
        if (count > 0) NewPlayer::Give(goods, count);
    }
    // The windows book an owned plane or pilot, a pilot's level and its costs by themselves once the server agrees.
    bool BuyPlane(int plane) {
        const bool bought = Run([&](auto done) { PlaneTcpOp::BuyPlane(plane, std::move(done)); });
        // A refusal returns before any bookkeeping, so the game keeps the state it had.
        if (!bought) return false;
        PlayerPlaneData& data = *Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(plane));
        data.mGotTag_ = true;
        // Gold and gems come back from the reply; week coins only the window takes.
        if (data.mCostType_ == UnlockType::eWeekRewardObj) {
            Running<Storage>().ConsumeStorageItem(ItemType::eWeekCoin, data.mCostVal_, false);
        }
        return true;
    }
    bool BuyPilot(int pilot) {
        const bool bought = Run([&](auto done) { PlaneTcpOp::BuyPilot(pilot, std::move(done)); });
        if (bought) Running<Roster>().GetAllPilotDataDic()[static_cast<PilotType>(pilot)]->mGotTag_ = true;
        return bought;
    }
    bool UpgradePilot(int pilot, int levels) {
        // One request covers all the levels, and the server answers for them together. Only the
        // badges are booked below, not the gold.
        const bool raised = Run([&](auto done) { PlaneTcpOp::UpgradePilot(pilot, levels, std::move(done)); });
        if (!raised) return false;
        PilotData& data = *Running<Roster>().GetAllPilotDataDic()[static_cast<PilotType>(pilot)];
        for (int level = 0; level < levels; ++level) {
            // Row level - 1 prices the step up from that level, so the price must be read before
            // the level is raised. Three levels from level 1 read rows 0, 1 and 2 and end at level
            // 4.
            Running<Storage>().ConsumeStorageItem(data.mMaterialType_,
                                                  Tables().Read(tables::PilotUpgrade::Material, data.mLv_ - 1), false);
            ++data.mLv_;
        }
        return true;
    }
    // Sets ownership and level on both sides without a price, which lets a test start from any
    // level, even the one past the table's last row.
    void OwnPilot(int pilot, int level) {
        Fund([&](backend::Ledger& ledger) { ledger.SetLevel(backend::Holding::ePilot, pilot, level); });
        PilotData& data = *Running<Roster>().GetAllPilotDataDic()[static_cast<PilotType>(pilot)];
        data.mGotTag_ = true;
        data.mLv_ = level;
    }
    void CheckMirrored() {
        // Each line tells of one difference, so an empty list means that the two sides agree. The
        // capture prints the lines when the check fails.
        const std::vector<std::string> lines = CheckLedgerMirrorsGame(*server);
        CAPTURE(Join(lines, "\n"));
        CHECK(lines.empty());
    }
    /// The level of an owned row: the levels are listed by row.
    template <class Owned, class Levels>
    static int Level(const Owned& owned, const Levels& levels, int row) {
        // The list of owned rows is only searched; the level is then found by the row itself, not
        // by its place in that list. Row 5 reads levels[5] even if it is the second one owned. A
        // row that is not owned, or lies past the end of the levels, gives 0.
        if (std::ranges::find(owned, row) == owned.end() || row >= levels.size()) return 0;
        return static_cast<int>(levels[row]);
    }
};

TEST_CASE_FIXTURE(PlanesRig, "a plane and a pilot are bought once, each in its own price, and refused when short") {
    LogIn();
    const int outrider = Row(tables::Plane::kTable, "Comet");
    const int bulwark = Row(tables::Plane::kTable, "Emperor");
    const int aurora = Row(tables::Plane::kTable, "Starlight");
    const int brann = Row(tables::Pilot::kTable, "Brann");
    const PlaneTcp::Person before = Person();
    {
        // Each refusal shows its tip and changes nothing.
        const ExpectedError tips("error code:");
        CHECK_FALSE(BuyPlane(outrider));
        CHECK_FALSE(BuyPlane(bulwark));
        CHECK_FALSE(BuyPlane(aurora));
        // A new player owns row 0 already: the loop further down finds it at level 1 although this
        // purchase is refused.
        CHECK_FALSE(BuyPlane(0));
        CHECK_FALSE(BuyPlane(999));
        CHECK_FALSE(BuyPlane(Row(tables::Plane::kTable, "Grey")));
        CHECK_FALSE(BuyPilot(brann));
    }
    // The serialized bytes take in the whole record, so a refusal that changed anything in it
    // would show, not only one that took money.
    CHECK(Person().SerializeAsString() == before.SerializeAsString());

    // Comet and Brann are priced in gems and Emperor in gold. The prices come from the tables, so
    // the test holds when those change.
    const int gems = Price(tables::Plane::Price, tables::Plane::kTable, "Comet") +
                     Price(tables::Pilot::Price, tables::Pilot::kTable, "Brann");
    const int gold = Price(tables::Plane::Price, tables::Plane::kTable, "Emperor");
    Earn(gold, gems + 1, ItemType::eWeekCoin, 600);
    CHECK(BuyPlane(outrider));
    CHECK(BuyPlane(bulwark));
    CHECK(BuyPlane(aurora));
    CHECK(BuyPilot(brann));
    const PlaneTcp::Person after = Person();
    // The spare gem is all that is left, which shows that both gem prices were taken in full and
    // nothing beyond them.
    CHECK(after.diamond() == 1);
    CHECK(after.gold() == before.gold());
    for (const int plane : {0, outrider, bulwark, aurora}) {
        CHECK(Level(after.gettedplane(), after.gettedplanelv(), plane) == 1);
    }
    CHECK(Level(after.gettedpilot(), after.gettedpilotlv(), brann) == 1);

    // What flies is kept, of what is owned.
    CHECK(Run([&](auto done) { PlaneTcpOp::ChangePlane(outrider, std::move(done)); }));
    CHECK(Run([&](auto done) { PlaneTcpOp::ChangePilot(brann, std::move(done)); }));
    const PlaneTcp::Person flying = Person();
    CHECK(flying.curplaneindex() == static_cast<uint32_t>(outrider));
    CHECK(flying.curpilotindex() == static_cast<uint32_t>(brann));

    // Owned already: nothing is paid twice.
    Earn(0, gems);
    {
        // The gems for another Comet are in hand again, so being short cannot be the reason for
        // this refusal.
        const ExpectedError tip("error code:");
        CHECK_FALSE(BuyPlane(outrider));
    }
    CHECK(Person().diamond() == static_cast<uint32_t>(gems + 1));
    CheckMirrored();
}

TEST_CASE_FIXTURE(PlanesRig, "a pilot's levels cost gold and its own badges, level by level, up to the table's end") {
    LogIn();
    const int dax = Row(tables::Pilot::kTable, "Dax");
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(UpgradePilot(dax, 1));
        // The first pilot is owned, but a new player has no badges.
        CHECK_FALSE(UpgradePilot(0, 1));
    }
    const DataSets& tables = Tables();
    int gold = 0;
    int badges = 0;
    // Rows 0 to 2 are the steps from level 1 to 4, the same three that are bought further down.
    for (int row = 0; row < 3; ++row) {
        gold += tables.Read(tables::PilotUpgrade::Gold, row);
        badges += tables.Read(tables::PilotUpgrade::Material, row);
    }
    {
        // Pilots are raised from the sixth stage on.
        const ExpectedError tip("error code:");
        OwnPilot(dax, 1);
        CHECK_FALSE(UpgradePilot(dax, 1));
    }
    // Chapters count from 0, so 5 is the sixth stage. The record and the running game each keep
    // their own stage, and both are raised.
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(5); });
    Running<PlayerProgress>().mAchieveStage_ = 5;
    Earn(gold, 0, static_cast<ItemType>(kDaxBadge % 10000), badges);
    // Taken before the next two refusals, so the final gold check would also catch a refusal that
    // cost something.
    const uint32_t held = Person().gold();
    {
        // No higher than the rank level shown, the record's plus one: a new player's is 1.
        const ExpectedError tip("error code:");
        CHECK_FALSE(UpgradePilot(dax, 1));
    }
    // A record level of 2 shows as rank 3, while three levels from level 1 would reach 4. The
    // request is refused whole, not cut down to the two levels that would fit.
    EditRecord([](PlaneTcp::Person& record) { record.set_level(2); });
    Running<PlayerProgress>().mRankLevel_ = 2;
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(UpgradePilot(dax, 3));
    }
    // Level 3 shows as rank 4, exactly the level that the pilot reaches: the limit itself is
    // allowed.
    EditRecord([](PlaneTcp::Person& record) { record.set_level(3); });
    Running<PlayerProgress>().mRankLevel_ = 3;
    CHECK(UpgradePilot(dax, 3));
    PlaneTcp::Person after = Person();
    CHECK(Level(after.gettedpilot(), after.gettedpilotlv(), dax) == 4);
    CHECK(after.gold() == held - static_cast<uint32_t>(gold));
    // The badges were earned to the exact count, and goods that are used up must leave the list,
    // not stay in it with a count of 0.
    for (const GoodsItem& goods : after.goodpackage().items()) CHECK(goods.itemid() != kDaxBadge);

    const int rows = tables.RowCount(tables::PilotUpgrade::kTable);
    // The last row, rows - 1, raises level rows to rows + 1, so a pilot at that level has no row
    // left to price another step.
    OwnPilot(dax, rows + 1);
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(UpgradePilot(dax, 1));
    }
    CheckMirroredAfterRestart();
    CheckMirrored();
}

TEST_CASE_FIXTURE(PlanesRig, "the server draws each talent level, priced by the levels bought, and holds the ranks") {
    LogIn();
    const DataSets& tables = Tables();
    std::vector<uint32_t> drawn;
    int paid = 0;
    // Run() only passes on success, but here the reply's price and talent are needed too, so the
    // wait is written out again. A refusal leaves drawn and paid as they were.
    const auto learn = [&] {
        std::optional<bool> outcome;
        PlaneTcpOp::UpgradeTalent([&](bool success, uint32_t gold, uint32_t talent, const std::string&) {
            outcome = success;
            if (!success) return;
            // The page takes the price and raises the talent that the server drew.
            drawn.push_back(talent);
            paid += static_cast<int>(gold);
            Running<Storage>().ConsumeStorageItem(ItemType::eGold, static_cast<int>(gold), false);
            Running<Talents>().UpgaradeTalentSkill(static_cast<TalentType>(talent));
        });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    };
    // Every step up to the first that needs a higher rank than a new player's.
    int steps = 0;
    while (tables.Read(tables::TalentUpgrade::Rank, steps) <= 1) ++steps;
    // steps is now the index of the first row out of reach, and so also the number of rows before
    // it. Ranks of 1, 1, 2 would give 2, and rows 0 and 1 would be paid for.
    int price = 0;
    for (int step = 0; step < steps; ++step) price += tables.Read(tables::TalentUpgrade::Gold, step);
    Earn(price, 0);
    const uint32_t gold = Person().gold();
    for (int step = 0; step < steps; ++step) CHECK(learn());
    CHECK(paid == price);
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(learn());
    }
    // One rank up, as the talent page counts it, opens the next step.
    const int next = tables.Read(tables::TalentUpgrade::Gold, steps);
    // The single rank given next opens this step only if it asks for exactly 2. A table that skips
    // a rank stops the test here.
    REQUIRE(tables.Read(tables::TalentUpgrade::Rank, steps) == 2);
    EditRecord([](PlaneTcp::Person& record) { record.set_level(1); });
    Running<PlayerProgress>().mRankLevel_ = 1;
    Earn(next, 0);
    CHECK(learn());
    CHECK(paid == price + next);
    ++steps;

    const PlaneTcp::Person after = Person();
    // The price of the last step was earned and spent after gold was read, so it cancels out and
    // only the first steps' price is missing.
    CHECK(after.gold() == gold - static_cast<uint32_t>(price));
    const Talent& talent = after.talent();
    int levels = 0;
    for (const uint32_t level : talent.level()) levels += static_cast<int>(level);
    // The draw decides which talent rises, but each paid step adds one level somewhere, so the sum
    // is known although its spread is not.
    CHECK(levels == steps);
    for (const uint32_t type : drawn) {
        // The talent's number is an index into the levels, so its range is checked before it is
        // used. The same talent can be drawn more than once, hence at least 1 below.
        REQUIRE(type < static_cast<uint32_t>(talent.level_size()));
        CHECK(talent.level(static_cast<int>(type)) >= 1);
    }
    CheckMirroredAfterRestart();
    CheckMirrored();
}
