#include "engine/core/scene/UpdateList.h"

#include "engine/core/scene/Prefetch.h"

namespace engine {
namespace {

/// Closing the gaps touches every member, so it waits until there are enough of them.
constexpr size_t kMembersPerGap = 8;

}  // namespace

void UpdateList::Run() {
    if (mGaps_ > mMembers_.size() / kMembersPerGap) CloseGaps();
    for (size_t i = 0, count = mMembers_.size(); i < count; ++i) {
        PrefetchAhead(mMembers_, i, /*componentLines=*/2, /*nodeLines=*/1);
        if (Component* member = mMembers_[i]) member->Call(mHook_);
    }
}

void UpdateList::CloseGaps() {
    std::erase(mMembers_, nullptr);
    int32_t slot = 0;
    for (Component* member : mMembers_) member->*mSlot_ = slot++;
    mGaps_ = 0;
}

}  // namespace engine
