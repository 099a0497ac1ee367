#include "game/sync/LostAnswers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/windows/UI_Manager.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionServices.h"
#include "game/sync/UpgradeBatches.h"
#include "net/PlaneTcpMgr.h"
#include "net/RequestOrder.h"

namespace {

/// Windows that grant or take what the server booked when it answered only as they end: a battle's end, which adds
/// what its report's answer says was won, as long as it sends the report again; a box's opening at its last tap, for
/// as long as the player takes; the talent roulette at its close; the task window once the points of a claim of all
/// daily tasks have flown; and the endless chest, the epic loot wheel and the dice board once their animation has
/// played. A record taken meanwhile would hold it already. The home base's item windows raise levels and take costs
/// that they send only as they close, which a record taken meanwhile would undo. The event chest's ticket or dice,
/// which the day's bar shows with their description once the claim's pop-up has gone, are granted by that window as
/// it starts.
constexpr std::array<std::string_view, 11> kWindowsYetToBook{
    "UI_GameOver",          "UI_OpenTimeLimitBox",   "UI_TalentUpgraded",  "UI_Task_Popup",
    "UI_Endless_OpenChest", "UI_OfferGift_LootEpic", "UI_FlyingCheckers",  "UI_HomePlatformUp",
    "UI_HomeCannonPop",     "UI_HomeBossUp",         "UI_GotItem_HaveDesc"};

/// The day's bar waits to open the window of its event chest's item, and a claim's got-items pop-up may open a moment
/// after its answer: the server has booked the goods, and the game has not yet.
constexpr std::array<std::string_view, 3> kEventItemsOnTheirWay{"WaitToEpicLottoRewards", "WaitToDiceActivityRewards",
                                                                SessionServices::kRewardsOnTheirWay};

/// Whether a record fetched now would settle every request sent so far and be the game's own: each one that was sent
/// is answered or lost, no window holds levels that it has not sent yet, which the record could not hold, and none
/// (nor an event chest's item or a claim's goods on their way to their window) is yet to book what the server did.
bool IsQuiet() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    if (!Server().IsLogin() || !tcp || tcp->IsAwaitingReply()) return false;
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    if (batches.mPlaneAddLevels > 0 || batches.mEqAddLevels > 0) return false;
    const auto windows = UI_Manager::GetInstance();
    if (!windows || std::ranges::any_of(kWindowsYetToBook, [&](auto name) { return windows->IsWindowExist(name); }))
        return false;
    if (Manager<LostAnswers>().AreGoodsOnTheirWay()) return false;
    const Component& host = facets::CurrentManager();
    return std::ranges::none_of(kEventItemsOnTheirWay, [&](auto name) { return host.HasRoutine(name); });
}

}  // namespace

void LostAnswers::OnFetched(bool taken) {
    mFetching_ = false;
    // A record left for the requests queued behind it is asked for again once they are answered. A lost one is due
    // again by its time-out.
    if (!taken && request_order::Queued() != mFetch_) OnAnswerLost();
}

void LostAnswers::OnAnswerLost() {
    mHoldingsDue_ = true;
    if (!mTakingHoldings_.IsRunning()) mTakingHoldings_ = Host().StartRoutine(TakeServerHoldings());
}

Routine LostAnswers::TakeServerHoldings() {
    while (mHoldingsDue_) {
        co_await Until(IsQuiet);
        mHoldingsDue_ = false;
        mFetching_ = true;
        Server().FetchHoldings([](bool taken) {
            if (HasManager()) Manager<LostAnswers>().OnFetched(taken);
        });
        mFetch_ = request_order::Queued();
        // Queued now: the next wait for quiet waits for its answer too.
        co_await NextFrame();
    }
}
