/*
 * Checks how the map scrolls its clips, swaps them, brings in their enemies, and how the screen's
 * bounds are measured. Field writes a clip and a map as test files, so that heights and speeds are
 * round numbers, and shows them through a LoopMapSystem. The cases then count steps: each one
 * moves the test map down by 0.1 at the normal rate.
 */
#include <doctest/doctest.h>

#include "../enemies/Arena.h"
#include "battle/map/GenerateReboundPhysicObject.h"
#include "battle/map/loop/LoopMapClip.h"
#include "battle/map/loop/LoopMapSystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "engine/physics/shapes/PolygonCollider.h"

using doctest::Approx;

namespace {

/// A map of clips that are 10 long, under a camera that sees y from -5 to 5.
class Field : public Arena {
public:
    // Both files have to be added before Show loads the map, and the map names the clip. Whatever
    // XML is in onClip becomes part of all three clips.
    explicit Field(std::string_view onClip = {}) {
        Spawn(R"(<Node tag="MainCamera" position="0 0 -10"><Camera orthographic="true" size="5"/></Node>)");
        AddFile("Test/Clip.xml", fmt::format(R"(<Node><LoopMapClip clipEndPosition="0 10 0"/>{}</Node>)", onClip));
        AddFile("Test/Map.xml", R"(<LoopMapDataAsset defaultStartPosition="0 -6 0" defaultSpeed="0 -0.1 0"
            defaultCheckWorldPosition="-16" loopMapClipData="@Test/Clip; @Test/Clip; @Test/Clip"/>)");
        map = Spawn("<Node><LoopMapSystem/></Node>")->GetComponent<LoopMapSystem>();
        Show("Test/Map");
    }
    void Show(std::string_view path) {
        map->mLoopMapDataAsset_ = Assets::Load<LoopMapDataAsset>(path);
        map->Refresh();
    }
    std::vector<int> ClipHeights() const {
        std::vector<int> heights;
        // Heights come in the order in which the clips are found, not sorted, so a clip that has
        // gone round keeps its place in the list.
        for (const auto& clip : Scenes::FindAll<LoopMapClip>()) heights.push_back(RoundToInt(clip->Entry().y));
        return heights;
    }

    Handle<LoopMapSystem> map;
};

}  // namespace

TEST_CASE("clips go round in a ring, and start afresh when all pass at once") {
    Field field;
    CHECK(field.ClipHeights() == std::vector{-6, 4, 14});
    // 110 steps move the clips 11 down, to -17, -7 and 3. The first has passed the limit of -16
    // and goes on top of the highest: 3 + 10 = 13.
    field.Step(110);
    CHECK(field.ClipHeights() == std::vector{13, -7, 3});
    CHECK(field.map->mLoopMapSlot_->Position().y == Approx(-11).epsilon(0.001));
    field.map->mSpeedChangeRate_ = 1000;
    field.Step();
    CHECK(field.ClipHeights() == std::vector{-6, 4, 14});

    field.map->InsertMapClip(Assets::LoadPrefab("Test/Clip"), {0, 2, 0}, 1.f, Ease::eLinear);
    field.RunSeconds(2);
    // The new clip is on top at 2 and the old three hang below it, still 10 apart.
    CHECK(field.ClipHeights() == std::vector{-28, -18, -8, 2});
}

TEST_CASE("a new map leaves nothing of the old one") {
    Field field;
    for (const char* path : {"Maps/Debris", "Maps/Debris", "Test/Map"}) {
        field.Show(path);
        field.Step(2);
    }
    CHECK(field.ClipHeights().size() == 3);
    field.map->AllClear();
    field.Step();
    CHECK(field.map->GetNode().ChildCount() == 0);
}

TEST_CASE("a map's own enemies come in from above, only during a fight, and die when the battle takes control") {
    Field field(R"(<Include path="Maps/Kit/Rock" position="0 5"/>)");
    CurrentBattle& battle = Manager<CurrentBattle>();
    const auto enemies = [] { return Scenes::FindAll<Enemy>(); };
    field.Step(120);
    CHECK(enemies().empty());

    battle.FightStatus = PlayerFightStatus::eFighting;
    REQUIRE(field.RunUntil([&] { return !enemies().empty(); }, 2));
    const Handle<Enemy> rock = enemies().front();
    CHECK(rock->GetNode().Position().y > 3.f);
    CHECK(rock->CheckAdditionTag(Enemy::AdditionTag::eDontDropExp));

    SUBCASE("it goes with its clip") {
        field.Step(140);
        CHECK_FALSE(rock);
    }
    SUBCASE("it dies in an event") {
        field.Step(40);
        battle.SetGameState(GameState::ePlayingNotControl);
        field.Step(3);
        CHECK_FALSE(rock);
    }
}

TEST_CASE("the screen's bounds are what the camera sees of the play plane") {
    Field field;
    field.Spawn(R"(<Node layer="8"><Collider3D size="40 40 0"/></Node>)");
    const auto bounds =
        field.Spawn("<Node><GenerateReboundPhysicObject/></Node>")->GetComponent<GenerateReboundPhysicObject>();
    field.Step();
    bounds->GeneratePhysic();
    field.Step();
    CHECK(bounds->GetNode().ChildCount() == 9);
    // Half the view's height is 5, and 5 * 9 / 16 = 2.8125 is half its width. The collider point
    // checked below lies 6 further out on the left, at -8.8125.
    CHECK(Manager<CurrentBattle>().mMaxRightScreenX_ == Approx(2.8125));
    CHECK(Manager<CurrentBattle>().mMinScreenY_ == Approx(-5));
    CHECK(bounds->mScreenBoundColliders[4]->Points()[2].x == Approx(-8.8125));
    CHECK(bounds->mEnemyActiveCollider->Points()[0].y == Approx(3.5));
}
