#include "backend/ServerRig.h"
#include "data/Tables.h"
#include "data/table/DataSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Pilot.h"
#include "tables/PilotUpgrade.h"
#include "tables/Plane.h"
#include "tables/TalentUpgrade.h"

namespace {

constexpr int64_t kWeekCoins = 11 * 10000 + 20;
/// Dax's badges.
constexpr int64_t kDaxBadge = 11 * 10000 + 63;

}  // namespace

struct PlanesRig : ClientServerRig {
    PlaneTcp::Person Person() { return Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person(); }
    static int Row(TableId table, std::string_view name) { return NewPlayer::Row(table, name); }
    static int Price(Column<int> column, TableId table, std::string_view name) {
        return Tables().Read(column, Row(table, name));
    }
    /// Runs a client operation that calls back with its success.
    bool Run(const std::function<void(std::function<void(bool)>)>& operation) {
        std::optional<bool> outcome;
        operation([&](bool success) { outcome = success; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    }
    bool BuyPlane(int plane) {
        return Run([&](auto done) { PlaneTcpOp::BuyPlane(plane, std::move(done)); });
    }
    bool BuyPilot(int pilot) {
        return Run([&](auto done) { PlaneTcpOp::BuyPilot(pilot, std::move(done)); });
    }
    bool UpgradePilot(int pilot, int levels) {
        return Run([&](auto done) { PlaneTcpOp::UpgradePilot(pilot, levels, std::move(done)); });
    }
    /// The level of an owned row: the levels are listed by row.
    template <class Owned, class Levels>
    static int Level(const Owned& owned, const Levels& levels, int row) {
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
        CHECK_FALSE(BuyPlane(0));
        CHECK_FALSE(BuyPlane(999));
        CHECK_FALSE(BuyPlane(Row(tables::Plane::kTable, "Grey")));
        CHECK_FALSE(BuyPilot(brann));
    }
    CHECK(Person().SerializeAsString() == before.SerializeAsString());

    const int gems = Price(tables::Plane::Price, tables::Plane::kTable, "Comet") +
                     Price(tables::Pilot::Price, tables::Pilot::kTable, "Brann");
    const int gold = Price(tables::Plane::Price, tables::Plane::kTable, "Emperor");
    Fund([&](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eDiamond, 0, gems + 1);
        ledger.Grant(backend::Holding::eGold, 0, gold);
        ledger.Grant(backend::Holding::eGoods, kWeekCoins, 600);
    });
    CHECK(BuyPlane(outrider));
    CHECK(BuyPlane(bulwark));
    CHECK(BuyPlane(aurora));
    CHECK(BuyPilot(brann));
    const PlaneTcp::Person after = Person();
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
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, gems); });
    const ExpectedError tip("error code:");
    CHECK_FALSE(BuyPlane(outrider));
    CHECK(Person().diamond() == static_cast<uint32_t>(gems + 1));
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
    for (int row = 0; row < 3; ++row) {
        gold += tables.Read(tables::PilotUpgrade::Gold, row);
        badges += tables.Read(tables::PilotUpgrade::Material, row);
    }
    {
        // Pilots are raised from the sixth stage on.
        const ExpectedError tip("error code:");
        Fund([&](backend::Ledger& ledger) { ledger.SetLevel(backend::Holding::ePilot, dax, 1); });
        CHECK_FALSE(UpgradePilot(dax, 1));
    }
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(5); });
    Fund([&](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGold, 0, gold);
        ledger.Grant(backend::Holding::eGoods, kDaxBadge, badges);
    });
    const uint32_t held = Person().gold();
    CHECK(UpgradePilot(dax, 3));
    PlaneTcp::Person after = Person();
    CHECK(Level(after.gettedpilot(), after.gettedpilotlv(), dax) == 4);
    CHECK(after.gold() == held - static_cast<uint32_t>(gold));
    for (const GoodsItem& goods : after.goodpackage().items()) CHECK(goods.itemid() != kDaxBadge);

    const int rows = tables.RowCount(tables::PilotUpgrade::kTable);
    Fund([&](backend::Ledger& ledger) { ledger.SetLevel(backend::Holding::ePilot, dax, rows + 1); });
    const ExpectedError tip("error code:");
    CHECK_FALSE(UpgradePilot(dax, 1));
    CheckMirroredAfterRestart();
}

TEST_CASE_FIXTURE(PlanesRig, "the server draws each talent level, priced by the levels bought, and holds the ranks") {
    LogIn();
    const DataSets& tables = Tables();
    std::vector<uint32_t> drawn;
    int paid = 0;
    const auto learn = [&] {
        std::optional<bool> outcome;
        PlaneTcpOp::UpgradeTalent([&](bool success, uint32_t gold, uint32_t talent, const std::string&) {
            outcome = success;
            if (success) drawn.push_back(talent), paid += static_cast<int>(gold);
        });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    };
    // Every step up to the first that needs a higher rank than a new player's.
    int steps = 0;
    while (tables.Read(tables::TalentUpgrade::Rank, steps) <= 1) ++steps;
    int price = 0;
    for (int step = 0; step < steps; ++step) price += tables.Read(tables::TalentUpgrade::Gold, step);
    Fund([&](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, price); });
    const uint32_t gold = Person().gold();
    for (int step = 0; step < steps; ++step) CHECK(learn());
    CHECK(paid == price);
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(learn());
    }

    const PlaneTcp::Person after = Person();
    CHECK(after.gold() == gold - static_cast<uint32_t>(price));
    const Talent& talent = after.talent();
    int levels = 0;
    for (const uint32_t level : talent.level()) levels += static_cast<int>(level);
    CHECK(levels == steps);
    for (const uint32_t type : drawn) {
        REQUIRE(type < static_cast<uint32_t>(talent.level_size()));
        CHECK(talent.level(static_cast<int>(type)) >= 1);
    }
    CheckMirroredAfterRestart();
}
