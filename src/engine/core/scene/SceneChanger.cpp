/*
 * Holds at most one requested scene change and carries it out over calls to Advance, which raise
 * its progress, wait for permission, then swap the trees.
 */
#include "engine/core/scene/SceneChanger.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/data/TreeBuilder.h"
#include "engine/core/scene/World.h"

namespace engine {

std::shared_ptr<SceneLoad> SceneChanger::Request(std::string name, float progress) {
    // Releases whoever polls the replaced request.
    if (mPending_) mPending_->done = true;
    return mPending_ = std::make_shared<SceneLoad>(std::move(name), progress);
}

bool SceneChanger::Advance() {
    constexpr float kProgressPerFrame = 0.5f;
    if (!mPending_) return false;
    if (mPending_->progress < SceneLoad::kReady) {
        // From 0 this gives 0.5, then 0.9, and the third call makes the change.
        mPending_->progress = std::min(mPending_->progress + kProgressPerFrame, SceneLoad::kReady);
        return false;
    }
    if (!mPending_->allowChange) return false;

    // Emptied first, so a request made by a hook during the change is kept for a later call.
    const std::shared_ptr<SceneLoad> load = std::move(mPending_);
    const bool changed = ChangeNow(load->name);
    load->progress = 1.f;
    load->done = true;
    return changed;
}

bool SceneChanger::ChangeNow(const std::string& name) {
    // Loaded before anything is destroyed, so a failure leaves the current scene standing.
    const Handle<Node> scene = Assets::LoadPrefab("Scenes/" + name);
    if (!scene) {
        Log::Error("The scene {} cannot be loaded", name);
        return false;
    }
    World& world = Use<World>();
    world.DestroyChildren(world.SceneRoot());
    const std::string oldName = std::exchange(currentName, name);
    TreeBuilder::InstantiateChildren(*scene, world.SceneRoot());
    onChanged(oldName, name);
    return true;
}

}  // namespace engine
