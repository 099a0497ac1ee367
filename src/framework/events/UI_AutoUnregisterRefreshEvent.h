#pragma once

#include "framework/Prelude.h"

/// Added to every node that listens to refresh events, to take it off the bus when it is destroyed.
class UI_AutoUnregisterRefreshEvent final : public Component {
    void OnDestroy() override;
};
