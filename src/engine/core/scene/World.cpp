/*
 * Takes components from a queued start to their end, and nodes with them. StartQueued puts a
 * waiting component in the update lists and calls OnStart. Destroying has two stages: the hooks
 * run first, and only then are objects unlinked, retired and put in mDestroyed_, whose memory
 * FreeDestroyed or FreeSomeDestroyed gives back later. A hook may queue, move or destroy other
 * objects, so the code reads its state afresh after calling one.
 */
#include "engine/core/scene/World.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/TreeCounts.h"

namespace engine {
namespace {

constexpr size_t kMostWaitingToBeFreed = 512;

}  // namespace

World::World() = default;

// The trees are buried without SayFarewell, so this calls no OnDestroy; DestroyEverything is the
// way that does.
World::~World() {
    for (Node* root : {mSceneRoot_, mKeptRoot_, mTemplateRoot_}) BuryTree(*root);
    FreeDestroyed();
}

Node* World::MakeRoot(bool active) {
    Node* root = new Node;
    root->mIsRoot_ = true;
    root->mActive_ = active;
    return root;
}

void World::QueueStart(Component& component) {
    if (!std::exchange(component.mStartQueued_, true)) mToStart_.emplace_back(component);
}

void World::StartQueued() {
    // What is about to be destroyed does not start, but stays queued: it may yet be moved to safety.
    size_t spared = 0;
    // The size is read on each turn because OnStart may queue more components, which then start in
    // this same pass. Entries are kept by moving them forward, and spared never passes i.
    for (size_t i = 0; i < mToStart_.size(); ++i) {
        Component* component = mToStart_[i].Get();
        if (!component) continue;
        if (component->mDoomed_ || component->mNode_->IsDoomed()) {
            mToStart_[spared++] = component;
            continue;
        }
        // Cleared before the running check, so a component dropped here because it is not running
        // can be queued again later.
        component->mStartQueued_ = false;
        if (!component->mRunning_) continue;
        component->mStarted_ = true;
        JoinUpdates(*component);
        component->Call(&Component::OnStart);
    }
    mToStart_.resize(spared);
}

void World::JoinUpdates(Component& component) {
    updates.Add(component);
    lateUpdates.Add(component);
}

void World::LeaveUpdates(Component& component) {
    updates.Remove(component);
    lateUpdates.Remove(component);
}

void World::DestroyLater(Object& object, float delaySeconds) {
    mSentences_.push_back({object, Time::Now() + delaySeconds});
}

void World::DestroyDue() {
    size_t waiting = 0;
    for (size_t i = 0; i < mSentences_.size(); ++i) {
        // A copy, because a hook called by Destroy may add a sentence and make the vector move its
        // memory. One added with no delay is already due and is carried out in this same loop.
        const Sentence sentence = mSentences_[i];
        if (sentence.dueTime > Time::Now()) {
            if (sentence.object) mSentences_[waiting++] = sentence;
        } else if (const Handle<Node> node = sentence.object.As<Node>()) {
            Destroy(*node);
        } else if (const Handle<Component> component = sentence.object.As<Component>()) {
            Destroy(*component);
        }
    }
    mSentences_.resize(waiting);
}

void World::Destroy(Node& node) {
    // Setting mDying_ at once makes a nested Destroy of the same node, from one of its own hooks,
    // return here.
    if (!node.IsAlive() || std::exchange(node.mDying_, true)) return;
    node.RefreshActive();

    // The list's room is kept for the next destroy, which may come from a hook in this one.
    std::vector<Handle<Component>> components;
    if (!mFarewellLists_.empty()) {
        components = std::move(mFarewellLists_.back());
        mFarewellLists_.pop_back();
    }
    // A hook may rescue a child, add a component or a child, or destroy an ancestor: while anything has joined a tree
    // since the last look, look again, until all have been told.
    uint64_t entries = 0;
    do {
        entries = TreeEntries().Read();
        components.clear();
        node.CollectTree(components, Search::eIncludeInactive);
        for (const Handle<Component>& component : components) {
            // Earlier hooks in this pass may have destroyed this component or moved its node out
            // of the tree, and later passes meet again those already told.
            if (!component || component->mDying_ || !component->mNode_->IsWithin(node)) continue;
            SayFarewell(*component);
        }
    } while (node.IsAlive() && entries != TreeEntries().Read());
    components.clear();
    mFarewellLists_.push_back(std::move(components));
    if (!node.IsAlive()) return;

    // The node must have a parent, so a root cannot be destroyed this way. The parent is told
    // last, when the node is already out of its children.
    Node& parent = *node.mParent_;
    node.Unlink();
    BuryTree(node);
    parent.NotifyComponents(&Component::OnChildrenChanged);
}

void World::Destroy(Component& component) {
    if (!component.IsAlive() || component.mDying_) return;
    SayFarewell(component);
    // OnDestroy may have destroyed the whole node, and the component with it. The steps below need
    // mNode_, which BuryComponent sets to null, so burying comes last.
    if (!component.IsAlive()) return;
    std::erase(component.mNode_->mComponents_, &component);
    ++component.mNode_->mComponentsVersion_;
    ComponentChanges().Add();
    BuryComponent(component);
}

void World::DestroyChildren(Node& root) {
    while (Node* top = root.mFirstChild_) Destroy(*top);
}

void World::DestroyEverything() {
    // Hooks in one tree may add nodes to the other, so both are emptied until neither has a child.
    // Templates go last.
    while (mSceneRoot_->mFirstChild_ || mKeptRoot_->mFirstChild_) {
        DestroyChildren(*mSceneRoot_);
        DestroyChildren(*mKeptRoot_);
    }
    DestroyChildren(*mTemplateRoot_);
}

// Callers check mDying_ first, so a component hears of its end once. One that was never created
// gets no OnDestroy.
void World::SayFarewell(Component& component) {
    component.mDying_ = true;
    component.RefreshRunning();
    if (component.mCreated_) component.Call(&Component::OnDestroy);
}

void World::BuryTree(Node& node) {
    while (Node* child = node.mFirstChild_) {
        child->Unlink();
        BuryTree(*child);
    }
    ++node.mComponentsVersion_;
    // The list is moved out first, so that nothing done while burying a component can change the
    // list being walked.
    std::vector<Component*> components = std::exchange(node.mComponents_, {});
    for (Component* component : components) BuryComponent(*component);
    // The emptied list goes back to the node, to be freed with it a few frames on, and not in the frame of the destroy.
    components.clear();
    if (node.mComponents_.empty()) node.mComponents_.swap(components);
    node.mActive_ = false;
    Bury(node);
}

void World::BuryComponent(Component& component) {
    LeaveUpdates(component);
    component.mRunning_ = false;
    component.mNode_ = nullptr;
    Bury(component);
    component.StopRoutines(true);
}

void World::Bury(Object& object) {
    // Queued before it is retired, so the queue's pin already holds the object by then.
    mDestroyed_.emplace_back(&object);
    object.Retire();
}

void World::FreeDestroyed() {
    while (!mDestroyed_.empty()) std::exchange(mDestroyed_, {}).clear();
    mDestroyedEarlier_ = 0;
}

void World::FreeSomeDestroyed(size_t count) {
    // Only objects that were queued when the last call ended count here, so one destroyed since
    // then waits at least one more call, unless the limit below forces it out. With 600 queued,
    // 100 of them earlier, and a count of 20, the limit raises 20 to 600 - 512 = 88.
    count = std::min(count, std::min(mDestroyedEarlier_, mDestroyed_.size()));
    // A whole scene's end is not spread over many frames: what waits stays a small part of the memory.
    count = std::max(count, mDestroyed_.size() - std::min(mDestroyed_.size(), kMostWaitingToBeFreed));
    const auto end = mDestroyed_.begin() + static_cast<std::ptrdiff_t>(std::min(count, mDestroyed_.size()));
    mFreeing_.assign(mDestroyed_.begin(), end);
    // The pins are copied out before the queue is cut, so destructors run at the clear below, when
    // the queue is whole again and can take new entries.
    mDestroyed_.erase(mDestroyed_.begin(), end);
    mFreeing_.clear();
    mDestroyedEarlier_ = mDestroyed_.size();
}

// Templates are left out. The components are gathered as handles before the first hook runs, so
// one that an earlier hook destroyed is skipped.
template <class Hook>
void World::Announce(Hook hook) {
    for (const Node* root : {mSceneRoot_, mKeptRoot_}) {
        for (const Handle<Component>& handle : root->GetComponentsInChildren<Component>()) {
            if (Component* component = handle.Get()) Guarded("an application hook", [&] { hook(*component); });
        }
    }
}

void World::AnnounceFocus(bool focused) {
    Announce([&](Component& component) { component.OnFocus(focused); });
}

void World::AnnouncePause(bool paused) {
    Announce([&](Component& component) { component.OnPause(paused); });
}

void World::AnnounceQuit() {
    Announce([](Component& component) { component.OnQuit(); });
}

}  // namespace engine
