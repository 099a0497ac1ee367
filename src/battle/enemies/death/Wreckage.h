#pragma once

#include "framework/Prelude.h"

/// What is seen of an enemy's death: explosions, the fall to the ground, and the marks that stay there.
class Wreckage {
public:
    static void ExplodeInAir(Vec3 position);
    /// The explosions follow the boss for that long.
    static void ExplodeBoss(Node& boss, float seconds);
    /// Spins the body down to the ground and destroys it there; over open sky, destroys it at once.
    static void FallOff(Node& body);
    /// A scorch mark on plain ground, and elsewhere the stage's splash.
    static void AddBoomMarkObject(Vec3 position, float size);
};
