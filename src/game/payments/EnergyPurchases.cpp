/*
 * Books an energy purchase in the local state. Each booking takes its price (gems, a ticket, a
 * battery or one of the day's turns), lets the energy fly to the player, and passes the answer to
 * Apply last, so the server's figures land on top of the local changes. None of the bookings
 * checks what is left; the three counting functions tell a caller that beforehand.
 */
#include "game/payments/EnergyPurchases.h"

#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/TaskBook.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdk.h"

namespace energy_purchase {
namespace {

constexpr int kGemPrice = 100;
constexpr int kGemEnergy = 20;
constexpr int kSmallEnergy = 5;

void Apply(const Answer& answer) {
    if (!answer.fromServer) return;
    Running<RewardGrants>().CheckEnergy(answer.energy);
    Running<Wallet>().mStaminaTimeStamp_ = answer.refreshTime;
}

void Fly(int energy, bool title) {
    Manager<CollectPopUps>().ShowItemCollectEffect(ItemType::ePower, energy, title, true);
}

}  // namespace

int GemTimesLeft() {
    // Taken by reference, so a counter below 0 is put back to 0 where it is stored, not only in
    // the result.
    int& left = Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_;
    if (left < 0) left = 0;
    return left;
}

int VideoTimesLeft() {
    return Running<Wallet>().mGetStaminaFreeTimes_;
}

int BatteryCount() {
    const auto stack = Running<Storage>().GetStorageItemByType(ItemType::ePowerAddItem);
    return stack ? stack->mCount_ : 0;
}

void BookGems(const Answer& answer) {
    Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_ -= 1;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, kGemPrice, true, "gem_BuyEnergy");
    Fly(kGemEnergy, false);
    KeloSdk::Instance().TrackVelkEvent("purchase_energy_gems", "value,100");
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_stamina", -kGemPrice, false, false);
    Apply(answer);
}

bool BookTicket(const Answer& answer) {
    Storage& storage = Running<Storage>();
    // Counted before the ticket goes: 1 here means that the last one is being used.
    const int held = storage.GetMovieTicketCount();
    storage.ConsumeMovieTicket(1, "consume_MovieTicket");
    Running<Wallet>().mGetStaminaFreeTimes_ -= 1;
    // Turns are already lowered here. With 3 tickets and 1 turn, none is left and the result is
    // true; with 3 tickets and 2 turns it is false.
    const bool last = VideoTimesLeft() <= 0 || held < 2;
    Fly(kSmallEnergy, !last);
    Apply(answer);
    return last;
}

void BookVideo(const Answer& answer) {
    Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
    // Tickets and videos use up the same counter of turns.
    Running<Wallet>().mGetStaminaFreeTimes_ -= 1;
    Manager<AnalyticsEvents>().doAdPlayDot();
    Fly(kSmallEnergy, false);
    Manager<SessionServices>().DoStaminaRecallNotice();
    Apply(answer);
}

void BookBattery(const Answer& answer) {
    Running<Storage>().ConsumeStorageItem(ItemType::ePowerAddItem, 1, true, "");
    Fly(kSmallEnergy, true);
    Apply(answer);
}

}  // namespace energy_purchase
