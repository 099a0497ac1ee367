#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/singletons/Singleton.h"

class UI_TutorAtomBaseData;
class UI_TutorAtomData;
class UI_TutorData;
class UI_TutorLayer;

/// Runs one guided tutorial at a time, step by step, on an overlay above all windows. It does not remember which ones
/// the player has seen: that is for whoever starts them.
class UI_TutorManager final : public Singleton<UI_TutorManager> {
public:
    using Callback = std::function<void()>;

    /// Refused, and then without the callback, while another runs and for a tutorial that is unknown or empty.
    /// The callback comes however the tutorial ends, perhaps after a scene change, and may start the next one.
    void RunTutorWithName(const std::string& name, Callback endAction = {});
    /// Ends the current step and begins the next. A step may call it while it begins.
    void GoNextTutor();
    /// Calls no hook of the step, and leaves the layer as it is.
    void EndCurrentTutor();
    /// Abandons whatever runs, and clears and hides the layer.
    void ForceEndTutor();
    void OnSceneChange(const std::string& oldScene, const std::string& newScene) { ForceEndTutor(); }
    /// Lets go of the tutorials' data until the next start.
    void ClearData();

    bool IsTutoring() const { return CurrentRunningTutorData_ != nullptr; }
    /// -1 while none runs.
    int GetCurrentRunningDataIndex() const { return CurrentRunningDataIndex_; }
    const std::shared_ptr<UI_TutorAtomData>& GetCurrentRunningTutorData() const { return CurrentRunningTutorData_; }
    Handle<UI_TutorLayer> Layer() const { return UI_TutorLayer_; }
    /// Lives for exactly as long as the current step.
    Handle<Component> StepScope() const { return mStepScope_; }

    // Targets and functions that windows offer to steps by name. A window removes what it has added.

    bool AddAssignTransform(const std::string& name, Handle<Node> target);
    bool RemoveAssignTransform(const std::string& name) { return mAssignTransformDic_.erase(name) > 0; }
    void RemoveAllAssignTransform() { mAssignTransformDic_.clear(); }
    Handle<Node> GetAssignTransform(const std::string& name) const;

    bool AddAssignCallback(const std::string& name, Callback callback);
    bool RemoveAssignCallback(const std::string& name) { return mAssignCallbackDic_.erase(name) > 0; }
    void RemoveAllAssignCallback() { mAssignCallbackDic_.clear(); }
    Callback GetAssignCallback(const std::string& name) const;

    /// Called after every forced end, also when no tutorial was running.
    Callback ForceEndTutorAppendCallback;

private:
    void OnCreate() override;
    std::shared_ptr<UI_TutorAtomBaseData> CurrentStep() const;
    void CloseStepScope();

    std::shared_ptr<UI_TutorData> UI_TutorData_;
    Handle<UI_TutorLayer> UI_TutorLayer_;
    OrderedMap<std::string, Handle<Node>> mAssignTransformDic_;
    OrderedMap<std::string, Callback> mAssignCallbackDic_;
    Callback mTutorEndAction_;
    std::shared_ptr<UI_TutorAtomData> CurrentRunningTutorData_;
    int CurrentRunningDataIndex_ = -1;
    Handle<Component> mStepScope_;
};

/// Whether a tutorial runs now; false before the manager exists. A tutorial lets taps through only to its own marked
/// control and the back key is off meanwhile, so a window that opens by itself, after a wait or an answer, waits for
/// this to turn false: over the whole screen it would take the one tap the tutorial lets through.
bool LessonRuns();
