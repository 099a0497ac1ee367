#pragma once

#include "framework/Prelude.h"

class Enemy;

/// Takes a partner along when its own enemy dies. A pair that dies together has one on each.
class EnemyLinkDead final : public Component {
public:
    Handle<Enemy> mLinkedEnemy_;

private:
    void OnStart() override;
};
