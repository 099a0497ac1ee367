#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/core/scene/Object.h"

namespace engine {

class Node;
class ViewBinding;

/// A piece of behaviour on a node. Include Node.h to use one.
///
/// Life: OnCreate inside Instantiate or AddComponent, active or not, with fields and views already set; OnEnable
/// whenever it is enabled on an active node; OnStart once, later, before its first Update, so that whoever made it can
/// still set fields; Update and LateUpdate each frame; OnDisable; OnDestroy. An exception in a hook is logged.
class Component : public Object {
public:
    /// Throws DeadHandleError once the component is destroyed.
    Node& GetNode() const {
        if (!mNode_) throw DeadHandleError();
        return *mNode_;
    }
    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    Handle<T> GetComponentInChildren() const;
    template <class T>
    Handle<T> GetComponentInParent() const;

    bool IsEnabled() const { return mEnabled_; }
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable.
    bool IsRunning() const { return mRunning_; }
    bool HasStarted() const { return mStarted_; }

    /// Removes this component alone: at the end of the frame, or of the frame in which the game time has passed.
    void DestroyComponent(float delaySeconds = 0.f);
    void DestroyComponentNow();

    /// Runs the routine at once up to its first wait. It ends when the component is destroyed or its node becomes
    /// inactive, and does not start on an inactive node. The name is for StopRoutine.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    /// For a coroutine lambda, whose captures must outlive the call: they are kept with the routine.
    RoutineHandle StartRoutine(std::function<Routine()> body, std::string name = {});
    /// Stops every routine and timer of that name.
    void StopRoutine(std::string_view name);
    /// Timers go on.
    void StopAllRoutines();
    bool HasRoutine(std::string_view name) const;
    /// A timer: calls back after the wait unless the component is destroyed by then. Being inactive does not stop it.
    RoutineHandle CallAfter(Wait wait, std::function<void()> callback, std::string name = {});

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// The whole dying tree is still there, and handles to it still test true.
    virtual void OnDestroy() {}

    // These three go to every component on an active node.
    virtual void OnFocus(bool focused) {}
    virtual void OnPause(bool paused) {}
    virtual void OnQuit() {}

    // These three go to the components of the changed node only, active or not.
    virtual void OnParentChanged() {}
    /// A child came, went or changed its place among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

private:
    friend class Node;
    friend class World;
    friend class TreeBuilder;
    friend class ViewBinding;
    friend class UpdateList;

    // Override freely. The defaults take the component off the frame's lists, so they are not for calling.
    virtual void Update();
    virtual void LateUpdate();
    /// For a component that thousands run at once, whose Update reads first what lies deep inside it: the first of
    /// the two cache lines to ask for ahead of the call. Asked once, as it joins the list.
    virtual const void* HotInUpdate() const { return nullptr; }

    void Call(void (Component::*hook)());
    void Create();
    void RefreshRunning();
    RoutineHandle Launch(std::shared_ptr<RoutineState> state);
    void StopRoutines(bool timersToo);

    static constexpr int32_t kNotListed = -1;
    static constexpr int32_t kNeverListed = -2;

    Node* mNode_ = nullptr;
    ViewBinding* mFirstView_ = nullptr;
    std::vector<std::shared_ptr<RoutineState>> mRoutines_;
    int32_t mUpdateSlot_ = kNotListed;
    int32_t mLateUpdateSlot_ = kNotListed;
    bool mEnabled_ = true;
    bool mCreated_ = false;
    bool mRunning_ = false;
    bool mStarted_ = false;
    bool mStartQueued_ = false;
    bool mDoomed_ = false;
    bool mDying_ = false;
};

}  // namespace engine
