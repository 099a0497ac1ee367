#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Prelude.h"

namespace engine {
class ParticleSystem;
}
struct PSE_EventBase;

/// Sits beside the top particle system of an effect. It fires timed events during the playback, and pools, hides or
/// destroys the effect when that stops.
class ParticleSystemExtend final : public Component {
public:
    /// Takes hold of the particle system. It runs by itself before the first frame, and may be run again.
    void Start();

    /// Replaces an earlier action of that name. Actions stay while the effect is in its pool.
    void AddTriggerAction(const std::string& name, std::function<void()> action);
    void RemoveTriggerAction(const std::string& name) { mTriggerActionSaver_.erase(name); }
    void RemoveAllTriggerAction() { mTriggerActionSaver_.clear(); }
    void TriggerAtion(const std::string& name);
    /// Goes back to time 0, with every event still to come.
    void ResetEvents();

    /// When its own ending is on, each of these switches the other two off.
    void CheckDestoryMode();
    void CheckInvisibleMode();
    void CheckPoolMode();

    bool isDestoryWhenStop_ = false;
    bool isInvisibleWhenStop_ = false;
    bool isUsePoolMode_ = true;
    /// Makes the particle system play once and report its stop, whatever it says itself.
    bool isForceUseCallBackStopActionMode_ = true;
    /// What is pooled, hidden or destroyed in place of this node.
    Handle<Node> mPoolObject_;
    std::vector<std::shared_ptr<PSE_EventBase>> mEventList_;
    Event<> OnParticleSystemStoppedCallback;

private:
    void OnCreate() override;
    void OnStart() override { Start(); }
    void Update() override;
    void OnParticleSystemStopped();

    Handle<ParticleSystem> mMainPS_;
    std::unordered_map<std::string, std::function<void()>> mTriggerActionSaver_;
};
