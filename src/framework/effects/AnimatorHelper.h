#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "framework/Prelude.h"

namespace engine {
class AnimationClip;
}

/// Adds events to the clips of the animators on a node and on the active nodes below it. An empty `stateName` means
/// every clip. The events go into the shared clips: they count for all who play those, and they add up.
///
/// An event calls a registered method with one argument, which is converted to the type that the method takes.
class AnimatorHelper {
public:
    /// A node is passed by its name.
    using Parameter = std::variant<std::monostate, std::string, int32_t, float, Handle<Node>>;

    static void FindAnimationClips(const Node& object, const std::function<void(AnimationClip&)>& handle,
                                   std::string_view stateName = {});

    /// With `callbackStateName`, the clip's name takes the place of a parameter that is a text.
    static void FindAndAddEvent(const Node& object, const std::string& functionName, const Parameter& parameter,
                                float triggerTime, std::string_view stateName, bool callbackStateName);
    static void FindAndAddStateStartEvent(const Node& object, const std::string& functionName,
                                          const Parameter& parameter, std::string_view stateName,
                                          bool callbackStateName);
    /// With `callbackStateName`, the clip's name takes the place of any parameter.
    static void FindAndAddStateEndEvent(const Node& object, const std::string& functionName, const Parameter& parameter,
                                        std::string_view stateName, bool callbackStateName);
};
