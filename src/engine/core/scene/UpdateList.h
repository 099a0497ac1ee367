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
        mMembers_.push_back({&component, component.HotInUpdate(), component.mNode_});
    }
    void Remove(Component& component) {
        if (component.*mSlot_ < 0) return;
        mMembers_[component.*mSlot_] = {};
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
    /// What the walk asks for ahead, side by side, so that asking reads nothing of the members themselves: following a
    /// member to its node would wait for the member's memory, which is the very wait that asking ahead should hide.
    struct Member {
        Component* component = nullptr;
        /// What its HotInUpdate gave.
        const void* hot = nullptr;
        const Node* node = nullptr;
    };

    std::vector<Member> mMembers_;
    size_t mGaps_ = 0;
};

}  // namespace engine
