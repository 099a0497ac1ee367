/*
 * Overwrites the whole local rotation on each enabling, so a tilt about x or z is lost.
 */
#include "framework/effects/RandomYRotation.h"

#include "engine/core/data/Register.h"

void RandomYRotation::OnEnable() {
    GetNode().SetLocalEuler({0.f, Random::Range(0, 360), 0.f});
}

REGISTER_CLASS(RandomYRotation, Component);
