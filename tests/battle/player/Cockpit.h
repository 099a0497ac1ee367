/*
 * Gives the player's tests a plane that can be flown and hit without a running battle. The
 * constructor lays out camera, play plane and screen limits. A test calls Wear and Hold for what
 * the plane should have, then TakeOff, which builds it and waits for its set-up, and then Hit or
 * the helpers for places.
 */
#pragma once

#include <doctest/doctest.h>

#include <stdexcept>

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/battle/HeldSkills.h"
#include "support/game/TestGame.h"

/// The plane alone under the battle's camera, with no flow round it.
class Cockpit : public TestGame {
public:
    Cockpit() {
        Start();
        Running<Roster>().InitAllPlaneData();
        Spawn(R"(<Node tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0">
                   <Camera orthographic="false" fieldOfView="56" background="#0B1026"/></Node>)");
        Spawn(R"(<Node layer="8"><Collider3D size="40 40 0"/></Node>)");
        CurrentBattle& battle = Manager<CurrentBattle>();
        // Written by hand here, with the sides counted outwards from the middle: on the left the
        // Min of -1.5 is nearer to it than the Max of -2.2.
        battle.mMinScreenY_ = -0.9f, battle.mMaxScreenY_ = 6.2f;
        battle.mMinLeftScreenX_ = -1.5f, battle.mMaxLeftScreenX_ = -2.2f;
        battle.mMinRightScreenX_ = 1.5f, battle.mMaxRightScreenX_ = 2.2f;
    }

    /// Builds the plane from what is worn and selected now, and lets it fire.
    Player& TakeOff(Vec2 at = {0.f, 0.5f}) {
        const Handle<Player> plane =
            Spawn(fmt::format(R"(<Include path="Planes/Player" position="{} {}"/>)", at.x, at.y))
                ->GetComponent<Player>();
        // Init runs as a routine, so the guns are freed only once it has ended; if it does not
        // end, the test stops here.
        const RoutineHandle setUp = plane->StartRoutine(plane->Init());
        REQUIRE(RunUntil([&] { return !setUp.IsRunning(); }));
        plane->SetEmitterPause(false);
        // The reference is to a component in the scene and lasts no longer than its node.
        return *plane;
    }

    static void Wear(EquipGoodPos slot, TableId table, int number, std::string_view row) {
        Running<WornEquipment>().SetEquipmentToPos(
            slot, std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(number, Row(table, row), 1)),
            false);
    }

    // A skill of this type that is already held is replaced, level included.
    static void Hold(StageSkillType type, int level) {
        (Running<HeldSkills>().mAllGettedStageSkillDic_[type] = StageSkill::Create(type))->mLv_ = level;
    }

    static void Hit(Player& plane, float attack) {
        const auto attacker = Node::Create("Attacker")->AddComponent<AttackerAndAttackable>();
        attacker->SetAttackValue(attack);
        plane.DoBeAttackLogic(attacker);
    }

    static Vec2 WorldOf(Vec2 screen) {
        const auto point = Player::WorldPointOf({.position = screen});
        if (!point) throw std::runtime_error("no camera shows the battle");
        return Vec2(*point);
    }
    static Vec2 PlaceOf(const Component& thing) { return Vec2(thing.GetNode().Position()); }
};
