#pragma once

#include <vector>

#include "engine/core/scene/Component.h"

namespace engine {

/// The components that get one per-frame hook, in the order in which they were enabled. It may change while it runs:
/// one that joins then waits for the next frame.
class UpdateList {
public:
    static UpdateList ForUpdate() { return {&Component::Update, &Component::mUpdateSlot_}; }
    static UpdateList ForLateUpdate() { return {&Component::LateUpdate, &Component::mLateUpdateSlot_}; }

    void Add(Component& component) {
        if (component.*mSlot_ != Component::kNotListed) return;
        component.*mSlot_ = static_cast<int32_t>(mMembers_.size());
        mMembers_.push_back(&component);
        mHot_.push_back(component.HotInUpdate());
    }
    void Remove(Component& component) {
        if (component.*mSlot_ < 0) return;
        mMembers_[component.*mSlot_] = nullptr;
        mHot_[component.*mSlot_] = nullptr;
        component.*mSlot_ = Component::kNotListed;
        ++mGaps_;
    }
    /// For a component that turns out not to have the hook.
    void Exclude(Component& component) {
        Remove(component);
        component.*mSlot_ = Component::kNeverListed;
    }

    void Run();

private:
    UpdateList(void (Component::*hook)(), int32_t Component::* slot) : mHook_(hook), mSlot_(slot) {}

    void CloseGaps();

    void (Component::*mHook_)();
    int32_t Component::* mSlot_;
    std::vector<Component*> mMembers_;
    /// Beside each member, what its HotInUpdate gave.
    std::vector<const void*> mHot_;
    size_t mGaps_ = 0;
};

}  // namespace engine
