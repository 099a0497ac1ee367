/*
 * Runs the enemies in small battles and checks how they look and behave. The first case loads the
 * prefabs under Enemies/, lays them out in pages of a grid and counts bright pixels in a
 * screenshot. The others put one or two enemies into a battlefield, step the game until a weapon
 * or mood changes, then read the state of the AI, the emitters or the barrier. Each case builds
 * its own arena first, since everything is placed through it.
 */
#include <doctest/doctest.h>

#include "Arena.h"
#include "battle/ai/AIMachine.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/field/DefendObjectController.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "framework/variables/GameVariablesManager.h"
#include "support/Screenshot.h"

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr size_t kPerSheet = size_t{kColumns} * kRows;

/// The ordinary enemies: the prefabs directly in Enemies/, apart from the data assets beside them and the carrier that
/// only differs from the Carrier in whom it serves.
std::vector<std::string> OrdinaryEnemies() {
    std::vector<std::string> names;
    // A path such as Enemies/Drone has one slash and comes out as Drone; one in a subfolder, such
    // as Enemies/Raiders/Borer, has two and is passed over.
    for (const std::string& path : Assets::List("Enemies")) {
        if (std::ranges::count(path, '/') != 1 || path == "Enemies/Hull" || path == "Enemies/Moves") continue;
        if (path == "Enemies/SpawningCarrier" || !Assets::LoadPrefab(path)) continue;
        names.push_back(path.substr(path.find('/') + 1));
    }
    return names;
}

Vec2 Cell(int index) {
    // Rows fill from left to right and then downwards, centred on x = 0. Index 0 gives (-1.77,
    // 3.5) and index 19, the last on a sheet, gives (1.77, -2.7).
    const int column = index % kColumns, row = index / kColumns;
    return {(column - (kColumns - 1) / 2.f) * 1.18f, 3.5f - static_cast<float>(row) * 1.55f};
}

/// Pixels of the cell round that place that stand out from the dark background.
int LitPixels(const Screenshot& shot, Vec2 place) {
    // Every second pixel of an 81 by 81 square is read, 1681 samples in all. The sheet's
    // background #0B1026 sums to 65, far below the threshold of 200.
    const Vec3 middle = Camera::Main()->WorldToScreen({place, 0});
    int lit = 0;
    for (int dy = -40; dy <= 40; dy += 2) {
        for (int dx = -40; dx <= 40; dx += 2) {
            const engine::Pixel pixel = shot.At({middle.x + static_cast<float>(dx), middle.y + static_cast<float>(dy)});
            if (pixel.r + pixel.g + pixel.b > 200) ++lit;
        }
    }
    return lit;
}

/// Unarmed and unmoving, so that nothing hides a hull.
std::string_view Still(std::string_view name) {
    return name == "Rammer" ? R"(<BumpToObject enabled="false"/>)"
                            : R"(<Edit node="Weapons"><BulletEmitterGroup bulletEmitterGroupAsset=""/></Edit>)";
}

/// The weapon of an enemy that sends its weapon out, and how far that is from its place on the enemy.
class Pod {
public:
    // The place at construction counts as home, so a Pod must be made while the weapon is still on
    // its enemy. mHome_ reads mNode_, which works because members are initialised in the order of
    // their declaration.
    Pod(Arena& arena, const Enemy& owner)
        : mArena_(arena), mNode_(owner.GetNode().Find("Weapons")), mHome_(mNode_->LocalPosition()) {}

    bool Leaves(float beyond, double seconds) {
        return mArena_.RunUntil([&] { return Away() > beyond; }, seconds);
    }
    bool Returns(double seconds) {
        return mArena_.RunUntil([&] { return Away() < 0.01f; }, seconds);
    }

private:
    // Local positions leave out the enemy's own flight, so only the weapon's movement against its
    // owner counts.
    float Away() const { return glm::distance(mNode_->LocalPosition(), mHome_); }

    Arena& mArena_;
    Handle<Node> mNode_;
    Vec3 mHome_;
};

}  // namespace

// The contact sheets of the fleet: CONTRAIL_SCREENSHOTS keeps them as enemy-sheet-1.png and on.
TEST_CASE("every ordinary enemy is drawn on the fleet's contact sheets") {
    std::vector<std::string> names;
    // The names are read inside the loop, once an arena exists, so the first round must run while
    // the list is still empty. With 24 names the pages start at 0 and 20.
    for (size_t first = 0; first == 0 || first < names.size(); first += kPerSheet) {
        Arena arena;
        if (first == 0) names = OrdinaryEnemies();
        // Without a lower limit an empty list would pass with nothing drawn.
        REQUIRE(names.size() >= 24);
        arena.Spawn(R"(<Node tag="MainCamera" position="0 0.4 -7.4"><Camera background="#0B1026"/></Node>)");
        std::vector<Handle<Enemy>> page;
        for (size_t index = first; index < std::min(names.size(), first + kPerSheet); ++index) {
            page.push_back(arena.Place(names[index], Cell(static_cast<int>(index - first)), Still(names[index])));
        }
        arena.RunSeconds(1.2);
        const Screenshot shot;
        shot.Keep(fmt::format("enemy-sheet-{}", first / kPerSheet + 1));
        for (size_t index = 0; index < page.size(); ++index) {
            INFO(names[first + index]);
            // The hull's present position is used, not its cell, in case it has moved in the 1.2
            // seconds.
            CHECK(LitPixels(shot, Vec2(page[index]->GetNode().Position())) > 40);
        }
    }
}

TEST_CASE("a wraith cannot be hurt while its wisp is out, and flies on once the wisp is home") {
    Battlefield arena;
    arena.Target({0, -0.8f});
    const auto wraith = arena.Ready("Wraith", {0.6f, 4});
    Pod wisp(arena, *wraith);
    REQUIRE(wisp.Leaves(1, 5));
    CHECK(wraith->mIgnoreAttackLogic_);
    CHECK_FALSE(wraith->mAiCom_->IsActived());
    const int hp = wraith->GetHp();
    wraith->DoBeAttackLogic(arena.Attacker(100));
    arena.Step();
    CHECK(wraith->GetHp() == hp);

    REQUIRE(wisp.Returns(5));
    arena.Step(20);
    CHECK_FALSE(wraith->mIgnoreAttackLogic_);
    CHECK(wraith->mAiCom_->IsActived());
    wraith->DoBeAttackLogic(arena.Attacker(100));
    arena.Step();
    CHECK(wraith->GetHp() < hp);
}

TEST_CASE("a hurt hunter calls its pack, and the call ends with the pack") {
    Battlefield arena;
    arena.Target({0, -0.8f});
    // A call left over from another battle.
    GameVariablesManager::GetInstance()->SetVariableValue("HuntersCalled", 1);
    // The stale value is set before either hunter exists, so the later check for Stalk shows that
    // it does not start the pack off.
    const auto first = arena.Ready("Hunter", {-1, 4});
    const auto second = arena.Ready("Hunter", {1, 4});
    arena.RunSeconds(1);
    CHECK(second->mAiCom_->GetCurrentGroupName() == "Stalk");
    first->ChangeHp(-first->GetMaxHp() / 2);
    arena.RunSeconds(0.2);
    for (const auto& hunter : {first, second}) {
        CHECK(hunter->mAiCom_->GetCurrentGroupName() == "Close");
        CHECK(hunter->mEmitterGroup_->GetEmitterByIndex(1)->Actived());
        CHECK(hunter->mEmitterGroup_->GetEmitterByIndex(2)->Actived());
    }
    for (const auto& hunter : {first, second}) hunter->ChangeHp(-hunter->GetMaxHp());
    arena.RunSeconds(1);
    CHECK(GameVariablesManager::GetInstance()->GetVariableValue("HuntersCalled") == 0);
}

TEST_CASE("a sower's pod sows while it drifts out, and is reeled home to the same place") {
    Battlefield arena;
    arena.Target({0, -0.8f});
    const auto sower = arena.Ready("Sower", {0, 4});
    Pod pod(arena, *sower);
    // Home is measured once, before the first cast, so the second round also shows that the pod
    // has not settled somewhere else.
    for (int cast = 0; cast < 2; ++cast) {
        REQUIRE(pod.Leaves(0.8f, 4));
        CHECK(sower->mEmitterGroup_->GetEmitterByIndex(0)->Actived());
        REQUIRE(pod.Returns(4));
        CHECK_FALSE(sower->mEmitterGroup_->GetEmitterByIndex(0)->Actived());
    }
    CHECK_FALSE(sower->AvailableBullets().empty());
}

TEST_CASE("a raiding borer stops short of the barrier and drags it down until it is shot down") {
    Battlefield arena;
    // Switched off, so that the barrier does not climb back by itself while the borer pulls at it.
    Manager<CurrentBattle>().mDoDefendObjectControllerLogic_ = false;
    const auto barrier =
        arena.Spawn(R"(<Include path="ScenePrefab/DefendObject"/>)")->GetComponent<DefendObjectController>();
    const float rest = barrier->GetNode().Position().y;
    const auto borer = arena.Ready("Raiders/Borer", {0.5f, 3.4f});
    arena.RunSeconds(8);
    // The barrier is held 40 percent of the way up its range: with limits of -4 and -2 that would
    // be -3.2.
    const float dragged = barrier->mYMinValue_ + (barrier->mYMaxValue_ - barrier->mYMinValue_) * 0.4f;
    CHECK(barrier->GetNode().Position().y == doctest::Approx(dragged));
    CHECK(borer->GetNode().Position().y > rest);

    borer->ChangeHp(-borer->GetMaxHp());
    Manager<CurrentBattle>().mDoDefendObjectControllerLogic_ = true;
    arena.RunSeconds(4);
    CHECK(barrier->GetNode().Position().y > dragged + 0.3f);
}
