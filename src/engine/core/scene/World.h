#pragma once

#include <deque>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/core/scene/Node.h"
#include "engine/core/scene/UpdateList.h"

namespace engine {

/// Owns every node and component of the running engine and takes them through their lives. Internal to the core.
class World final : public System {
public:
    World();
    ~World() override;

    Node& SceneRoot() { return *mSceneRoot_; }
    Node& KeptRoot() { return *mKeptRoot_; }
    Node& TemplateRoot() { return *mTemplateRoot_; }

    void QueueStart(Component& component);
    void StartQueued();
    void JoinUpdates(Component& component);
    void LeaveUpdates(Component& component);

    void DestroyLater(Object& object, float delaySeconds);
    void DestroyDue();
    void Destroy(Node& node);
    void Destroy(Component& component);
    void DestroyChildren(Node& root);
    void DestroyEverything();
    /// Only while no code of a node or component is on the stack.
    void FreeDestroyed();
    /// The same for the first `count` of them, oldest first: what a kill leaves is freed over a few frames from the
    /// next on, and no frame pays for a whole tree, nor the kill's frame for any of it.
    void FreeSomeDestroyed(size_t count);

    void AnnounceFocus(bool focused);
    void AnnouncePause(bool paused);
    void AnnounceQuit();

    UpdateList updates = UpdateList::ForUpdate();
    UpdateList lateUpdates = UpdateList::ForLateUpdate();
    /// Used as a stack by nested changes of activity, so that pooling allocates nothing.
    std::vector<Component*> activityScratch;

private:
    struct Sentence {
        Handle<Object> object;
        double dueTime;
    };

    static Node* MakeRoot(bool active);
    template <class Hook>
    void Announce(Hook hook);
    static void SayFarewell(Component& component);
    void BuryTree(Node& node);
    void BuryComponent(Component& component);
    void Bury(Object& object);

    Node* mSceneRoot_ = MakeRoot(true);
    Node* mKeptRoot_ = MakeRoot(true);
    Node* mTemplateRoot_ = MakeRoot(false);
    std::vector<Handle<Component>> mToStart_;
    std::vector<Sentence> mSentences_;
    std::deque<Pin<Object>> mDestroyed_;
    /// How many at the front of the queue were there when the last frame's freeing ended.
    size_t mDestroyedEarlier_ = 0;
    /// What FreeSomeDestroyed frees, out of the queue, which the objects' destructors may add to.
    std::vector<Pin<Object>> mFreeing_;
    /// Emptied lists of the components that a destroy tells of their end, one for each destroy under way.
    std::vector<std::vector<Handle<Component>>> mFarewellLists_;
};

}  // namespace engine
