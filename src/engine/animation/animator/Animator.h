#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Playback.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/clip/Pose.h"

namespace engine {

/// Plays the state machines of a controller on its node's tree. Clip events call registered methods on its node.
/// Disabling it freezes it; switching its node off also sends it back to the first states.
class Animator final : public Playback {
public:
    static constexpr int kAnyLayer = -1;

    struct StateInfo {
        std::string name;
        /// 1 at the end of the first pass. It goes on counting, whether or not the state loops.
        float normalizedTime = 0.f;
        float length = 0.f;
        bool loop = false;
    };

    Animator() : Playback(Phase::eAnimators) {}

    /// May be null.
    const std::shared_ptr<AnimatorController>& Controller() const { return mController_; }

    /// Starts the state over, in the first layer that has it unless one is named. False if there is no such state.
    bool Play(std::string_view state, int layer = kAnyLayer, float normalizedTime = 0.f);
    /// Blends into the state over a share of the present state's length.
    bool CrossFade(std::string_view state, float normalizedLength, int layer = kAnyLayer);

    /// During a transition, the state that is being left. Empty for a layer that does not exist.
    StateInfo CurrentState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    void SetLayerWeight(int layer, float weight);

    void SetNumber(std::string name, float value) { mParameters_[std::move(name)] = {value}; }
    void SetBool(std::string name, bool value) { SetNumber(std::move(name), value ? 1.f : 0.f); }
    /// True until a transition uses it.
    void SetTrigger(std::string name) { mParameters_[std::move(name)] = {1.f, true}; }

private:
    friend Reflect<Animator>;

    struct Head {
        const AnimatorState* state = nullptr;
        double time = 0;
        /// Events up to here were sent.
        double announced = AnimationClip::kBeforeStart;

        float NormalizedTime() const;
    };
    struct Layer {
        const AnimatorLayer* machine;
        float weight;
        Head head;
        Head leaving;
        double fadeSeconds = 0;
        double faded = 0;

        void Enter(const AnimatorState& state, float fade);
    };
    struct Parameter {
        float value = 0.f;
        bool isTrigger = false;
    };

    void OnDisable() override;
    void Advance(double seconds) override;

    std::vector<Layer>& Layers() const;
    Layer* LayerAt(int index) const;
    Layer* LayerWith(std::string_view state, int index) const;
    void AdvanceHead(Head& head, double seconds, std::vector<ClipEvent>* crossed) const;
    void TakeTransition(Layer& layer);
    bool Applies(const AnimatorTransition& transition, const Head& head) const;
    void AddToPose(const Head& head, float weight);

    std::shared_ptr<AnimatorController> mController_;
    /// Made on first use, which may come before this component's creation hook.
    mutable std::vector<Layer> mLayers_;
    std::map<std::string, Parameter, std::less<>> mParameters_;
    Pose mPose_;
};

}  // namespace engine
