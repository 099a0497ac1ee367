#pragma once

class BulletEmitterGroupAsset;

/// When the copies are made: over the next frames, a copy a frame, or all in this one, for a frame that is busy anyway.
enum class Ahead { eSoon, eNow };

/// Keeps a weapon's bullets, and what their hits show, ahead in the pools. The copies are made over the frames after a
/// plane or an enemy takes the weapon up, so that its first volleys and hits make none of their own.
void KeepShotsAhead(const BulletEmitterGroupAsset& weapon, Ahead when = Ahead::eSoon);
