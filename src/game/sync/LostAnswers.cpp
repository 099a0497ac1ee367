#include "game/sync/LostAnswers.h"

#include "framework/windows/UI_Manager.h"
#include "game/session/ServerRequests.h"
#include "game/sync/UpgradeBatches.h"
#include "net/PlaneTcpMgr.h"

namespace {

/// A box's opening, which the server booked as it began, grants what it holds only at its last tap, for as long as
/// the player takes: the record would hold it already.
constexpr std::string_view kBoxOpening = "UI_OpenTimeLimitBox";

/// Whether a record fetched now would settle every request sent so far and be the game's own: each one that was sent
/// is answered or lost, no window holds levels that it has not sent yet, which the record could not hold, and none
/// holds what the server booked and the game is yet to grant.
bool IsQuiet() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    if (!Server().IsLogin() || !tcp || tcp->IsAwaitingReply()) return false;
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    const auto windows = UI_Manager::GetInstance();
    return batches.mPlaneAddLevels == 0 && batches.mEqAddLevels == 0 && windows && !windows->IsWindowExist(kBoxOpening);
}

}  // namespace

void LostAnswers::OnAnswerLost() {
    mHoldingsDue_ = true;
    if (!mTakingHoldings_.IsRunning()) mTakingHoldings_ = Host().StartRoutine(TakeServerHoldings());
}

Routine LostAnswers::TakeServerHoldings() {
    while (mHoldingsDue_) {
        co_await Until(IsQuiet);
        mHoldingsDue_ = false;
        Server().FetchHoldings({});
        // Queued now: the next wait for quiet waits for its answer too.
        co_await NextFrame();
    }
}
