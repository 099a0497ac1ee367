/*
 * Equips a plane through Cockpit, takes off, and checks its guns, special weapon, wingmen and
 * sight as skills, levels and plane data change. Equipment and the chosen plane are set before
 * TakeOff, while skills held and calls on the Player come after it. Checks on pooled effects and
 * replaced nodes step some frames first, since that work is not finished within the call that
 * starts it.
 */
#include "Cockpit.h"
#include "battle/player/wingmen/WingmanForceCollision.h"
#include "engine/core/scene/TreeChanges.h"
#include "framework/pools/PoolManager.h"
#include "game/session/PlaneSelection.h"
#include "support/Screenshot.h"
#include "tables/Plane.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

using enum StageSkillType;

namespace {

void WearWingman(EquipGoodPos slot, std::string_view family) {
    Cockpit::Wear(slot, tables::Wingman::kTable, tables::Wingman::kNumber, fmt::format("{}White", family));
}

/// Something on the layer of the enemies.
Handle<AttackerAndAttackable> Dummy(Cockpit& game) {
    // Stands at y 4.5 on the middle line, ahead of a plane that has just taken off, and its
    // trigger names its own node as the target. No step is run here, so the caller must let time
    // pass before others can notice it.
    return game
        .Spawn(R"(<Node layer="10" position="0 4.5"><AttackerAndAttackable/><CircleCollider radius="0.5"/>
                    <BeAttackTrigger taget="."/></Node>)")
        ->GetComponent<AttackerAndAttackable>();
}

}  // namespace

TEST_CASE("more shots are weaker shots, and a crit after a dodge is the main gun's alone") {
    Cockpit game;
    Player& plane = game.TakeOff();
    game.Hold(ePlayerQuickShot, 2);
    game.Hold(ePlayerSideWeaponUpgrand, 1);
    plane.LTCritAfterDodgeTime = 1.f;
    plane.SetSideEmitterGroupByIndex(1);

    const int base = plane.mPlayerBaseAttackValue_;
    CHECK(plane.GetAttackValue() == doctest::Approx(base));
    // The cuts belong to the emitter groups and not to the plane: for a base of 100 the main gun
    // gives 70 and the side gun 60, while the plane's own value stays 100.
    CHECK(plane.mMainEmitterGroup_->GetAttackValue() == doctest::Approx(base * 0.7));
    CHECK(plane.mSideEmitterGroup_->GetAttackValue() == doctest::Approx(base * 0.6));
    // The time set on the plane makes a main gun crit certain. The side gun must stay at its
    // ordinary chance, which is under one half.
    CHECK(plane.mMainEmitterGroup_->GetCritChanceValue() == 1.f);
    CHECK(plane.mSideEmitterGroup_->GetCritChanceValue() < 0.5f);
}

TEST_CASE("a weapon's hit effects are made ahead in the frames after it is loaded, before any hit") {
    Cockpit game;
    const auto idleSparks = [] {
        const auto& copies = PoolManager::GetInstance()->GetNode().Children();
        // A child handle can be empty, so it is tested before its name is read. Only switched-off
        // copies count, as those are the ones waiting in the pool.
        return std::ranges::count_if(copies, [](const Handle<Node>& copy) {
            return copy && copy->Name() == "HitSpark" && !copy->IsActiveSelf();
        });
    };
    game.TakeOff();
    // Counted before any frame has run: fewer than four here and exactly four later shows that the
    // copies are spread over frames and not all made during take-off.
    const auto atOnce = idleSparks();
    game.Step(10);
    CHECK(atOnce < 4);
    CHECK(idleSparks() == 4);
}

TEST_CASE("a skill's weapon readied on the plane stays off and not the plane's until added from the same asset") {
    Cockpit game;
    Player& plane = game.TakeOff();
    // Readied groups are found by node name, which is the skill type's name followed by
    // "EmitterGroup".
    const auto readied = [&](std::string_view name) { return plane.GetNode().FindDescendant(name); };
    plane.ReadyEmitterGroupOf(eAddEmitterGroupMissileFire, 0);
    plane.ReadyEmitterGroupOf(eAddEmitterGroupMissileIce, 1);
    const Handle<Node> fire = readied("eAddEmitterGroupMissileFire EmitterGroup");
    const Handle<Node> ice = readied("eAddEmitterGroupMissileIce EmitterGroup");
    REQUIRE(fire);
    REQUIRE(ice);
    game.Step(30);
    CHECK_FALSE(fire->IsActiveSelf());
    // The saver lists the groups that belong to the plane. A readied group must not appear there
    // yet, even after 30 frames.
    CHECK(plane.mAttachedBulletEmitterGroupSaver_.empty());

    // The same asset is switched on, and the frame counts as one that has built a tree; another is built anew.
    const int built = TreeChangesThisFrame();
    const auto taken = plane.AddEmitterGroupByStageSkillType(eAddEmitterGroupMissileFire, 0, 0, 0);
    // Comparing addresses proves that the very node readied earlier is in use, and not an equal
    // copy.
    CHECK(&taken->GetNode() == fire.Get());
    CHECK(fire->IsActive());
    CHECK(TreeChangesThisFrame() == built + 1);
    const auto other = plane.AddEmitterGroupByStageSkillType(eAddEmitterGroupMissileIce, 1, 0, 0);
    REQUIRE(other);
    CHECK(&other->GetNode() != ice.Get());
    CHECK(other->GetNode().IsActive());
    game.Step();
    // The readied group that was passed over is gone one frame later, so its handle reads as
    // empty. The two entries below are the fire group and the newly built ice group.
    CHECK_FALSE(ice);
    CHECK(plane.mAttachedBulletEmitterGroupSaver_.size() == 2);
}

TEST_CASE("every weapon has guns at every level") {
    // Both arrays run parallel to the weapon families below, so all three lists must keep the same
    // length and order. Scatter, for example, flies with Hornet wingmen on plane 8.
    const std::array wingmen{"Dart", "Hornet", "Glint", "Fan", "Ram", "Dart"};
    const std::array planes{0, 8, 1, 11, 6, 14};
    int turn = 0;
    for (const char* family : {"Pulse", "Scatter", "Lance", "Seeker", "Rail", "Ripple"}) {
        CAPTURE(family);
        Cockpit game;
        game.Wear(EquipGoodPos::eWeapon, tables::Weapon::kTable, tables::Weapon::kNumber,
                  fmt::format("{}White", family));
        WearWingman(EquipGoodPos::eLeftWingman, wingmen[turn]);
        WearWingman(EquipGoodPos::eRightWingman, wingmen[turn]);
        // The index moves on here, after both wingmen have been read with it. An earlier increment
        // would pair the weapon with the next entry.
        Manager<PlaneSelection>().mCurSelectedPlaneIndex_ = planes[turn++];
        Player& plane = game.TakeOff();

        for (int level = 0; level <= 4; ++level) {
            const auto before = plane.mMainEmitterGroup_->mBulletEmitterGroupAsset_;
            plane.SetMainEmitterGroupByIndex(level);
            // Level 0 is exempt, because the gun may already carry that asset after take-off. Each
            // later level must bring a different asset from the one before.
            CHECK((level == 0 || plane.mMainEmitterGroup_->mBulletEmitterGroupAsset_ != before));
            // The side gun starts at main level 3: levels 3 and 4 give it index 1 and 2. The
            // emitter count after the loop is therefore that of index 2.
            if (level > 2) plane.SetSideEmitterGroupByIndex(level - 2);
            game.RunSeconds(0.8);
            if (level == 3) Screenshot().Keep(family);
        }
        CHECK(plane.mSideEmitterGroup_->GetEmitterCount() == 4);
    }
}

TEST_CASE("changing planes swaps the body and the special weapon") {
    Cockpit game;
    Player& plane = game.TakeOff();
    for (const auto& [row, record] : Running<Roster>().GetAllPlaneDataDic()) {
        CAPTURE(row);
        const Handle<Node> old = plane.PlaneModel();
        plane.ChangePlaneData(record);
        game.Step(3);
        // The handle to the former body must be empty after three frames, or bodies would pile up
        // with each change. The collider is checked next because it has to be found again on the
        // new body.
        CHECK_FALSE(old);
        CHECK(plane.mColliderCom_);
        // Only these four rows carry a special weapon. For the others the holder must be empty,
        // which also shows that the previous plane's weapon was removed.
        const bool hasSpecial = row == 6 || row == 8 || row == 11 || row == 14;
        CHECK((plane.mSpecialEmitterGroupObj_->ChildCount() > 0) == hasSpecial);
    }
}

TEST_CASE("only a worn wingman is copied, and no more often than there are places") {
    Cockpit game;
    WearWingman(EquipGoodPos::eLeftWingman, "Dart");
    Player& plane = game.TakeOff();
    for (int copy = 0; copy < 3; ++copy) plane.AddWingman();
    game.Step(3);
    // Three requests meet two places, so the last one adds nothing.
    CHECK(plane.mAddWingmanEmitterGroup_.size() == 2);
    CHECK_FALSE(plane.mAddWingmanTrans_.contains(2));
}

TEST_CASE("a ramming wingman waits for an enemy, flies at it and comes back") {
    using enum WingmanForceCollision::State;
    Cockpit game;
    WearWingman(EquipGoodPos::eLeftWingman, "Ram");
    // Casting to a reference throws if the worn wingman is of another class, which ends the test
    // here instead of going on with a wrong object.
    auto& ram = dynamic_cast<WingmanForceCollision&>(*game.TakeOff().mLeftWingmanBase_);
    game.RunSeconds(1);
    CHECK(ram.mState_ == eSerchEnemy);

    const auto enemy = Dummy(game);
    // Contact is looked for frame by frame, since a check after a fixed time could miss the moment
    // when the two are close.
    CHECK(game.RunUntil([&] { return glm::distance(game.PlaceOf(ram), game.PlaceOf(*enemy)) < 0.5f; }, 3));
    CHECK(game.RunUntil([&] { return ram.mState_ == eWait; }));
    // The enemy stands at y 4.5, so a place below 1 means that the wingman has returned to the
    // plane's side.
    CHECK(game.PlaceOf(ram).y < 1.f);
}

TEST_CASE("the sight gives way to a marker while an enemy is under it") {
    Cockpit game;
    // The plane starts at y 2.5, which puts the enemy two units straight ahead of it, under the
    // sight.
    Player& plane = game.TakeOff({0.f, 2.5f});
    plane.AddCrosshairToPlayer();
    const auto enemy = Dummy(game);
    game.RunSeconds(0.5);
    CHECK(plane.mFireFocusObject_->IsActive());
    CHECK_FALSE(plane.mCrosshairTransform_->IsActive());
    enemy->GetNode().Destroy();
    game.RunSeconds(0.5);
    CHECK(plane.mCrosshairTransform_->IsActive());
}
