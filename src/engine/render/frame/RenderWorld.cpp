/*
 * Keeps handles to the running cameras, renderers and sorting groups, and calls a listener when a
 * watched renderer's visibility changes. A renderer remembers its slot in the vector, so removal
 * empties that slot without a search or a shift, and the order of enabling holds. Step closes the
 * gaps once they outnumber half the slots, before it goes through the watched renderers.
 */
#include "engine/render/frame/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderWorld::Add(Camera& camera) {
    mCameras_.emplace_back(camera);
}

void RenderWorld::Remove(Camera& camera) {
    std::erase(mCameras_, &camera);
}

void RenderWorld::Add(Renderer& renderer) {
    renderer.mSlot_ = mRenderers_.size();
    mRenderers_.emplace_back(renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
    // A repeated removal finds another renderer or an empty slot here, so no gap is counted twice.
    if (renderer.mSlot_ >= mRenderers_.size() || mRenderers_[renderer.mSlot_] != &renderer) return;
    mRenderers_[renderer.mSlot_] = nullptr;
    ++mGaps_;
}

void RenderWorld::Add(SortingGroup& group) {
    mGroups_[&group.GetNode()] = group;
}

void RenderWorld::Remove(SortingGroup& group) {
    mGroups_.erase(&group.GetNode());
}

void RenderWorld::Watch(Renderer& renderer) {
    mWatched_.emplace_back(renderer);
}

const SortingGroup* RenderWorld::GroupAround(const Node* node) const {
    if (mGroups_.empty()) return nullptr;
    for (; node; node = node->Parent().Get()) {
        if (const auto found = mGroups_.find(node); found != mGroups_.end()) return found->second.Get();
    }
    return nullptr;
}

void RenderWorld::Step() {
    // Of 10 slots, 5 gaps may stay, and a sixth closes them all.
    if (mGaps_ > mRenderers_.size() / 2) CloseGaps();
    std::erase(mWatched_, nullptr);
    // A listener may watch more renderers.
    for (size_t i = 0; i < mWatched_.size(); ++i) {
        Renderer* renderer = mWatched_[i].Get();
        if (!renderer || renderer->IsVisible() == renderer->mWasVisible_) continue;
        renderer->mWasVisible_ = !renderer->mWasVisible_;
        renderer->mOnVisibilityChanged_(renderer->mWasVisible_);
    }
}

void RenderWorld::CloseGaps() {
    std::erase(mRenderers_, nullptr);
    for (size_t slot = 0; slot < mRenderers_.size(); ++slot) mRenderers_[slot]->mSlot_ = slot;
    mGaps_ = 0;
}

}  // namespace engine
