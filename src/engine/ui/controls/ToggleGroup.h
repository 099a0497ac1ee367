#pragma once

#include <vector>

#include "engine/ui/canvas/Widget.h"

namespace engine {

class Toggle;

/// Keeps at most one of its running toggles on.
class ToggleGroup final : public Widget {
public:
    /// Whether the toggle that is on may be turned off, leaving none.
    bool AllowsSwitchOff() const { return mAllowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff_ = allow; }

    /// The toggle that is on, if any.
    Handle<Toggle> Current() const;
    void SetAllOff();

private:
    friend Reflect<ToggleGroup>;
    friend class Toggle;

    void TurnOffAllBut(const Toggle* kept, bool notify);

    bool mAllowSwitchOff_ = false;
    std::vector<Handle<Toggle>> mMembers_;
};

}  // namespace engine
