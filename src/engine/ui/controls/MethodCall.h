#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene/Node.h"

namespace engine {

/// A call of a registered method that a prefab wires to a control: "Close", or "ShowPage(2)". It goes to the nearest
/// node, from the control's upwards, that has a component with that method.
struct MethodCall {
    std::string method;
    std::string argument;

    static MethodCall Parse(std::string_view text);

    /// Logs an error when nothing has the method.
    void SendFrom(Node& node) const;
};

}  // namespace engine
