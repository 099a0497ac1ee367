#pragma once

#include "battle/enemies/Enemy.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/TableLoading.h"
#include "game/state/battle/WaveValues.h"
#include "support/game/TestGame.h"

/// An empty battle in which enemies have the numbers of their rows.
class Arena : public TestGame {
public:
    Arena() {
        Start();
        Running<WaveValues>().mStageEnemyHpRiseFactor_ = Running<WaveValues>().mStageEnemyAtkRiseFactor_ = 0.f;
    }

    /// One of the game's enemies, with changes written as in a prefab.
    Handle<Enemy> Place(std::string_view prefab, Vec2 at = {}, std::string_view changes = {}) {
        return Spawn(fmt::format(R"(<Include path="Enemies/{}" position="{} {}">{}</Include>)", prefab, at.x, at.y,
                                 changes))
            ->GetComponent<Enemy>();
    }

    /// The same once it has arrived and can be hit.
    Handle<Enemy> Ready(std::string_view prefab, Vec2 at = {}, std::string_view changes = {}) {
        const Handle<Enemy> enemy = Place(prefab, at, changes);
        RunSeconds(enemy->mIsBoss() ? 1.6 : 0.6);
        return enemy;
    }

    Handle<AttackerAndAttackable> Attacker(float attack) {
        const auto attacker = Node::Create("Attacker")->AddComponent<AttackerAndAttackable>();
        attacker->SetAttackValue(attack);
        return attacker;
    }

    /// Something on the player's layer, to aim at.
    Handle<Node> Target(Vec2 at) {
        return Spawn(
            fmt::format(R"(<Node layer="9" position="{} {}"><CircleCollider radius="0.05"/></Node>)", at.x, at.y));
    }

    static BufEffector Buff(int type, float seconds, float interval = 0.5f) {
        return {.mType_ = type, .mEffectHoldTime_ = seconds, .mEffectTriggerDamageInterval_ = interval};
    }
};

/// An arena whose enemies also have their behaviours, on a field about the size of a battle's.
class Battlefield : public Arena {
public:
    Battlefield() {
        TableLoading::LoadAIData();
        CurrentBattle& field = Manager<CurrentBattle>();
        field.mMinLeftScreenX_ = -1.9f, field.mMaxLeftScreenX_ = -2.6f;
        field.mMinRightScreenX_ = 1.9f, field.mMaxRightScreenX_ = 2.6f;
        field.mMinScreenY_ = -3.4f, field.mMaxScreenY_ = 5.6f;
    }
};
