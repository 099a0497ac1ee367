#pragma once

#include "framework/Prelude.h"

/// The foot of a platform in the homeland's own view, which lights up while the platform is being exchanged.
class HL_BatteryBase final : public Component {
public:
    void ShowOrHideExchangeFX(bool show);

    /// May be empty.
    Handle<Node> mExchangeFX_;
};
