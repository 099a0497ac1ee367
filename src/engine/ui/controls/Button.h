#pragma once

#include <vector>

#include "engine/core/scene/Event.h"
#include "engine/ui/controls/MethodCall.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

/// A control that is tapped.
class Button : public Selectable, public ClickHandler {
public:
    /// Fires after the calls that the prefab has wired.
    Event<> OnClick;

    /// Does what a tap does, whatever state the button is in.
    void Click();

    void OnPointerClick(const PointerEvent& event) override;

private:
    friend Reflect<Button>;

    std::vector<MethodCall> mCalls_;
};

}  // namespace engine
