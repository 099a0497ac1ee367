/*
 * Runs one state machine for each layer of the controller and blends the layers into one pose. A
 * layer has a head for its present state and, during a fade, a second one for the state being
 * left; Enter is the one place that changes state. Each Advance moves the heads, ends a finished
 * fade, looks for a transition, adds both heads to the pose, and sends the clip events once the
 * pose is applied. Layers are built on demand, so methods reach them through Layers first.
 */
#include "engine/animation/animator/Animator.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"

namespace engine {

// The slack lets a time that rounding left just short of the end count as the end. Length is never
// 0, so the division holds.
float Animator::Head::NormalizedTime() const {
    return time > 0 ? static_cast<float>((time + kSlack) / state->Length()) : 0.f;
}

void Animator::Layer::Enter(const AnimatorState& state, float fade) {
    // The old head is copied before it is replaced, so a state can also fade into itself. A fade
    // that was still under way loses the state it was leaving.
    leaving = fade > 0.f ? head : Head{};
    head = {&state};
    fadeSeconds = fade;
    faded = 0;
}

std::vector<Animator::Layer>& Animator::Layers() const {
    if (mLayers_.empty() && mController_) {
        for (const AnimatorLayer& machine : mController_->layers) {
            // The layers point into the controller, which mController_ keeps alive. A first state
            // exists, since OnLoaded refuses a layer without one.
            mLayers_.push_back({&machine, machine.weight, {&machine.states.at(0)}});
        }
    }
    return mLayers_;
}

Animator::Layer* Animator::LayerAt(int index) const {
    // The call to Layers also builds mLayers_, which is indexed right after it.
    return index >= 0 && index < std::ssize(Layers()) ? &mLayers_[index] : nullptr;
}

Animator::Layer* Animator::LayerWith(std::string_view state, int index) const {
    for (Layer& layer : Layers()) {
        if ((index == kAnyLayer || &layer == LayerAt(index)) && layer.machine->Find(state)) return &layer;
    }
    return nullptr;
}

bool Animator::Play(std::string_view state, int layerIndex, float normalizedTime) {
    Layer* layer = LayerWith(state, layerIndex);
    if (!layer) return false;
    layer->Enter(*layer->machine->Find(state), 0.f);
    Head& head = layer->head;
    // Moving announced along with the time skips the events before the starting point: 0.5 in a
    // state of 2 seconds starts at second 1 without sending what lies before it.
    if (normalizedTime > 0.f) head.announced = head.time = normalizedTime * head.state->Length();
    return true;
}

bool Animator::CrossFade(std::string_view state, float normalizedLength, int layerIndex) {
    Layer* layer = LayerWith(state, layerIndex);
    // The length is that of the state being left: 0.25 of a 2 second state fades for half a
    // second.
    if (layer) layer->Enter(*layer->machine->Find(state), normalizedLength * layer->head.state->Length());
    return layer != nullptr;
}

Animator::StateInfo Animator::CurrentState(int layerIndex) const {
    const Layer* layer = LayerAt(layerIndex);
    if (!layer) return {};
    const Head& head = layer->leaving.state ? layer->leaving : layer->head;
    return {head.state->name, head.NormalizedTime(), head.state->Length(), head.state->Loops()};
}

bool Animator::IsInTransition(int layerIndex) const {
    const Layer* layer = LayerAt(layerIndex);
    return layer && layer->leaving.state;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (Layer* layer = LayerAt(layerIndex)) layer->weight = Clamp01(weight);
}

void Animator::OnDisable() {
    if (GetNode().IsActive()) return;
    // Layers that were not built yet need no reset, as they will begin in their first states.
    for (Layer& layer : mLayers_) layer.Enter(layer.machine->states[0], 0.f);
    mParameters_.clear();
}

void Animator::Advance(double seconds) {
    std::vector<ClipEvent> crossed;
    for (Layer& layer : Layers()) {
        // The first layer is the ground on which the others lie, so its weight does not count.
        const float weight = &layer == mLayers_.data() ? 1.f : layer.weight;
        // A layer without weight still moves on, but sends no events.
        AdvanceHead(layer.head, seconds, weight > 0.f ? &crossed : nullptr);
        AdvanceHead(layer.leaving, seconds, weight > 0.f ? &crossed : nullptr);
        layer.faded += seconds;
        if (layer.faded + kSlack >= layer.fadeSeconds) layer.leaving = {};
        // A layer takes no transition while it fades, so conditions and triggers wait until the
        // fade is over.
        if (!layer.leaving.state) TakeTransition(layer);

        // Enter fills leaving only for a fade above 0, so this never divides by 0. After 0.1 of
        // 0.4 seconds the new state has a weight of 0.25 and the old one 0.75.
        const float entered = layer.leaving.state ? static_cast<float>(layer.faded / layer.fadeSeconds) : 1.f;
        AddToPose(layer.leaving, weight * (1.f - entered));
        AddToPose(layer.head, weight * entered);
        mPose_.EndLayer();
    }
    mPose_.Apply();
    // The events wait in a local list because a receiver may change states, which would disturb
    // the loop above, or destroy this animator, hence the check before each one.
    for (const ClipEvent& event : crossed) {
        if (IsAlive()) Guarded("an animation event", [&] { GetNode().Send(event.name, event.argument); });
    }
}

void Animator::AdvanceHead(Head& head, double seconds, std::vector<ClipEvent>* crossed) const {
    if (!head.state) return;
    head.time += seconds * std::max(head.state->speed, 0.f);
    // This happens even when nobody collects the events, so those passed in silence are not sent
    // later.
    const double from = std::exchange(head.announced, head.time);
    if (!crossed || !head.state->clip) return;
    std::ranges::move(head.state->clip->EventsBetween(from, head.time, head.state->Loops()),
                      std::back_inserter(*crossed));
}

void Animator::TakeTransition(Layer& layer) {
    // The first transition that applies wins, so their order in the content is their priority.
    for (const AnimatorTransition& transition : layer.head.state->transitions) {
        if (!Applies(transition, layer.head)) continue;
        for (const AnimatorCondition& condition : transition.when) {
            const auto used = mParameters_.find(condition.parameter);
            // Only triggers are used up; numbers and bools keep their values.
            if (used != mParameters_.end() && used->second.isTrigger) mParameters_.erase(used);
        }
        return layer.Enter(*layer.machine->Find(transition.to), transition.fade);
    }
}

bool Animator::Applies(const AnimatorTransition& transition, const Head& head) const {
    // Without a set time, a transition with conditions may happen at once, while one without any
    // waits for the end of the first pass.
    if (head.NormalizedTime() < transition.after.value_or(transition.when.empty() ? 1.f : 0.f)) return false;
    return std::ranges::all_of(transition.when, [&](const AnimatorCondition& condition) {
        const auto found = mParameters_.find(condition.parameter);
        // A parameter that was never set, or a trigger that was used, reads as 0.
        return condition.Holds(found == mParameters_.end() ? 0.f : found->second.value);
    });
}

void Animator::AddToPose(const Head& head, float weight) {
    if (!head.state || !head.state->clip) return;
    mPose_.Add(GetNode(), head.state->clip, head.state->clip->LocalTime(head.time, head.state->Loops()), weight);
}

}  // namespace engine

REGISTER_CLASS(engine::Animator, engine::Playback, mController_);
