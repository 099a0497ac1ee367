#include "engine/core/scene/UpdateList.h"

namespace engine {

void UpdateList::Run() {
    if (mHasGaps_) CloseGaps();
    for (size_t i = 0, count = mMembers_.size(); i < count; ++i) {
        if (Component* member = mMembers_[i]) member->Call(mHook_);
    }
}

void UpdateList::CloseGaps() {
    std::erase(mMembers_, nullptr);
    int32_t slot = 0;
    for (Component* member : mMembers_) member->*mSlot_ = slot++;
    mHasGaps_ = false;
}

}  // namespace engine
