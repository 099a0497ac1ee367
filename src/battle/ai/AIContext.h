#pragma once

#include <map>
#include <string>

#include "framework/Prelude.h"

/// What the conditions and actions of one machine share: its clocks, its owner and its named numbers.
class AIContext {
public:
    /// These count down the frames of the last move and the last turn.
    static constexpr std::string_view AI_Move_Action_F = "__move_time__";
    static constexpr std::string_view AI_Rotate_Action_F = "__rotate_time__";
    /// These rise with each hit that the owner takes.
    static constexpr std::string_view kDamageCount = "_delDamage_count_";
    static constexpr std::string_view kDamageValue = "_delDamage_value_";
    static constexpr int kAbsent = -1;

    explicit AIContext(Handle<Node> owner = {}) : mOwnerObject_(owner) {}

    int Get(std::string_view name) const;
    bool Contains(std::string_view name) const { return mDict_.contains(name); }
    void Set(std::string_view name, int value);

    void OnPreRun() {}
    void OnRun(float dt);
    void OnChangeGroup();

    // Steps and seconds: since the machine began, and in its current state.
    uint32_t GetCounter() const { return mCounter_; }
    float GetCounterFloat() const { return mCounterFloat_; }
    uint32_t GetCounterByGroupChange() const { return mCounterByPcSet_; }
    void SetCounterByGroupChange(uint32_t steps) { mCounterByPcSet_ = steps; }
    float GetCounterFloatByGroupChange() const { return mCountFloatByPcSet_; }
    void SetCounterFloatByGroupChange(float seconds) { mCountFloatByPcSet_ = seconds; }
    /// Before the running step.
    float GetLastCounterFloatByGroupChange() const { return mLastCountFloatByPcSet_; }

    const std::string& GetPreGroupName() const { return mPreGroupName_; }
    void SetPreGroupName(std::string name) { mPreGroupName_ = std::move(name); }

    Handle<Node> GetOwnerObject() const { return mOwnerObject_; }
    /// Empty when the owner is gone, too.
    template <class T>
    Handle<T> GetOwnerComponent() const {
        return mOwnerObject_ ? mOwnerObject_->GetComponent<T>() : nullptr;
    }
    /// It lasts until the next step.
    Handle<Node> GetTargetObject() const { return mTargetObject_; }
    void SetTargetObject(Handle<Node> target) { mTargetObject_ = target; }

private:
    std::string mPreGroupName_;
    uint32_t mCounter_ = 0;
    float mCounterFloat_ = 0.f;
    uint32_t mCounterByPcSet_ = 0;
    float mCountFloatByPcSet_ = 0.f;
    float mLastCountFloatByPcSet_ = 0.f;
    Handle<Node> mOwnerObject_;
    Handle<Node> mTargetObject_;
    std::map<std::string, int, std::less<>> mDict_;
};
