#pragma once

#include "framework/Prelude.h"

/// Puts pooled copies of prototypes into the battle. A missing prototype gives an empty handle, and no error.
class PooledEffect {
public:
    /// Lifts an effect off the body on which it plays, towards the camera.
    static constexpr Vec3 kInFront{0.f, 0.f, -0.15f};

    static Handle<Node> Prototype(std::string_view name);
    static Handle<Node> Prototype(int index);

    /// At a place in the world, and at the prototype's own scale.
    static Handle<Node> Place(Handle<Node> prototype, Vec3 position, Handle<Node> parent = {});
    static Handle<Node> Attach(Handle<Node> prototype, Node& parent, Vec3 localPosition = Vec3(0.f),
                               Vec3 localScale = Vec3(1.f));
    /// Safe while the game shuts down.
    static void Store(Handle<Node> effect);
};
