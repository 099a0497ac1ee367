#pragma once

#include "framework/Prelude.h"

class NormalBullet;

/// On a homing bullet: steers it to the nearest enemy that it has not hit yet. By itself it would circle its first.
class LeapingBolt final : public Component {
    void OnCreate() override;
    void Update() override;

    Handle<NormalBullet> mBullet_;
};
