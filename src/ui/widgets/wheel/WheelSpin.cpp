#include "ui/widgets/wheel/WheelSpin.h"

#include <algorithm>
#include <utility>

#include "engine/animation/tween/Tween.h"
#include "game/flow/show/GameSounds.h"

void WheelSpin::Reset() {
    speed = kFullSpeed;
    easeCount = 0;
    swayTime = 0.f;
    powerPointer = 0.f;
}

bool WheelSpin::Step() {
    angle += speed;
    // Frames, not seconds: the full turn is what places the result under the pointer.
    if (speed < -14.96f) {
        if (easeCount == 15) angle += static_cast<float>(extraTurn);
        if (++easeCount > 50 - 4 * result) {
            easeCount = 0;
            speed = -14.95f;
        }
        return false;
    }
    if (speed < -4.05f) {
        speed += 0.1f;
        return false;
    }
    if (speed < -0.44f) {
        speed += 0.05f;
        return false;
    }
    const std::pair<float, int> steps[] = {{-0.35f, 6}, {-0.25f, 11}, {-0.15f, 21}};
    for (int i = 0; i < 3; ++i) {
        if (speed >= steps[i].first) continue;
        if (++easeCount >= steps[i].second) {
            easeCount = 0;
            speed = -0.3f + 0.1f * static_cast<float>(i);
            return false;
        }
    }
    return ++easeCount >= 31;
}

bool WheelSpin::Tick(float realDelta) {
    swayTime += realDelta;
    powerPointer += speed;
    return powerPointer < -100.f;
}

float WheelSpin::SwayAngle() const {
    return std::min(-3.f * speed, 8.f);
}

float WheelSpin::SwaySeconds() const {
    return swayTime / 1.7f;
}

void WheelSpin::EndTick() {
    swayTime = 0.f;
    powerPointer = 0.f;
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
    EndTick();
}
