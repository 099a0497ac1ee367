/*
 * Answers hit tests for a graphic, refusing points inside one rectangle; a delayed opening runs as
 * a coroutine that comes back to the same method with a delay of zero.
 */
#include "framework/ui/input/UI_RayIgnore.h"

#include "engine/core/data/Register.h"

void UI_RayIgnore::SetNotIgnoreScreenZone(float l, float r, float t, float b, float dt, Callback cb) {
    if (dt > 0.f) {
        StartRoutine(SetNotIgnoreScreenZoneDelay(l, r, t, b, dt, std::move(cb)));
        return;
    }
    left = l;
    right = r;
    top = t;
    bottom = b;
    enable = true;
    mCallBack_ = cb;
    if (cb) cb();
}

Routine UI_RayIgnore::SetNotIgnoreScreenZoneDelay(float l, float r, float t, float b, float dt, Callback cb) {
    co_await RealSeconds(dt);
    SetNotIgnoreScreenZone(l, r, t, b, 0.f, std::move(cb));
}

bool UI_RayIgnore::IsRaycastLocationValid(Vec2 screenPoint) const {
    // If left is greater than right, or bottom greater than top, no point is in the hole.
    return !(enable && left <= screenPoint.x && screenPoint.x <= right && bottom <= screenPoint.y &&
             screenPoint.y <= top);
}

REGISTER_CLASS(UI_RayIgnore, Component, left, right, top, bottom, enable);
