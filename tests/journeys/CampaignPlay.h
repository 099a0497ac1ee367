#pragma once

#include <string>

#include "data/stages/StageTypes.h"
#include "framework/Prelude.h"

/// A campaign stage flown from start to end by the scripted pilot, as a player who pays for nothing.
namespace campaign {

/// How strong the player has made the plane: the plane that the game gives and a weapon of the family that it gives,
/// both at this level. The weapon is of the lowest quality that reaches the level (white up to 20, green up to 30, and
/// so on), as forging three of a kind is what lets a piece rise further. Level 1 is what a new player has.
struct Loadout {
    /// Of a red piece.
    static constexpr int kHighest = 80;

    int level = 1;
};

/// What the weapon and the plane cost to raise from level 1 to that level: gold, and each one's material.
struct UpgradeCost {
    int gold = 0;
    int weaponMaterial = 0;
    int planeMaterial = 0;
};

struct Outcome {
    bool won = false;
    /// Shot down, and the offer to fly on left unanswered.
    bool lost = false;
    int wave = 0;
    int waves = 0;
    /// Battle seconds.
    double seconds = 0;
    int gold = 0;
    /// The timed boxes that the bosses dropped.
    int boxes = 0;
    int attack = 0;
    int hp = 0;
    GameModeType mode{};
    StageDifficulty difficulty{};
    /// What the loadout cost to raise from level 1.
    UpgradeCost upgrades;

    /// Neither won nor lost in the time allowed.
    bool Stalled() const { return !won && !lost; }
    std::string ToString() const;
};

/// Battle seconds in which any stage ends, won or lost, unless it has stalled.
constexpr double kPatience = 1800;

/// Plays the campaign stage of that index to its end, with the pilot at the controls.
Outcome Fly(int stage, Loadout loadout, uint64_t seed = 1);
/// The very first battle of a new player, lessons and all.
Outcome FlyFirstBattle(uint64_t seed = 1);
/// A row of the table Activity, as a new player.
Outcome FlyActivity(int row, uint64_t seed = 1);

}  // namespace campaign
