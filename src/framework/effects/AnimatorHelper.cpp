/*
 * Walks the clips of the animators under a node and appends events to those that match.
 * FindAnimationClips does the walking, while the adding methods hand it a callback that builds the
 * event for each clip. Repeating a call appends the same events again.
 */
#include "framework/effects/AnimatorHelper.h"

#include "engine/animation/animator/Animator.h"

namespace {

// Events carry their argument as text, so each alternative is converted here. Nothing, a null node
// and an empty string all give an empty text.
std::string TextOf(const AnimatorHelper::Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter)) return *text;
    if (const auto* whole = std::get_if<int32_t>(&parameter)) return ToText(*whole);
    if (const auto* number = std::get_if<float>(&parameter)) return fmt::to_string(*number);
    const auto* node = std::get_if<Handle<Node>>(&parameter);
    return node && *node ? (*node)->Name() : std::string();
}

}  // namespace

void AnimatorHelper::FindAnimationClips(const Node& object, const std::function<void(AnimationClip&)>& handle,
                                        std::string_view stateName) {
    for (const Handle<Animator>& animator : object.GetComponentsInChildren<Animator>()) {
        if (!animator->Controller()) continue;
        for (const std::shared_ptr<AnimationClip>& clip : animator->Controller()->Clips()) {
            if (stateName.empty() || clip->name == stateName) handle(*clip);
        }
    }
}

void AnimatorHelper::FindAndAddEvent(const Node& object, const std::string& functionName, const Parameter& parameter,
                                     float triggerTime, std::string_view stateName, bool callbackStateName) {
    // A parameter of another type keeps its own text: a whole 7 is passed as "7" even with
    // callbackStateName, whereas FindAndAddStateEndEvent would pass the clip's name.
    const bool passesName = callbackStateName && std::holds_alternative<std::string>(parameter);
    const auto add = [&](AnimationClip& clip) {
        clip.events.push_back({triggerTime, functionName, passesName ? clip.name : TextOf(parameter)});
    };
    FindAnimationClips(object, add, stateName);
}

void AnimatorHelper::FindAndAddStateStartEvent(const Node& object, const std::string& functionName,
                                               const Parameter& parameter, std::string_view stateName,
                                               bool callbackStateName) {
    FindAndAddEvent(object, functionName, parameter, 0.f, stateName, callbackStateName);
}

void AnimatorHelper::FindAndAddStateEndEvent(const Node& object, const std::string& functionName,
                                             const Parameter& parameter, std::string_view stateName,
                                             bool callbackStateName) {
    // Has its own callback because the time depends on the clip: one of 2 seconds gets its event
    // at 2, one of 3 seconds at 3.
    const auto add = [&](AnimationClip& clip) {
        clip.events.push_back({clip.Length(), functionName, callbackStateName ? clip.name : TextOf(parameter)});
    };
    FindAnimationClips(object, add, stateName);
}
