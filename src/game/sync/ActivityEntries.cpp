/*
 * Keeps two copies of the remaining entries in step: the status, where an entry is found by the
 * activity's id, and the activity records themselves. Reads come from the status, while changes go
 * to the status and then to the record. A purchase is booked when the server's answer arrives,
 * together with the diamonds and the stamina. The grants work on the whole list in Mailbox, so
 * that list must be in place before the reset rebuilds the status from it.
 */
#include "game/sync/ActivityEntries.h"

#include "data/items/ItemType.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/Mailbox.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/PlayerDetail.pb.h"

namespace {

/// The tip of a request that failed, which by design shows nothing.
constexpr int kBuyFailedTip = 168;

// Borrowed from the shared pointer and fetched anew for each operation. It is null as long as
// there is no status.
ActivityLevelStatus* Status() {
    return Manager<DailyAllowances>().mActivityLevelStatus.get();
}

}  // namespace

// Dereferences the status without a test, so callers check Status() first. The result points into
// the status and must not be kept past a reset, which clears the entries. The search goes by id(),
// not by activityid(), which names the kind.
ActivityLevelInfo* ActivityEntries::FindOrAdd(const Activity& at) {
    ActivityLevelStatus& status = *Status();
    for (ActivityLevelInfo& info : *status.mutable_infos()) {
        if (info.id() == at.id()) return &info;
    }
    ActivityLevelInfo& added = *status.add_infos();
    added.set_id(at.id());
    added.set_remainnumber(at.maxnumber());
    added.set_remainbuynumber(at.maxbuynumber());
    return &added;
}

// Not a pure read: an activity without an entry gets one here.
uint32_t ActivityEntries::GetActivityRemainingEnterTime(Activity& at) {
    return Status() ? FindOrAdd(at)->remainnumber() : 0;
}

uint32_t ActivityEntries::GetActivityRemainingBuyEnterTime(Activity& at) {
    return Status() ? FindOrAdd(at)->remainbuynumber() : 0;
}

bool ActivityEntries::SetActivityRemainingEnterTime(Activity& at, uint32_t time) {
    if (!Status()) return false;
    FindOrAdd(at)->set_remainnumber(time);
    at.set_remainnumber(time);
    return true;
}

bool ActivityEntries::SetActivityBuyEnterTime(Activity& at, uint32_t time) {
    if (!Status()) return false;
    FindOrAdd(at)->set_remainbuynumber(time);
    at.set_remainbuynumber(time);
    return true;
}

bool ActivityEntries::ConsumeActivityEnterTime(Activity& at, uint32_t count) {
    if (!Status()) return false;
    // The red dot goes by the kind, while the entry below goes by the id. Playing counts as having
    // seen the activity.
    Running<ActivitySchedule>().SetUnShowActivityMark(static_cast<int>(at.activityid()), true);
    ActivityLevelInfo& info = *FindOrAdd(at);
    // The windows never take more than are left; if one did, the unsigned count must not wrap round.
    info.set_remainnumber(info.remainnumber() - std::min(count, info.remainnumber()));
    at.set_remainnumber(info.remainnumber());
    return true;
}

bool ActivityEntries::ConsumeActivityBuyRemainingTime(Activity& at, uint32_t buyRemainingTimes) {
    if (!Status()) return false;
    Running<ActivitySchedule>().SetUnShowActivityMark(static_cast<int>(at.activityid()), true);
    FindOrAdd(at)->set_remainbuynumber(buyRemainingTimes);
    at.set_remainbuynumber(buyRemainingTimes);
    return true;
}

// Without TCP or an activity this returns silently and the callback is not called. Nothing changes
// locally until the answer comes.
void ActivityEntries::BuyActivityEnterTime(std::shared_ptr<Activity> at, std::function<void()> funcCallback) {
    if (!*SessionFlags::IsUseTcp || !at) return;
    // The id is text here but a number in the request; text that does not parse is sent as 0.
    const int id = TryParse<int32_t>(at->id()).value_or(0);
    // Holding the shared pointer keeps the record alive until the answer, even if a new list has
    // replaced it in Mailbox by then.
    const auto bought = [at, funcCallback = std::move(funcCallback)](bool success, bool, int buyRemaining,
                                                                     int enterRemaining, int staminaLeft,
                                                                     int64_t staminaTimestamp, int diamondLeft) {
        if (!success) {
            Running<Tips>().ShowTips(kBuyFailedTip);
            return;
        }
        // Tested again because the answer comes later than the request. Without a status nothing
        // is booked, yet the callback below still runs.
        if (Status()) {
            ActivityLevelInfo& info = *FindOrAdd(*at);
            // The local reckoning comes first: 2 to buy and 0 free become 1 and 1. If the server
            // gives 1 and 3, those replace it; a negative value in either leaves the reckoning in
            // place.
            info.set_remainbuynumber(info.remainbuynumber() - std::min(info.remainbuynumber(), 1u));
            info.set_remainnumber(info.remainnumber() + 1);
            if (buyRemaining >= 0 && enterRemaining >= 0) {
                info.set_remainbuynumber(static_cast<uint32_t>(buyRemaining));
                info.set_remainnumber(static_cast<uint32_t>(enterRemaining));
            }
            at->set_remainbuynumber(info.remainbuynumber());
            at->set_remainnumber(info.remainnumber());

            // Spent here for the report under its name; the server's count then stands.
            Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, static_cast<int>(at->diamondcount()), true,
                                                  "gem_BuyActivityEnterTime");
            RewardGrants& grants = Running<RewardGrants>();
            grants.CheckEnergy(staminaLeft);
            Running<Wallet>().mStaminaTimeStamp_ = staminaTimestamp;
            // A negative count would turn into a huge one as unsigned, so it is raised to 0 first.
            grants.CheckDiamond(static_cast<uint32_t>(std::max(diamondLeft, 0)));
        }
        if (funcCallback) funcCallback();
    };
    Server().BuyActivityTimes(false, static_cast<int>(at->activityid()), id, 1, bought);
}

// Clears an existing status in place instead of replacing it, so its other fields and whoever
// shares it are kept.
void ActivityEntryGrants::CheckResetActivityEnterTimes() {
    auto& status = Manager<DailyAllowances>().mActivityLevelStatus;
    if (status) {
        status->clear_infos();
    } else {
        status = std::make_shared<ActivityLevelStatus>();
    }
    for (const auto& activity : Running<Mailbox>().mActivities_) {
        ActivityLevelInfo& info = *status->add_infos();
        info.set_id(activity->id());
        info.set_remainnumber(activity->remainnumber());
        info.set_remainbuynumber(activity->remainbuynumber());
    }
}

void ActivityEntryGrants::AddActivityBuyTimes(uint32_t times) {
    for (const auto& activity : Running<Mailbox>().mActivities_) {
        // The maximum rises too, because FindOrAdd starts a new entry from it; otherwise an entry
        // added later would miss the grant.
        activity->set_maxbuynumber(activity->maxbuynumber() + times);
        activity->set_remainbuynumber(activity->remainbuynumber() + times);
    }
    if (ActivityLevelStatus* status = Status()) {
        for (ActivityLevelInfo& info : *status->mutable_infos())
            info.set_remainbuynumber(info.remainbuynumber() + times);
    }
}

void ActivityEntryGrants::AddActivityPlayTimes(uint32_t times) {
    for (const auto& activity : Running<Mailbox>().mActivities_) {
        activity->set_remainnumber(activity->remainnumber() + times);
        activity->set_maxnumber(activity->maxnumber() + times);
    }
    // The status holds its own counts, so raising the records alone would not show in the getters.
    if (ActivityLevelStatus* status = Status()) {
        for (ActivityLevelInfo& info : *status->mutable_infos()) info.set_remainnumber(info.remainnumber() + times);
    }
}
