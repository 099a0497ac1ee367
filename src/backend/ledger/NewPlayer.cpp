/*
 * Derives a player's stamina rules from the option table and the month cards, and gives a new
 * player the starting goods. The cards are read from the ledger's counters at the ledger's own
 * time. Ownership goes into the ledger, while the person record takes only what is selected and
 * worn.
 */
#include "backend/ledger/NewPlayer.h"

#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/MainOption.h"
#include "tables/Weapon.h"

namespace backend {
namespace {

constexpr int kStartingGold = 700;
constexpr int kStartingStamina = 20;
constexpr int kFirstPlane = 0;
constexpr int kFirstPilot = 0;
constexpr uint32_t kWeaponSlot = 0;

uint32_t StarterWeapon() {
    // Table, row and a final 1 in decimal places: row 12 of a table numbered 3 would give
    // 3,012,001.
    return tables::Weapon::kNumber * 1'000'000 + tables::Weapon::row::PulseWhite * 1000 + 1;
}

}  // namespace

StaminaRules StaminaRulesOf(const DataSets& tables) {
    namespace option = tables::MainOption;
    return {tables.Read(option::MaxStamina, option::row::Game), tables.Read(option::StaminaSeconds, option::row::Game)};
}

bool IsCardActive(int64_t boughtMillis, int64_t foreverMillis, int64_t nowMillis) {
    constexpr int64_t kCardMillis = 30LL * 86'400'000;
    // A purchase time of 0 means not bought. Otherwise the card runs for 30 days, and the last
    // millisecond before the end still counts.
    return foreverMillis > 0 || (boughtMillis > 0 && nowMillis < boughtMillis + kCardMillis);
}

StaminaRules StaminaRulesOf(const DataSets& tables, const Ledger& ledger) {
    constexpr int kDiscountCardCap = 30;
    StaminaRules rules = StaminaRulesOf(tables);
    const int64_t now = ledger.NowMillis();
    if (IsCardActive(ledger.Counter(counters::kDiscountCardBought), ledger.Counter(counters::kDiscountCardForever),
                     now)) {
        // Replaces the table's cap and adds nothing to it.
        rules.cap = kDiscountCardCap;
    }
    if (IsCardActive(ledger.Counter(counters::kHonourCardBought), ledger.Counter(counters::kHonourCardForever), now)) {
        // Whole seconds: 720 becomes 360, and 725 becomes 362.
        rules.secondsPerPoint /= 2;
    }
    return rules;
}

void SetUpNewPlayer(Ledger& ledger, PlaneTcp::Person& record, const DataSets& tables) {
    // Grants add to what is there, so a second call for the same player would pay the gold again.
    ledger.Grant(Holding::eGold, 0, kStartingGold);
    ledger.GrantStamina(kStartingStamina);
    ledger.SetLevel(Holding::ePlane, kFirstPlane, 1);
    ledger.SetLevel(Holding::ePilot, kFirstPilot, 1);
    ledger.Grant(Holding::eEquipment, EquipmentId(StarterWeapon(), 0), 1);

    record.set_level(0);
    record.set_curplaneindex(kFirstPlane);
    record.set_curpilotindex(kFirstPilot);
    ::EquipedEQ& weapon = *record.add_equipedeqs();
    // The worn piece must be the one granted above: the same item id, held in the ledger under
    // suit 0.
    weapon.set_pos(kWeaponSlot);
    weapon.set_itemid(StarterWeapon());
    record.set_istcpnewuser(true);
}

}  // namespace backend
