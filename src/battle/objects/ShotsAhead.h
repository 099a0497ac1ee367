#pragma once

class BulletEmitterGroupAsset;

/// Keeps a weapon's bullets, and what their hits show, ahead in the pools. The copies are made over the frames after a
/// plane or an enemy takes the weapon up, so that its first volleys and hits make none of their own.
void KeepShotsAhead(const BulletEmitterGroupAsset& weapon);
