/*
 * Moves a wheel frame by frame from full speed to rest, and swings its pointer on the way. Step
 * turns the wheel and picks the next speed, Tick gathers the degrees turned until a tick is due,
 * and PlayTick plays it and clears the count. Reset has to come before another spin, because Step
 * ends at the slowest speed.
 */
#include "ui/widgets/wheel/WheelSpin.h"

#include <algorithm>
#include <utility>

#include "engine/animation/tween/Tween.h"
#include "game/flow/show/GameSounds.h"

void WheelSpin::Reset() {
    updateSpeed = kFullSpeed;
    updateEaseCount = 0;
    updateSwayTime = 0.f;
    updatePowerPointer = 0.f;
}

bool WheelSpin::Step() {
    angle += updateSpeed;
    // Frames, not seconds: the full turn is what places the result under the pointer.
    if (updateSpeed < -14.96f) {
        if (updateEaseCount == 15) angle += static_cast<float>(randRaius);
        // Each higher result leaves full speed 4 frames sooner, and 4 frames of 15 degrees are 60,
        // one segment: result 0 keeps it for 51 frames, result 5 for 31. Both get past the 16th
        // frame, which adds the extra turn once.
        if (++updateEaseCount > 50 - 4 * randResult) {
            updateEaseCount = 0;
            updateSpeed = -14.95f;
        }
        return false;
    }
    if (updateSpeed < -4.05f) {
        updateSpeed += 0.1f;
        return false;
    }
    if (updateSpeed < -0.44f) {
        updateSpeed += 0.05f;
        return false;
    }
    const std::pair<float, int> steps[] = {{-0.35f, 6}, {-0.25f, 11}, {-0.15f, 21}};
    for (int i = 0; i < 3; ++i) {
        if (updateSpeed >= steps[i].first) continue;
        if (++updateEaseCount >= steps[i].second) {
            updateEaseCount = 0;
            updateSpeed = -0.3f + 0.1f * static_cast<float>(i);
            return false;
        }
    }
    return ++updateEaseCount >= 31;
}

bool WheelSpin::Tick(float realDelta) {
    updateSwayTime += realDelta;
    updatePowerPointer += updateSpeed;
    return updatePowerPointer < -100.f;
}

float WheelSpin::SwayAngle() const {
    return std::min(-3.f * updateSpeed, 8.f);
}

float WheelSpin::SwaySeconds() const {
    return updateSwayTime / 1.7f;
}

void WheelSpin::EndTick() {
    updateSwayTime = 0.f;
    updatePowerPointer = 0.f;
}

void WheelSpin::PlayTick(const Object* owner, const Handle<Node>& hand) {
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_WheelTunk_String);
    if (hand) {
        const float seconds = SwaySeconds();
        Tween(owner)
            .Append(Tween(owner).RotateLocal(hand, Vec3(0.f, 0.f, SwayAngle()), seconds).SetEase(Ease::eOutSine))
            .Append(Tween(owner).RotateLocal(hand, Vec3(0.f), seconds).SetEase(Ease::eInSine))
            .RealTime();
    }
    // Last, because the sway's seconds come from the time that this clears. It runs without a hand
    // too, or the tick would stay due.
    EndTick();
}
