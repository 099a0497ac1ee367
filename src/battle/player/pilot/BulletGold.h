#pragma once

class BulletBase;

/// What an enemy's bullet is worth, given the stage's gold value for that way of earning.
int GoldPerBullet(int stageGold);
/// Drops the gold in the bullet's place. A bullet that is out of view is left alone.
void TurnIntoGold(BulletBase& bullet, int gold);
