/*
 * Keeps one player's balances and counters as database rows under its uuid. The object itself
 * holds only the time and the stamina rules it was built with, so each read sees what was written
 * before. Bundles of rewards are split into single holdings, and stamina is stored as an amount
 * with a start time, from which the present value is worked out. RollOver has to run before the
 * day's or week's counters are read, or those of a finished period still count.
 */
#include "backend/ledger/Ledger.h"

#include <fmt/format.h>

#include "backend/core/ServerError.h"
#include "backend/store/Database.h"
#include "protocol/common/Items.pb.h"

namespace backend {
namespace {

constexpr int64_t kDayMillis = 86'400'000;
constexpr int64_t kSuitFactor = 1000;
// The last three digits of an item id are its level.
constexpr uint32_t kLevelFactor = 1000;
// Goods keys of the plain item table, whose row is the ItemType.
constexpr int64_t kGoldGoods = 110004;
constexpr int64_t kDiamondGoods = 110005;
constexpr int64_t kStaminaGoods = 110006;
constexpr int64_t kMovieTicketGoods = 110045;
constexpr const char* kStaminaSince = "stamina.since";

ServerError ShortOf(Holding kind) {
    switch (kind) {
        case Holding::eGold:
            return ServerError::eNotEnoughGold;
        case Holding::eDiamond:
            return ServerError::eNotEnoughGems;
        case Holding::eStamina:
            return ServerError::eNotEnoughStamina;
        default:
            return ServerError::eNotEnoughItems;
    }
}

// Gold, gems and stamina that arrive as goods must land in the same balance as those sent in their
// own fields, under id 0. Other goods keep their key as the id.
std::pair<Holding, int64_t> KindOfGoods(int64_t goods) {
    if (goods == kGoldGoods) return {Holding::eGold, 0};
    if (goods == kDiamondGoods) return {Holding::eDiamond, 0};
    if (goods == kStaminaGoods) return {Holding::eStamina, 0};
    return {Holding::eGoods, goods};
}

// Gives -1 for an empty text, since 0 is a valid row. A number too large for the type is refused
// like one that cannot be read.
int64_t RowOf(const std::string& text) {
    if (text.empty()) return -1;
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        throw Refusal(ServerError::eBadRequest, "a plane or pilot index is not a number");
    }
}

}  // namespace

// Packs item and suit into one holding id: item 5000 with suit 7 becomes item 5001 and then
// 5001007. The item is widened before it is multiplied, as the product can pass 32 bits.
int64_t EquipmentId(uint32_t itemId, uint32_t suitIndex) {
    // Level 0 in an item id reads as level 1.
    if (itemId % kLevelFactor == 0) ++itemId;
    return int64_t{itemId} * kSuitFactor + suitIndex % kSuitFactor;
}

uint32_t EquipmentItemId(int64_t id) {
    return static_cast<uint32_t>(id / kSuitFactor);
}

uint32_t EquipmentSuit(int64_t id) {
    return static_cast<uint32_t>(id % kSuitFactor);
}

ServerCalendar CalendarAt(int64_t millis) {
    // Rounds down before 1970 as well: -1 ms belongs to day -1, where plain division would give
    // day 0.
    const int64_t day = millis >= 0 ? millis / kDayMillis : (millis - kDayMillis + 1) / kDayMillis;
    // 1 January 1970 was a Thursday: weekday 4.
    const int weekday = static_cast<int>(((day % 7) + 7 + 3) % 7) + 1;
    // Weeks end as Monday begins, in UTC. Day 0 is weekday 4, so its week is over at the start of
    // day 4, Monday 5 January.
    return {(day + 1) * kDayMillis, (day + 8 - weekday) * kDayMillis, weekday};
}

Ledger::Ledger(Database& db, std::string uuid, int64_t nowMillis, StaminaRules stamina)
    : mDb_(db), mUuid_(std::move(uuid)), mNow_(nowMillis), mStamina_(stamina) {}

// For planes and pilots the amount is the level, so a balance of 0 means not owned.
int64_t Ledger::Balance(Holding kind, int64_t id) const {
    return mDb_
        .QueryInt("SELECT amount FROM holdings WHERE uuid = ? AND kind = ? AND id = ?",
                  {mUuid_, int64_t{static_cast<int>(kind)}, id})
        .value_or(0);
}

std::vector<std::pair<int64_t, int64_t>> Ledger::All(Holding kind) const {
    std::vector<std::pair<int64_t, int64_t>> all;
    mDb_.Query("SELECT id, amount FROM holdings WHERE uuid = ? AND kind = ? AND amount > 0 ORDER BY id",
               {mUuid_, int64_t{static_cast<int>(kind)}},
               [&](const Row& row) { all.emplace_back(row.Int(0), row.Int(1)); });
    return all;
}

void Ledger::Grant(Holding kind, int64_t id, int64_t amount) {
    if (amount < 0) throw Refusal(ServerError::eBadRequest, "a negative grant");
    if (amount == 0) return;
    mDb_.Execute(
        "INSERT INTO holdings (uuid, kind, id, amount) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (uuid, kind, id) DO UPDATE SET amount = amount + excluded.amount",
        {mUuid_, int64_t{static_cast<int>(kind)}, id, amount});
}

// The name does not begin with "day.", so RollOver leaves the totals of past days in place.
std::string GemsSpentCounter(int64_t day) {
    return "gems.spent.day." + std::to_string(day);
}

void Ledger::Spend(Holding kind, int64_t id, int64_t amount) {
    if (amount < 0) throw Refusal(ServerError::eBadRequest, "a negative price");
    if (amount == 0) return;
    if (Balance(kind, id) < amount) throw Refusal(ShortOf(kind));
    if (kind == Holding::eDiamond) {
        // Gems spent, by day, for the events that count spending.
        const std::string day = GemsSpentCounter(mNow_ / kDayMillis);
        SetCounter(day, Counter(day) + amount);
    }
    mDb_.Execute("UPDATE holdings SET amount = amount - ? WHERE uuid = ? AND kind = ? AND id = ?",
                 {amount, mUuid_, int64_t{static_cast<int>(kind)}, id});
    if (kind == Holding::eDiamond) SetCounter(kDiamondsSpent, Counter(kDiamondsSpent) + amount);
    // A movie ticket is spent in place of an advert, and counts as one.
    if (kind == Holding::eGoods && id == kMovieTicketGoods) TaskEvent(TaskKind::eAdvert);
    // Removes the rows that are used up; a missing row reads as 0 all the same. Gold and gems keep
    // theirs at 0.
    mDb_.Execute("DELETE FROM holdings WHERE uuid = ? AND amount = 0 AND kind NOT IN (?, ?)",
                 {mUuid_, int64_t{static_cast<int>(Holding::eGold)}, int64_t{static_cast<int>(Holding::eDiamond)}});
}

// Replaces the amount where Grant adds to it. A level of 0 would read as not owned, hence the
// lower bound.
void Ledger::SetLevel(Holding kind, int64_t id, int64_t level) {
    if (level < 1) throw Refusal(ServerError::eBadRequest, "a level below 1");
    mDb_.Execute(
        "INSERT INTO holdings (uuid, kind, id, amount) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (uuid, kind, id) DO UPDATE SET amount = excluded.amount",
        {mUuid_, int64_t{static_cast<int>(kind)}, id, level});
}

void Ledger::Grant(const RewardItems& items) {
    Grant(Holding::eGold, 0, items.gold());
    Grant(Holding::eDiamond, 0, items.diamond());
    for (const GoodsItem& goods : items.goods()) {
        const auto [kind, id] = KindOfGoods(goods.itemid());
        // Stamina cannot take the plain path: its stored amount leaves out the points recovered
        // since, and its start time has to move with it.
        if (kind == Holding::eStamina) {
            GrantStamina(goods.count());
        } else {
            Grant(kind, id, goods.count());
        }
    }
    for (const EquipmentItem& piece : items.equipments()) {
        Grant(Holding::eEquipment, EquipmentId(piece.itemid(), piece.suitindex()), piece.count());
    }
    for (const CrystalNucleusItem& crystal : items.cns()) Grant(Holding::eCrystal, crystal.itemid(), crystal.count());
    // Only a plane not yet owned is set to level 1; without the balance test, a second copy would
    // throw a level 5 plane back to 1.
    if (const int64_t plane = RowOf(items.getplaneindex()); plane >= 0 && Balance(Holding::ePlane, plane) == 0) {
        SetLevel(Holding::ePlane, plane, 1);
    }
    if (const int64_t pilot = RowOf(items.getpilotindex()); pilot >= 0 && Balance(Holding::ePilot, pilot) == 0) {
        SetLevel(Holding::ePilot, pilot, 1);
    }
}

// Each part is checked and booked in turn, so a refusal at a later one does not itself undo those
// before it. The plane and pilot fields are not read.
void Ledger::Spend(const RewardItems& items) {
    Spend(Holding::eGold, 0, items.gold());
    Spend(Holding::eDiamond, 0, items.diamond());
    for (const GoodsItem& goods : items.goods()) {
        const auto [kind, id] = KindOfGoods(goods.itemid());
        if (kind == Holding::eStamina) {
            SpendStamina(goods.count());
        } else {
            Spend(kind, id, goods.count());
        }
    }
    for (const EquipmentItem& piece : items.equipments()) {
        Spend(Holding::eEquipment, EquipmentId(piece.itemid(), piece.suitindex()), piece.count());
    }
    for (const CrystalNucleusItem& crystal : items.cns()) Spend(Holding::eCrystal, crystal.itemid(), crystal.count());
}

// Without a stored start the time is now, so nothing has recovered yet.
int64_t Ledger::StaminaSince() const {
    return Counter(kStaminaSince, mNow_);
}

// Grants may lift the stored amount above the cap, where it stays as it is and nothing recovers.
// Below it, whole points are added up to the cap: with a cap of 30 and 600 seconds a point, 10
// stored 25 minutes ago give 12.
int64_t Ledger::Stamina() const {
    const StaminaRules& rules = mStamina_;
    const int64_t stored = Balance(Holding::eStamina);
    if (stored >= rules.cap) return stored;
    const int64_t recovered = std::max<int64_t>(0, mNow_ - StaminaSince()) / (rules.secondsPerPoint * 1000);
    return std::min<int64_t>(rules.cap, stored + recovered);
}

// Amount and start time belong together: a new amount that includes recovered points, left with
// the old start, would count those points twice.
void Ledger::RestartStamina(int64_t amount, int64_t since) {
    mDb_.Execute(
        "INSERT INTO holdings (uuid, kind, id, amount) VALUES (?, ?, 0, ?) "
        "ON CONFLICT (uuid, kind, id) DO UPDATE SET amount = excluded.amount",
        {mUuid_, int64_t{static_cast<int>(Holding::eStamina)}, amount});
    SetCounter(kStaminaSince, since);
}

// Moves the start on by the points already recovered. In the case of 10 stored 25 minutes ago at
// 600 seconds a point, that is 20 minutes, so 5 minutes of the next point are kept.
int64_t Ledger::PointUnderWaySince() const {
    const int64_t stored = Balance(Holding::eStamina);
    if (stored >= mStamina_.cap) return StaminaSince();
    return StaminaSince() + (Stamina() - stored) * mStamina_.secondsPerPoint * 1000;
}

// In seconds, while the stored start is in milliseconds.
int64_t Ledger::StaminaStamp() const {
    return PointUnderWaySince() / 1000;
}

void Ledger::SpendStamina(int64_t amount) {
    const StaminaRules& rules = mStamina_;
    if (amount < 0) throw Refusal(ServerError::eBadRequest, "a negative price");
    const int64_t stored = Balance(Holding::eStamina);
    const int64_t now = Stamina();
    if (now < amount) throw Refusal(ServerError::eNotEnoughStamina);
    // Below the cap, the part of a point that was under way keeps counting; at the cap, recovery starts now.
    const int64_t since = stored >= rules.cap || now >= rules.cap ? mNow_ : PointUnderWaySince();
    // Stores the recovered points less the price. Time spent at the cap must not count, or a full
    // player would win points back at once after spending.
    RestartStamina(now - amount, since);
    SetCounter(kStaminaSpent, Counter(kStaminaSpent) + amount);
}

// The cap does not limit a grant: 29 and 10 make 39 under a cap of 30. Recovery then rests until
// spending brings the amount below the cap.
void Ledger::GrantStamina(int64_t amount) {
    if (amount < 0) throw Refusal(ServerError::eBadRequest, "a negative grant");
    const int64_t now = Stamina();
    const int64_t since = now >= mStamina_.cap ? mNow_ : PointUnderWaySince();
    RestartStamina(now + amount, since);
}

// The fallback stands in only for a missing row; a stored 0 is given as 0.
int64_t Ledger::Counter(std::string_view name, int64_t fallback) const {
    return mDb_.QueryInt("SELECT value FROM counters WHERE uuid = ? AND name = ?", {mUuid_, std::string(name)})
        .value_or(fallback);
}

void Ledger::SetCounter(std::string_view name, int64_t value) {
    mDb_.Execute(
        "INSERT INTO counters (uuid, name, value) VALUES (?, ?, ?) "
        "ON CONFLICT (uuid, name) DO UPDATE SET value = excluded.value",
        {mUuid_, std::string(name), value});
}

// Counts the event three times over, under names such as "day.task.3"; RollOver clears the first
// two periods and "ever" stays. The kind's number is part of the stored name, so renumbering
// TaskKind would hand old counts to other tasks.
void Ledger::TaskEvent(TaskKind kind, int64_t count) {
    for (const char* period : {"day", "week", "ever"}) {
        const std::string name = fmt::format("{}.task.{}", period, static_cast<int>(kind));
        SetCounter(name, Counter(name) + count);
    }
}

// Compares the time with the ends stored by the last call, so they are read before the update
// replaces them. An end of 0 has always passed, and the exact millisecond of an end already
// belongs to the new period. The patterns match only at the start of a name.
void Ledger::RollOver() {
    const ServerCalendar calendar = CalendarAt(mNow_);
    const int64_t dayOver = mDb_.QueryInt("SELECT day_over_ms FROM accounts WHERE uuid = ?", {mUuid_}).value_or(0);
    const int64_t weekOver = mDb_.QueryInt("SELECT week_over_ms FROM accounts WHERE uuid = ?", {mUuid_}).value_or(0);
    if (mNow_ >= dayOver) {
        mDb_.Execute("DELETE FROM counters WHERE uuid = ? AND name LIKE 'day.%'", {mUuid_});
    }
    if (mNow_ >= weekOver) {
        mDb_.Execute("DELETE FROM counters WHERE uuid = ? AND name LIKE 'week.%'", {mUuid_});
    }
    mDb_.Execute("UPDATE accounts SET day_over_ms = ?, week_over_ms = ? WHERE uuid = ?",
                 {calendar.dayOverMillis, calendar.weekOverMillis, mUuid_});
}

}  // namespace backend
