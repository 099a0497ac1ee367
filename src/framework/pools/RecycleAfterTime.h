#pragma once

#include "framework/Prelude.h"

/// Gives its node back to its PoolContainer some game time after it is enabled. A node that is not pooled is hidden.
class RecycleAfterTime final : public Component {
public:
    float _timeout = 1.f;

private:
    void OnEnable() override { _endTime = Time::Now() + _timeout; }
    void LateUpdate() override;

    double _endTime = 0;
};
