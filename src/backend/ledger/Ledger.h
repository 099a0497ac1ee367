#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/ledger/TaskKinds.h"

class RewardItems;

namespace backend {

class Database;

/// What the ledger counts, and how `id` names one of a kind.
enum class Holding : int {
    eGold = 1,
    eDiamond = 2,
    /// id: the goods key, table * 10000 + row.
    eGoods = 3,
    /// id: EquipmentId, the piece's item id and suit.
    eEquipment = 4,
    /// id: the crystal core's item id.
    eCrystal = 5,
    /// id: the plane's row; amount: its level, from 1.
    ePlane = 6,
    /// id: the pilot's row; amount: its level, from 1.
    ePilot = 7,
    /// Stamina as of the counter "stamina.since"; see Ledger::Stamina.
    eStamina = 8,
};

/// The ledger's key of a piece of equipment. Level 0 counts as level 1.
/// The counter of the gems that a player spent on one day, counted in whole days since 1970.
std::string GemsSpentCounter(int64_t day);

int64_t EquipmentId(uint32_t itemId, uint32_t suitIndex);
uint32_t EquipmentItemId(int64_t id);
uint32_t EquipmentSuit(int64_t id);

struct StaminaRules {
    int cap = 30;
    /// Seconds to recover one point below the cap.
    int64_t secondsPerPoint = 720;
};

/// One player's goods, inside the request's transaction: whatever a refusal interrupts is undone with it.
/// Amounts never go below zero: a spend that would is refused, with the code that names what is short.
class Ledger {
public:
    Ledger(Database& db, std::string uuid, int64_t nowMillis, StaminaRules stamina = {});

    const std::string& Uuid() const { return mUuid_; }
    int64_t NowMillis() const { return mNow_; }

    int64_t Balance(Holding kind, int64_t id = 0) const;
    /// Every id of the kind that the player has, ascending, with its amount.
    std::vector<std::pair<int64_t, int64_t>> All(Holding kind) const;
    void Grant(Holding kind, int64_t id, int64_t amount);
    /// Throws Refusal when the balance is short. Gems spent are counted by day, and a movie ticket spent counts for the
    /// tasks as the advert that it stands in for.
    void Spend(Holding kind, int64_t id, int64_t amount);
    /// For planes and pilots: sets the level, which owns it from 1 on.
    void SetLevel(Holding kind, int64_t id, int64_t level);

    /// A reward set, as the client reads it: goods of the plain item table that are currencies go to their kind.
    void Grant(const RewardItems& items);
    /// All of it or nothing.
    void Spend(const RewardItems& items);

    /// Stamina with what has recovered since it was last below the cap. Spending at the cap restarts the recovery.
    int64_t Stamina() const;
    void SpendStamina(int64_t amount);
    void GrantStamina(int64_t amount);
    const StaminaRules& StaminaRule() const { return mStamina_; }
    void SetStaminaRules(StaminaRules rules) { mStamina_ = rules; }
    /// When recovery counts from, Unix ms.
    int64_t StaminaSince() const;
    /// The start of the point that is under way, Unix seconds: the stamp that goes with `Stamina()` in a reply, from
    /// which the client counts its next point. The points recovered since `StaminaSince` are in the count already.
    int64_t StaminaStamp() const;

    /// What the player has spent for ever, which Spend and SpendStamina count: gems, and stamina.
    static constexpr std::string_view kDiamondsSpent = "ever.spent.diamond";
    static constexpr std::string_view kStaminaSpent = "ever.spent.stamina";

    /// Named numbers of the player. Those named "day." are cleared by each new day, "week." by each new week.
    int64_t Counter(std::string_view name, int64_t fallback = 0) const;
    void SetCounter(std::string_view name, int64_t value);
    /// Adds to the day's and the week's count of a task kind, and to its count for ever.
    void TaskEvent(TaskKind kind, int64_t count = 1);

    /// The day and the week that have ended since the last request: clears their counters. The server's day ends at
    /// midnight UTC and its week on Monday's.
    void RollOver();

private:
    void RestartStamina(int64_t amount, int64_t since);
    /// `StaminaStamp` in Unix ms.
    int64_t PointUnderWaySince() const;

    Database& mDb_;
    std::string mUuid_;
    int64_t mNow_;
    StaminaRules mStamina_;
};

/// The end of the day and the week that hold `millis`, Unix ms, and the weekday from 1 (Monday) to 7.
struct ServerCalendar {
    int64_t dayOverMillis;
    int64_t weekOverMillis;
    int weekday;
};
ServerCalendar CalendarAt(int64_t millis);

}  // namespace backend
