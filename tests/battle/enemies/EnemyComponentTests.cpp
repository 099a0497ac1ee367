/*
 * Tries parts that can be attached to an enemy or a scene object, and then runs a whole fleet and
 * the bosses. The tests build their scenes in a fresh Arena, often as prefab changes in XML, let
 * game time pass, and read positions, assets or materials. The two broad tests also keep pictures,
 * so their waits decide what the pictures show. The shader of a Carrier's hull tells whether the
 * stage's difficulty has recoloured it.
 */
#include <doctest/doctest.h>

#include "Arena.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/movement/LandObjectColliderPositionAdjust.h"
#include "battle/enemies/weapons/EnemyLinkLaser.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "engine/physics/shapes/EdgeCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/assets/Shader.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/Screenshot.h"

namespace {

void AddCamera(Arena& arena) {
    arena.Spawn(
        R"(<Node tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0"><Camera background="#0B1026"/></Node>)");
}

}  // namespace

TEST_CASE("a rammer reaches its target, or circles it, and comes home") {
    for (const bool circles : {false, true}) {
        Arena arena;
        const Vec3 home{1, 3, 0};
        const Vec3 target = arena.Target({0, -1})->Position();
        const auto rammer = arena.Place(
            "Rammer", home, fmt::format(R"(<BumpToObject chance="1000" isOpenCircularMotion="{}"/>)", circles));
        const auto distanceTo = [&](Vec3 point) { return glm::distance(rammer->GetNode().Position(), point); };
        // A circling rammer keeps a radius of 0.5 around the target, so 0.51 counts as arrival for
        // it; a plain one must come within 0.1.
        REQUIRE(arena.RunUntil([&] { return distanceTo(target) < (circles ? 0.51f : 0.1f); }, 3));
        arena.RunSeconds(1.5);
        CHECK((std::abs(distanceTo(target) - 0.5f) < 0.01f) == circles);
        CHECK(arena.RunUntil([&] { return distanceTo(home) < 0.001f; }, 5));
    }
}

TEST_CASE("a stray enemy is pulled back once it has been outside for 100 frames in all") {
    Arena arena;
    Manager<CurrentBattle>().mMaxScreenY_ = 4;
    const auto stray = arena.Spawn(R"(<Node position="0 9"><EnemyOutScreenColliderChecker/></Node>)");
    // Nothing has moved after 699 frames, so not every frame outside counts towards the 100. The
    // pull back to 2 comes within 70 more.
    arena.Step(699);
    CHECK(stray->Position().y == 9);
    arena.Step(70);
    CHECK(stray->Position().y == doctest::Approx(2));
}

TEST_CASE("a fence's collider follows its ends") {
    Arena arena;
    const auto laser = arena.Ready("Fence")->GetComponentInChildren<EnemyLinkLaser>();
    laser->SetLaserLength(1.4f, 1);
    arena.RunSeconds(1.6);
    // The length of 1.4 is split evenly around the node, 0.7 to each side.
    CHECK(laser->GetComponent<EdgeCollider>()->Points() == std::vector<Vec2>{{-0.7f, 0}, {0.7f, 0}});
}

TEST_CASE("bound emitters sit on their guns, and their shots carry the enemy's buff") {
    Arena arena;
    const auto enemy = arena.Ready("Fighter", {}, R"(
        <BulletEmitterBindDatas defaultBindShotAudioClip="Sounds/Enemies/Warp"><bindDataSave>
          <Item key="0" bindTransform="Gun" bindEmitterTransform="Gun" offset="0 -1"/>
        </bindDataSave></BulletEmitterBindDatas>
        <Edit node="Weapons"><EnemyBufCreator bufType="1" attackChangeValue="0.5"/></Edit>
        <Node name="Gun" position="2 0"/>)");
    CHECK(enemy->mEmitterGroup_->GetEmitterByIndex(0)->GetNode().Position() == Vec3(2, -1, 0));
    // The second emitter has no binding of its own, and gets the default sound.
    CHECK(enemy->mEmitterGroup_->GetEmitterByIndex(1)->mRunningBulletEmitterAsset_->mEmitSoundClip_);
    // The sound belongs on the running asset. The one loaded by path must stay silent, or others
    // that use it would get the sound too.
    CHECK_FALSE(Assets::Load<BulletEmitterAsset>("Emitters/Fleet/Cannon")->mEmitSoundClip_);
    REQUIRE(arena.RunUntil([&] { return !enemy->AvailableBullets().empty(); }));
    CHECK(enemy->AvailableBullets().front()->GetBufCreatorByType(BufType::eFire).mAttackValue_ ==
          enemy->GetAttackValue() / 2);
}

TEST_CASE("a world boss's attack grows with time") {
    Arena arena;
    const auto boss = arena.Ready("Asteroid", {}, "<WorldBossTimeAtk/>");
    arena.RunSeconds(30.2);
    CHECK(boss->GetAttackValue() == doctest::Approx(boss->mOriginAttackVal_ * 1.45));
}

TEST_CASE("something on the ground is hit where it appears") {
    Arena arena;
    arena.Spawn(R"(<Node tag="MainCamera" position="0 0 -10"><Camera/></Node>)");
    const auto land = arena.Spawn(R"(<Node position="2 5 10"><LandObjectColliderPositionAdjust colliders="Hit"/>
        <Node name="Hit"><CircleCollider/></Node></Node>)");
    arena.Step();
    // The line from the camera at z -10 to the object at z 10 crosses z = 0 halfway, so x and y
    // are halved: 2 and 5 become 1 and 2.5. The depth stays 10, and the offset is 2.5 - 5 = -2.5.
    CHECK(land->Find("Hit")->Position() == Vec3(1, 2.5f, 10));
    CHECK(LandObjectColliderPositionAdjust::GetLandObjectOffectInYAxis({2, 5, 10}) == -2.5f);
}

TEST_CASE("every enemy arrives, and fires if it has a weapon") {
    Arena arena;
    AddCamera(arena);
    arena.Target({0, -0.8f});
    std::vector<Handle<Enemy>> fleet;
    for (const std::string& path : Assets::List("Enemies")) {
        // One slash means directly under Enemies, which leaves out the bosses and models in
        // subfolders; Hull and Moves are left out by name.
        const Handle<Node> prefab =
            std::ranges::count(path, '/') == 1 && path != "Enemies/Hull" && path != "Enemies/Moves"
                ? Assets::LoadPrefab(path)
                : nullptr;
        if (!prefab) continue;
        const auto place = static_cast<int>(fleet.size());
        // Four columns, 1.1 apart: the sixth enemy has place 5, so column 1 and row 1, at (-0.55,
        // 4.05).
        const int column = place % 4, row = place / 4;
        fleet.push_back(arena.Place(prefab->Name(), Vec2(column * 1.1f - 1.65f, 5.4f - row * 1.35f)));
    }
    // A short list would let the loop of checks pass with little tested, and the code below
    // indexes up to 11.
    REQUIRE(fleet.size() >= 20);
    arena.RunSeconds(0.35);
    Screenshot().Keep("enemies-arriving");
    arena.RunSeconds(0.6);
    for (const int type : {BufType::eFire, BufType::eIce, BufType::eElectric, BufType::ePoison}) {
        fleet[type]->AddBufEffectorByType(type, Arena::Buff(type, 1));
        fleet[type]->ChangeHp(-90);
    }
    arena.RunSeconds(0.8);
    fleet.at(11)->DoBeAttackLogic(arena.Attacker(100));
    arena.Step();
    Screenshot().Keep("enemies");
    for (const auto& enemy : fleet) {
        INFO(enemy->mName_);
        CHECK(enemy->GetNode().IsActive());
        const bool firesBullets = enemy->GetNode().Find("Weapons")->ChildCount() > 0 && enemy->mName_ != "Sniper";
        if (firesBullets) CHECK(arena.RunUntil([&] { return !enemy->AvailableBullets().empty(); }, 5));
    }
}

TEST_CASE("the bosses fight and explode, also on hell") {
    for (const std::string name :
         {"Ironclad", "Manta", "Corona", "Scarab", "Hive", "Halberd", "Kraken", "Seraph", "Monolith", "Dominion"}) {
        Arena arena;
        AddCamera(arena);
        arena.Target({0.5f, -0.6f});
        const auto boss = arena.Ready("Bosses/" + name, {0, 3.6f});
        arena.RunSeconds(3.2);
        CHECK(boss->AvailableBullets().size() > 20);
        Screenshot().Keep("boss-" + name);

        // Set after the boss has arrived, so it is the Carrier placed later that shows the
        // recolouring for hell.
        const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
        stage->mStageDf_ = StageDifficulty::eHell;
        boss->SetHp(0);
        // A boss takes about 4.6 s to go, so the picture, after 3 s and the Carrier's 0.6 s, still
        // catches it dying.
        arena.RunSeconds(3);
        const auto carrier = arena.Ready("Carrier", {0, 0.5f});
        const auto hull = carrier->GetNode().FindDescendant("Carrier")->GetComponent<Renderer>();
        CHECK(hull->SharedMaterial()->shader->Path() == "VelkCore/HSVRangeShader");
        Screenshot().Keep("boss-dying-" + name);
    }
}

TEST_CASE("a recoloured enemy gets its own materials back when it is switched off, and keeps them on a normal stage") {
    Arena arena;
    const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
    stage->mStageDf_ = StageDifficulty::eHard;
    const auto carrier = arena.Ready("Carrier", {0, 0.5f});
    const auto hull = carrier->GetNode().FindDescendant("Carrier")->GetComponent<Renderer>();
    const auto shaderOfHull = [&] { return std::string(hull->SharedMaterial()->shader->Path()); };
    REQUIRE(shaderOfHull() == "VelkCore/HSVRangeShader");

    // The stage turns normal first, so switching off gives the old materials back and switching on
    // finds no reason to recolour.
    stage->mStageDf_ = StageDifficulty::eSimple;
    carrier->GetNode().SetActive(false);
    CHECK(shaderOfHull() == "VelkCore/UnlitPlaneObject");
    carrier->GetNode().SetActive(true);
    CHECK(shaderOfHull() == "VelkCore/UnlitPlaneObject");
}
