/*
 * Keeps the day's chest as one small state in a ledger counter, which moves from undecided to
 * waiting to taken. Offer may set it back from taken to waiting.
 */
#include "backend/ledger/CardChest.h"

#include <cstdint>

#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"

namespace backend::card_chest {
namespace {

/// A "day." counter, so that each of the server's days starts undecided.
constexpr const char* kState = "day.card.bothChest";
// Undecided has to be 0, what the counter reads once the day's rollover has deleted it.
enum State : int64_t { eUndecided = 0, eWaiting = 1, eTaken = 2 };

bool HoldsBothCards(const Ledger& ledger) {
    const int64_t now = ledger.NowMillis();
    return IsCardActive(ledger.Counter(counters::kDiscountCardBought), ledger.Counter(counters::kDiscountCardForever),
                        now) &&
           IsCardActive(ledger.Counter(counters::kHonourCardBought), ledger.Counter(counters::kHonourCardForever), now);
}

}  // namespace

// This look can write, hence the ledger that is not const. With a card missing the state stays
// undecided, so a card bought later in the day still counts.
bool IsWaiting(Ledger& ledger) {
    const int64_t state = ledger.Counter(kState);
    if (state != eUndecided) return state == eWaiting;
    if (!HoldsBothCards(ledger)) return false;
    ledger.SetCounter(kState, eWaiting);
    return true;
}

void Offer(Ledger& ledger) {
    if (HoldsBothCards(ledger)) ledger.SetCounter(kState, eWaiting);
}

bool Take(Ledger& ledger) {
    if (!IsWaiting(ledger)) return false;
    ledger.SetCounter(kState, eTaken);
    return true;
}

}  // namespace backend::card_chest
