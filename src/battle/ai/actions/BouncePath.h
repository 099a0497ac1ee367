#pragma once

#include <vector>

#include "framework/Prelude.h"

struct BounceLeg {
    Vec2 end;
    float length;
};

/// The way of something that flies straight and bounces off the screen's edges. It ends at the fourth wall.
std::vector<BounceLeg> BouncePath(Vec2 from, Vec2 direction, float length);
