#include "engine/core/scene/UpdateList.h"

#include "engine/core/scene/Prefetch.h"

namespace engine {
namespace {

/// Closing the gaps touches every member, so it waits until there are enough of them.
constexpr size_t kMembersPerGap = 8;
/// As far ahead as the nodes are asked for.
constexpr size_t kHotLead = 8;

}  // namespace

void UpdateList::Run() {
    if (mGaps_ > mMembers_.size() / kMembersPerGap) CloseGaps();
    for (size_t i = 0, count = mMembers_.size(); i < count; ++i) {
        PrefetchAhead(mMembers_, i, /*componentLines=*/2, /*nodeLines=*/1);
        if (i + kHotLead < count) Prefetch(mHot_[i + kHotLead], 2);
        if (Component* member = mMembers_[i]) member->Call(mHook_);
    }
}

void UpdateList::CloseGaps() {
    int32_t slot = 0;
    for (size_t i = 0; i < mMembers_.size(); ++i) {
        if (!mMembers_[i]) continue;
        mMembers_[slot] = mMembers_[i];
        mHot_[slot] = mHot_[i];
        mMembers_[slot]->*mSlot_ = slot;
        ++slot;
    }
    mMembers_.resize(slot);
    mHot_.resize(slot);
    mGaps_ = 0;
}

}  // namespace engine
