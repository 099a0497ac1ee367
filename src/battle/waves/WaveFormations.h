#pragma once

#include <vector>

#include "engine/animation/Ease.h"
#include "framework/Prelude.h"

/// Ships of one kind that arrive one after the other and take up places. From there on their AI flies them.
struct Formation {
    /// The place of the ship of that number.
    Vec2 PlaceOf(int index) const;

    Handle<Node> ship;
    int count = 1;
    /// The middle of the places, and the way from each to the next.
    Vec2 at{0.f};
    Vec2 step{0.f};
    /// Is added for each step away from the middle, which makes a line a V.
    Vec2 bend{0.f};
    /// Sets the places round an ellipse of these radii.
    Vec2 ring{0.f};
    /// Adds the mirror image of the whole formation.
    bool mirrored = false;
    /// Takes the mirror image in its place.
    bool flipped = false;

    /// Seconds until the first ship, and from each to the next.
    float delay = 0.f;
    float gap = 0.f;
    /// The points that a ship passes on the way to its place, the first of them off the screen. With none it warps in.
    std::vector<Vec2> via;
    /// The points are offsets from each ship's place, so the ships fly side by side and not in file.
    bool abreast = false;
    float seconds = 2.f;
    Ease ease = Ease::eOutSine;
    /// The ships point where they are going.
    bool turns = false;
};

/// Fills the wave beside it with formations as it is made.
class WaveFormations final : public Component {
public:
    /// How many ships of that kind the wave sends.
    int ShipsOf(const Node& ship) const;

    std::vector<Formation> mFormations_;

private:
    void OnCreate() override;
    void AddShip(const Formation& formation, int index, float side);
};
