#pragma once

#include <functional>

#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

/// Opens a hole in the graphic on its node, through which touches reach what lies below.
class UI_RayIgnore final : public Component, public HitFilter {
public:
    using Callback = std::function<void()>;

    /// Opens the hole and calls back, at once or after `dt` real seconds.
    void SetNotIgnoreScreenZone(float l, float r, float t, float b, float dt = 0.f, Callback cb = {});
    void SetEnable(bool e) { enable = e; }
    /// False in the open hole, its edges included.
    bool IsRaycastLocationValid(Vec2 screenPoint) const;
    bool AcceptsHit(Vec2 screenPoint) const override { return IsRaycastLocationValid(screenPoint); }

    /// Screen pixels from the bottom left.
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    bool enable = false;
    Callback mCallBack_;

private:
    Routine SetNotIgnoreScreenZoneDelay(float l, float r, float t, float b, float dt, Callback cb);
};
