#pragma once

#include <memory>
#include <string_view>

#include "engine/core/base/Math.h"

namespace engine {

class Node;
class Sprite;

/// The value of any property that a clip can animate.
struct ClipValue {
    Vec4 numbers{0.f};
    std::shared_ptr<Sprite> sprite;
};

/// Something of a node, or of what it shows, that a clip can animate. On a node that lacks it, it does nothing.
struct ClipProperty {
    enum class Form { eNumbers, eScale, eColor, eFlag, eSprite };

    /// Null for an unknown name.
    static const ClipProperty* Find(std::string_view name);

    /// Throws FormatError.
    ClipValue Parse(std::string_view text) const;
    /// Whether it jumps from key to key.
    bool IsStepped() const { return form == Form::eFlag || form == Form::eSprite; }

    std::string_view name;
    Form form;
    ClipValue (*get)(Node& node);
    void (*set)(Node& node, const ClipValue& value);
    /// Its keys are added to the value that the node had at rest.
    bool additive = false;
};

}  // namespace engine
