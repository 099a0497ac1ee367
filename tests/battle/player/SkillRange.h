/*
 * Puts a plane in the air opposite targets that tally hits, damage and element buffs, so that a
 * test can take a skill, let time run and read off the result. Each mark is a node with a collider
 * whose trigger hands attacks to a Mark, and Hits and Dealt sum over the list of them. Enemy shots
 * come from emitters that share one asset file. The plane takes off while the object is being
 * constructed, so a test that has to change the battle before take-off needs a bare Cockpit.
 */
#pragma once

#include <algorithm>
#include "Cockpit.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "engine/physics/shapes/CircleCollider.h"

/// Counts what is done to it.
struct Mark final : AttackerAndAttackable {
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override {
        ++hits;
        damage += data->GetAttackValue() * data->GetAttackChangeValue();
        // One bit for each buff type: a type of 3 sets 8. The set only grows, so a buff that has
        // run out still counts as suffered.
        for (const auto& [type, buff] : data->GetBufCreatorEnumerator()) elements |= 1 << type;
    }
    // Shift binds tighter than the bitwise and, so this tests elements & (1 << bufType).
    bool Suffered(int bufType) const { return elements & 1 << bufType; }

    int hits = 0;
    float damage = 0.f;
    int elements = 0;
};

/// A plane in flight at (0, 0.5), with marks to shoot at and guns that shoot back.
class SkillRange : public Cockpit {
public:
    Handle<Mark> AddMark(Vec2 position) {
        const Handle<Node> node = Spawn(fmt::format(R"(<Node layer="10" position="{} {}"><CircleCollider radius="0.15"/>
            <SpriteRenderer sprite="Common[Ring]" size="0.3" color="#FF4D6D" sortingLayer="Enemies"/></Node>)",
                                                    position.x, position.y));
        const Handle<Mark> mark = node->AddComponent<Mark>();
        node->AddComponent<BeAttackTrigger>()->mTaget_ = mark;
        return marks.emplace_back(mark);
    }

    /// One enemy shot, straight down at 2 units a second. It is on its way when this returns.
    Handle<NormalBullet> ShootFrom(Vec2 position, float attack = 50.f) {
        // The asset is written for the first shot; later ones reuse it.
        if (!std::exchange(mHasGun_, true)) {
            AddFile("Test/Shot.xml",
                    R"(<Include path="Emitters/EnemyGun" bullet="Orb" emitCount="1" createDelayTime="0"/>)");
        }
        const auto gun = Node::Create("Gun")->AddComponent<BulletEmitter>();
        gun->GetNode().SetPosition(Vec3(position, 0.f));
        gun->SetBulletEmitterAsset(Assets::Load<BulletEmitterAsset>("Test/Shot"));
        gun->SetAttackValue(attack);
        Handle<NormalBullet> shot;
        REQUIRE(RunUntil([&] {
            for (const auto& bullet : Scenes::FindAll<NormalBullet>()) {
                // Matched by emitter, as shots of earlier guns may still be flying.
                if (bullet->mEmitter_ == gun) shot = bullet;
            }
            return static_cast<bool>(shot);
        }));
        return shot;
    }

    static void Take(StageSkillType type) {
        Running<HeldSkills>().AddStageSkillToPlayer(StageSkill::Create(type), false, true);
    }
    /// So that only the skill under test hits the marks.
    void SilenceMainGun() { plane.mMainEmitterGroup_->GetNode().SetActive(false); }
    int Hits() const {
        int hits = 0;
        for (const auto& mark : marks) hits += mark->hits;
        return hits;
    }
    bool Dealt(int bufType) const {
        return std::ranges::any_of(marks, [&](const auto& mark) { return mark->Suffered(bufType); });
    }

    Player& plane = TakeOff();
    std::vector<Handle<Mark>> marks;

private:
    bool mHasGun_ = false;
};
