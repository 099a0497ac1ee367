#pragma once

class Player;
class StageSkill;

// The stage skills that change the plane's body.

/// Bounces the plane down to that scale. The circle in which it notices enemies keeps its size in the world.
void ShrinkPlane(Player& plane, float scale);
/// Adds a ghost to the end of the plane's train.
void AddPhantom(Player& plane, const StageSkill& skill);
