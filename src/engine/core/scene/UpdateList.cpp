#include "engine/core/scene/UpdateList.h"

#include "engine/core/scene/Node.h"
#include "engine/core/scene/Prefetch.h"

namespace engine {
namespace {

/// Closing the gaps touches every member, so it waits until there are enough of them.
constexpr size_t kMembersPerGap = 8;
/// How many members ahead the walk asks for their memory: far enough for it to arrive when a busy machine has pushed it
/// out to main memory, near enough to stay.
constexpr size_t kLead = 20;
/// Those that hear a member's moves are found through its node, so they are asked for once the node has come.
constexpr size_t kHearersLead = kLead / 2;
/// A collider's fields, which its placing reads, end on its fourth line.
constexpr size_t kHearerLines = 4;

}  // namespace

void UpdateList::Run() {
    if (mGaps_ > mMembers_.size() / kMembersPerGap) CloseGaps();
    for (size_t i = 0, count = mMembers_.size(); i < count; ++i) {
        if (i + kLead < count) {
            const Member& soon = mMembers_[i + kLead];
            // The hook needs only the first line of the component, and its hot fields. A move needs the node's place,
            // its matrix, whether that is stale already, its first child and what hears it.
            Prefetch(soon.component, 1);
            Prefetch(soon.hot, 2);
            Prefetch(soon.node, 3);
        }
        if (i + kHearersLead < count) {
            if (const Node* node = mMembers_[i + kHearersLead].node) {
                for (const Component* hearer : node->mMovesHeardBy_) Prefetch(hearer, kHearerLines);
            }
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
