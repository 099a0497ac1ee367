/*
 * Holds the rules of the state machines that an Animator plays: how a condition is read and
 * tested, how long a state lasts and how states are found by name. OnLoaded checks the links
 * between states once, so that the Animator can use the first state of a layer and the target of a
 * transition without checking again.
 */
#include "engine/animation/animator/AnimatorController.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace engine {

// Reads "speed > 2" as the parameter speed, eGreater and 2. A text without a sign is a bare name,
// or a name after "!", and leaves the value at its default.
AnimatorCondition AnimatorCondition::Parse(std::string_view text) {
    constexpr std::pair<std::string_view, Test> kSigns[] = {
        {"!=", Test::eNotEqual}, {"==", Test::eEqual}, {">", Test::eGreater}, {"<", Test::eLess}};
    text = Trim(text);
    for (const auto& [sign, test] : kSigns) {
        const size_t at = text.find(sign);
        if (at == std::string_view::npos) continue;
        return {std::string(Trim(text.substr(0, at))), test, engine::Parse<float>(text.substr(at + sign.size()))};
    }
    if (text.starts_with('!')) return {std::string(text.substr(1)), Test::eEqual};
    return {std::string(text)};
}

bool AnimatorCondition::Holds(float parameterValue) const {
    if (test == Test::eGreater) return parameterValue > value;
    if (test == Test::eLess) return parameterValue < value;
    // Compares two yes-or-no answers: with eNotEqual the right side is false, so the condition
    // holds when the values differ. The floats must match exactly, which suits bools and whole
    // numbers.
    return (parameterValue == value) == (test == Test::eEqual);
}

// A state without a clip, or with an empty one, lasts one second. That gives its transitions an
// end to wait for and keeps the Animator from dividing by 0.
float AnimatorState::Length() const {
    const float length = clip ? clip->Length() : 0.f;
    return length > 0.f ? length : 1.f;
}

// If names repeat, the first state wins. The pointer is valid only as long as the list of states
// is not changed.
const AnimatorState* AnimatorLayer::Find(std::string_view stateName) const {
    const auto found = std::ranges::find(states, stateName, &AnimatorState::name);
    return found == states.end() ? nullptr : &*found;
}

void AnimatorController::OnLoaded() {
    for (const AnimatorLayer& layer : layers) {
        if (layer.states.empty()) throw FormatError("a layer needs a state");
        for (const AnimatorState& state : layer.states) {
            // A clip shared by several states takes the name of the first and keeps it, as it is
            // no longer empty for the others.
            if (state.clip && state.clip->name.empty()) state.clip->name = state.name;
            for (const AnimatorTransition& transition : state.transitions) {
                if (!layer.Find(transition.to)) throw FormatError("there is no state \"" + transition.to + '"');
            }
        }
    }
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorLayer& layer : layers) {
        for (const AnimatorState& state : layer.states) {
            // States may share a clip, which is listed once, at its first place.
            if (state.clip && std::ranges::count(clips, state.clip) == 0) clips.push_back(state.clip);
        }
    }
    return clips;
}

}  // namespace engine

REGISTER_RECORD(engine::AnimatorTransition, to, when, after, fade);
REGISTER_RECORD(engine::AnimatorState, name, clip, speed, transitions);
REGISTER_RECORD(engine::AnimatorLayer, weight, states);
REGISTER_CLASS(engine::AnimatorController, engine::Asset, layers);
