#pragma once

#include "framework/Prelude.h"

class AttackerAndAttackable;
class NormalBullet;

/// On a bullet that other bullets and lasers wear down: they cost it life instead of contacts.
class BulletResistProperty : public Component {
public:
    virtual void DoResistLogic(Handle<NormalBullet> nb, Handle<AttackerAndAttackable> target);
};
