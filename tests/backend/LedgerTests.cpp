/*
 * Checks the ledger and its stamina, allowance and calendar rules straight against a database,
 * with no server or network between. The ledger tests share a rig that creates the schema and one
 * account, then open ledgers on it at chosen times, so time passes only as a test says. What one
 * ledger writes, a later one reads back from the store. Two further tests use no account: one
 * compares the error codes with the game's text table, the other fills a small database until a
 * write fails.
 */
#include <doctest/doctest.h>

#include <set>

#include "backend/core/GameTables.h"
#include "backend/core/ServerError.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/store/Database.h"
#include "backend/store/Schema.h"
#include "engine/platform/Folders.h"
#include "protocol/common/Items.pb.h"
#include "tables/NetErrorCode.h"

using namespace backend;

namespace {

// Monday 2 March 2026, noon UTC.
constexpr int64_t kMonday = 1772452800000;
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;

// The database member is built before the constructor's body runs, so the schema can be created
// there. The account row must exist under 'u', the name that At() gives to each ledger.
struct LedgerRig {
    LedgerRig() {
        CreateSchema(db);
        db.Execute("INSERT INTO accounts (uuid, device, registered_ms, last_login_ms) VALUES ('u', 'd', 0, 0)");
    }
    // Makes a new ledger on the same store at each call, with a cap of 30 points and 720 s for a
    // point. Tests move the clock by passing a later time.
    Ledger At(int64_t now) { return Ledger(db, "u", now, {30, 720}); }
    // Runs the work in a transaction and gives the error of the refusal that ends it. The refusal
    // passes through InTransaction on its way here, so writes made before it are undone too. Other
    // exceptions are not caught and fail the test.
    ServerError Refused(const std::function<void(Ledger&)>& work, int64_t now = kMonday) {
        try {
            db.InTransaction([&] {
                Ledger ledger = At(now);
                work(ledger);
            });
        } catch (const Refusal& refusal) {
            return refusal.error;
        }
        // FAIL leaves the test case by throwing, so the return after it is there only for the
        // compiler.
        FAIL("not refused");
        return {};
    }

    Database db{{}};
};

}  // namespace

TEST_CASE_FIXTURE(LedgerRig, "a spend that is short anywhere takes nothing, and names what is short") {
    Ledger ledger = At(kMonday);
    ledger.Grant(Holding::eGold, 0, 100);
    ledger.Grant(Holding::eGoods, 110020, 3);

    // The 60 gold are covered by the 100 held, but the one gem is not. Gold must stay at 100
    // although its part of the price could be paid.
    RewardItems price;
    price.set_gold(60);
    price.set_diamond(1);
    CHECK(Refused([&](Ledger& inside) { inside.Spend(price); }) == ServerError::eNotEnoughGems);
    price.set_diamond(0);
    GoodsItem& goods = *price.add_goods();
    goods.set_itemid(110020);
    goods.set_count(4);
    CHECK(Refused([&](Ledger& inside) { inside.Spend(price); }) == ServerError::eNotEnoughItems);
    CHECK(ledger.Balance(Holding::eGold) == 100);
    CHECK(ledger.Balance(Holding::eGoods, 110020) == 3);

    // The reference still points into the price, so this lowers the price itself: 60 gold and all
    // 3 items. A kind spent down to nothing is then no longer listed, rather than listed with 0.
    goods.set_count(3);
    ledger.Spend(price);
    CHECK(ledger.Balance(Holding::eGold) == 40);
    CHECK(ledger.All(Holding::eGoods).empty());
}

TEST_CASE_FIXTURE(LedgerRig, "a reward set's currencies, planes and pieces land in their kinds") {
    RewardItems reward;
    reward.set_gold(5);
    // These three goods are currencies in item form: two of each bring gold to 5 + 2 = 7, and gems
    // and stamina to 2 each.
    for (const uint32_t goods : {110004u, 110005u, 110006u}) {
        GoodsItem& item = *reward.add_goods();
        item.set_itemid(goods);
        item.set_count(2);
    }
    EquipmentItem& piece = *reward.add_equipments();
    piece.set_itemid(3'002'000);  // level 0 reads as 1
    piece.set_count(1);
    // The indexes are text. "4" gives one plane with id 4, while "-1" stands for no pilot and must
    // leave no holding.
    reward.set_getplaneindex("4");
    reward.set_getpilotindex("-1");

    Ledger ledger = At(kMonday);
    ledger.Grant(reward);
    CHECK(ledger.Balance(Holding::eGold) == 7);
    CHECK(ledger.Balance(Holding::eDiamond) == 2);
    CHECK(ledger.Stamina() == 2);
    CHECK(ledger.Balance(Holding::eEquipment, EquipmentId(3'002'001, 0)) == 1);
    CHECK(ledger.Balance(Holding::ePlane, 4) == 1);
    CHECK(ledger.All(Holding::ePilot).empty());
}

TEST_CASE_FIXTURE(LedgerRig, "stamina recovers one point in 720 s up to the cap, and spending at the cap restarts it") {
    At(kMonday).GrantStamina(30);
    // Leaves 25. The stamina was full for the hour before, so the next point is timed from this
    // spend and not from the grant.
    At(kMonday + kHour).SpendStamina(5);
    CHECK(At(kMonday + kHour + 719'000).Stamina() == 25);
    CHECK(At(kMonday + kHour + 720'000).Stamina() == 26);
    // Two hours after the spend are 7200 s, worth 10 points: 25 + 10 would be 35, but the cap
    // holds it at 30.
    CHECK(At(kMonday + 3 * kHour).Stamina() == 30);

    // Below the cap, a spend keeps the part of a point that was under way.
    At(kMonday + 3 * kHour).SpendStamina(10);
    // Takes 20 down to 19 with half a point under way. The other 360 s complete it, giving 20 at
    // 720 s; had this spend restarted the count, the result would still be 19.
    At(kMonday + 3 * kHour + 360'000).SpendStamina(1);
    CHECK(At(kMonday + 3 * kHour + 720'000).Stamina() == 20);
    CHECK(Refused([](Ledger& ledger) { ledger.SpendStamina(21); }, kMonday + 3 * kHour + 720'000) ==
          ServerError::eNotEnoughStamina);
}

TEST_CASE_FIXTURE(LedgerRig, "a new day renews the daily counts, and a new week the weekly ones") {
    Ledger monday = At(kMonday);
    monday.RollOver();
    monday.TaskEvent(backend::TaskKind::eWingman, 2);
    UseAllowance(monday, Allowance::eGemStamina);
    // The first use was made through another ledger at the same time, so the limit of one a day
    // has to be read from the store.
    CHECK(Refused([](Ledger& ledger) { UseAllowance(ledger, Allowance::eGemStamina); }) == ServerError::eLimitReached);

    Ledger tuesday = At(kMonday + 12 * kHour);  // just past midnight
    tuesday.RollOver();
    CHECK(AllowanceLeft(tuesday, Allowance::eGemStamina) == 1);
    CHECK(tuesday.Counter("day.task.7") == 0);
    CHECK(tuesday.Counter("week.task.7") == 2);
    CHECK(tuesday.Counter("ever.task.7") == 2);

    // Twelve hours end Monday and six more days end the week, so this is the first moment of the
    // next Monday. The count without a period keeps its 2.
    Ledger nextMonday = At(kMonday + 6 * kDay + 12 * kHour);
    nextMonday.RollOver();
    CHECK(nextMonday.Counter("week.task.7") == 0);
    CHECK(nextMonday.Counter("ever.task.7") == 2);

    const ServerCalendar calendar = CalendarAt(kMonday);
    CHECK(calendar.weekday == 1);
    CHECK(calendar.dayOverMillis == kMonday + 12 * kHour);
    CHECK(calendar.weekOverMillis == kMonday + 6 * kDay + 12 * kHour);
    CHECK(CalendarAt(kMonday + 6 * kDay).weekday == 7);
}

TEST_CASE("every code that the server sends, and the client's time-out, has a text for the player") {
    const auto tables = LoadGameTables(engine::BuiltInAssetFolder());
    std::set<uint32_t> listed;
    for (int row = 0; row < tables->RowCount(tables::NetErrorCode::kTable); ++row) {
        listed.insert(static_cast<uint32_t>(tables->Read(tables::NetErrorCode::Code, row)));
        CHECK_FALSE(tables->Read(tables::NetErrorCode::Text, row).empty());
    }
    CHECK(listed.contains(10000));
    for (const ServerError error : AllServerErrors()) {
        CAPTURE(static_cast<uint32_t>(error));
        CHECK(listed.contains(static_cast<uint32_t>(error)));
        // Compared as strings, so that the contents count and not the pointers. An error whose
        // text is the bare "Refused." has no wording of its own.
        CHECK(std::string(ServerErrorText(error)) != "Refused.");
    }
}

TEST_CASE_FIXTURE(LedgerRig,
                  "the discount card raises the stamina cap to 30, and the honour card halves a point's time") {
    const auto tables = LoadGameTables(engine::BuiltInAssetFolder());
    Ledger ledger = At(kMonday);
    CHECK(StaminaRulesOf(*tables, ledger).cap == 20);
    CHECK(StaminaRulesOf(*tables, ledger).secondsPerPoint == 720);
    // Both cards are plain counters: the discount card holds its purchase time, here a day before
    // now, and the honour card a flag. The rules are worked out from them at each call, so the
    // same ledger gives new values at once.
    ledger.SetCounter(counters::kDiscountCardBought, kMonday - kDay);
    ledger.SetCounter(counters::kHonourCardForever, 1);
    CHECK(StaminaRulesOf(*tables, ledger).cap == 30);
    CHECK(StaminaRulesOf(*tables, ledger).secondsPerPoint == 360);
    // A month card ends thirty days after its purchase; a permanent one never does.
    const Ledger later = At(kMonday + 29 * kDay);
    // Bought one day before kMonday and read 29 days after it, the card is exactly 30 days old,
    // and at that moment the cap is already back at 20.
    CHECK(StaminaRulesOf(*tables, later).cap == 20);
    CHECK(StaminaRulesOf(*tables, later).secondsPerPoint == 360);
}

TEST_CASE("a store that fills up in a transaction has undone it, and says that it is full") {
    Database db{std::filesystem::path()};
    db.Execute("CREATE TABLE notes (text TEXT)");
    db.Execute("CREATE INDEX notes_by_text ON notes (text)");
    // Set after the table and index exist, so that only the inserts can meet the limit. 200 notes
    // of some 3000 characters, stored in the table and again in the index, need far more than 12
    // pages.
    db.Execute("PRAGMA max_page_count = 12");
    std::string error;
    try {
        db.InTransaction([&] {
            for (int note = 0; note < 200; ++note) {
                db.Execute("INSERT INTO notes VALUES (?)", {std::string(3000, 'x') + std::to_string(note)});
            }
        });
    } catch (const std::runtime_error& failure) {
        error = failure.what();
    }
    // SQLite may roll back the whole transaction by itself when the store is full. A second
    // rollback would then fail, and its message must not replace the one that tells the cause.
    CHECK(error.find("full") != std::string::npos);
    CHECK_FALSE(db.InsideTransaction());
    CHECK(db.QueryInt("SELECT COUNT(*) FROM notes") == 0);
    // A new transaction must start and commit, which shows that the failed one left nothing open.
    db.InTransaction([&] { db.Execute("INSERT INTO notes VALUES ('small')"); });
    CHECK(db.QueryInt("SELECT COUNT(*) FROM notes") == 1);
}
