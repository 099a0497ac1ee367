#include "game/sync/LostAnswers.h"

#include "game/session/ServerRequests.h"
#include "game/sync/UpgradeBatches.h"
#include "net/PlaneTcpMgr.h"

namespace {

/// Whether a record fetched now would settle every request sent so far: each one that was sent is answered or lost,
/// and no window holds levels that it has not sent yet, which the record could not hold.
bool IsQuiet() {
    const auto tcp = PlaneTcpMgr::GetInstance();
    if (!Server().IsLogin() || !tcp || tcp->IsAwaitingReply()) return false;
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    return batches.mPlaneAddLevels == 0 && batches.mEqAddLevels == 0;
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
