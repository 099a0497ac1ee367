#include "engine/core/scene/UpdateList.h"

#include "engine/core/scene/Prefetch.h"

namespace engine {
namespace {

/// Closing the gaps touches every member, so it waits until there are enough of them.
constexpr size_t kMembersPerGap = 8;
/// How many members ahead the walk asks for their memory: far enough for it to arrive when a busy machine has pushed it
/// out to main memory, near enough to stay.
constexpr size_t kLead = 20;

}  // namespace

void UpdateList::Run() {
    if (mGaps_ > mMembers_.size() / kMembersPerGap) CloseGaps();
    for (size_t i = 0, count = mMembers_.size(); i < count; ++i) {
        if (i + kLead < count) {
            const Member& soon = mMembers_[i + kLead];
            // The hook needs only the first line of the component, and its hot fields. A move needs the node's place,
            // and, two lines on, whether its matrix is stale already and its first child: not the matrix between.
            Prefetch(soon.component, 1);
            Prefetch(soon.hot, 2);
            PrefetchLine(soon.node, 0);
            PrefetchLine(soon.node, 2);
        }
        if (Component* member = mMembers_[i].component) member->Call(mHook_);
    }
}

void UpdateList::CloseGaps() {
    int32_t slot = 0;
    for (size_t i = 0; i < mMembers_.size(); ++i) {
        if (!mMembers_[i].component) continue;
        mMembers_[slot] = mMembers_[i];
        mMembers_[slot].component->*mSlot_ = slot;
        ++slot;
    }
    mMembers_.resize(slot);
    mGaps_ = 0;
}

}  // namespace engine
