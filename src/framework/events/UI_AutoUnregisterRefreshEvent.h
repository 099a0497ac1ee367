#pragma once

#include "framework/Prelude.h"

/// Takes its node off the refresh-event bus when it is destroyed. A listening node without a UI_Base is given one.
class UI_AutoUnregisterRefreshEvent final : public Component {
    void OnDestroy() override;
};
