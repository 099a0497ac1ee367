/*
 * Puts chosen waves into a running battle and watches how their ships behave: whether they come
 * into reach, which patterns bosses show, how raiders, barriers and escorts act, and how a boss's
 * wave ends. Most cases wait for the first wave, exchange it through Replace, let time pass with
 * Watch and then read positions and counts. The plane is kept unhurt and mostly holds its fire, so
 * that what happens comes from the enemies. The boss stage case instead plays the real flow and
 * answers its windows.
 */
#include <doctest/doctest.h>

#include <set>
#include <unordered_set>

#include "battle/ai/AIMachine.h"
#include "battle/enemies/Enemy.h"
#include "battle/field/DefendObjectController.h"
#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerSettings.h"
#include "support/KeepScreen.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"

namespace {

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

void Watch(Journey& game, double seconds) {
    // The comma expression gives both orders at every look and then yields false, so the run lasts
    // the full time and its result says nothing.
    std::ignore = game.RunUntil([] { return plane::SetInvincible(true), plane::SetFiring(false), false; }, seconds);
}

Handle<WaveController> Replace(std::string_view wave) {
    // There must be a wave to replace, which is why callers wait for the first one. It is
    // destroyed at once, so none of its enemies turn up in later searches.
    Battle().mCurrentWaveController_->GetNode().DestroyNow();
    return Manager<WaveCreation>().PlaceWave(*Assets::LoadPrefab(wave));
}

void Photograph(const std::string& name) {
    if (std::getenv("CONTRAIL_SCREENSHOTS")) KeepScreen(name);
}

}  // namespace

TEST_CASE("no behaviour takes its ship out of the plane's reach for good") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    game.RunSeconds(3);
    for (const std::string& path : Assets::List("Waves")) {
        if (Contains(path, "Kit/") || Contains(path, "Relay/") || Contains(path, "Boss")) continue;
        CAPTURE(path);
        // This is a copy of the list, so striking ships off below does not touch the wave's own.
        auto strays = Replace(path)->mEnemiesList_;
        Watch(game, 30);
        const auto haveAllShown = [&] {
            plane::SetInvincible(true);
            // A ship is struck off once it has been seen inside the bounds, so they need not all
            // be there at the same moment. A ship that no longer exists is given the point (0, 2),
            // which lies inside, and so counts as seen.
            std::erase_if(strays, [](Handle<AttackerAndAttackable> ship) {
                const Vec2 at = ship ? Vec2(ship->GetNode().Position()) : Vec2(0.f, 2.f);
                return std::abs(at.x) < Battle().mMaxRightScreenX_ && at.y > 1.f && at.y < Battle().mMaxScreenY_;
            });
            return strays.empty();
        };
        CHECK(game.RunUntil(haveAllShown, 8));
    }
}

TEST_CASE("each boss shows all of its patterns as it weakens") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    game.RunSeconds(3);
    for (const auto& [name, states] : {std::pair{"Ironclad", 6u},
                                       {"Manta", 5u},
                                       {"Corona", 5u},
                                       {"Scarab", 6u},
                                       {"Hive", 6u},
                                       {"Halberd", 7u},
                                       {"Kraken", 6u},
                                       {"Seraph", 6u},
                                       {"Monolith", 7u},
                                       {"Dominion", 7u}}) {
        const Handle<Enemy> boss = Replace(fmt::format("Waves/Bosses/{}", name))->mEnemiesList_.at(0).As<Enemy>();
        std::set<std::string> seen;
        // The callback writes to a set that lives for one pass of the loop, so it is taken off
        // again below before the set goes.
        boss->mAiCom_->OnChangeGroupCallBack = [&](const std::string& state) { seen.insert(state); };
        for (const int percent : {100, 60, 30}) {
            // The boss is set to full, 60 and 30 percent in turn and watched for six looks of 4 s,
            // or 24 s, at each. A pattern counts once however often it returns, as the names go
            // into a set.
            boss->SetHp(boss->GetMaxHp() * percent / 100);
            for (int look = 0; look < 6; ++look) {
                Watch(game, 4);
                if (percent == 30) Photograph(fmt::format("{}{}", name, look));
            }
        }
        CHECK(seen.size() == states);
        boss->mAiCom_->OnChangeGroupCallBack = nullptr;
    }
}

TEST_CASE("in a defend stage the raiders end on the barrier, which hurts the plane that touches it") {
    Journey game = Journey::InBattle(Journey::Stage{4});
    game.WaitForWave(0);
    game.RunSeconds(3);
    const Handle<DefendObjectController> barrier = Battle().mDefendObjectController_;
    REQUIRE(barrier);
    const Handle<WaveController> wave = Replace("Waves/Relay/Phalanx");
    Watch(game, 9);
    Photograph("Defend");
    // Together with the first 9 s the raiders have had 34 s, after which one enemy is still
    // counted.
    Watch(game, 25);
    CHECK(wave->mEnemyCount_ == 1);

    Replace("Waves/Relay/Onslaught");
    Watch(game, 5.5);
    Photograph("Auras");
    // The ships go first, so that the barrier alone can cost the plane health. Watch has left the
    // plane invincible, and that has to be undone before the touch.
    Battle().mCurrentWaveController_->GetNode().DestroyNow();
    plane::SetInvincible(false);
    const Handle<Player> plane = Player::Current();
    const int hp = plane->GetHp();
    barrier->GetNode().SetPosition(plane->GetNode().Position());
    game.RunSeconds(0.05);
    // A touch costs 5 percent of the full health plus 10. With 1000 that is 60, and the tolerance
    // of a fifth allows about 12 either way.
    CHECK(hp - plane->GetHp() == doctest::Approx(plane->GetMaxHp() * 0.05 + 10).epsilon(0.2));
}

TEST_CASE("the boss stage is five bosses in a row") {
    Journey game = Journey::InBattle(Journey::Stage{7});
    // Gems come to the plane by themselves.
    Manager<TutorialFlags>().mGetDropExpTeachTag_ = Running<PlayerSettings>().mIsAutoPickupTag_ = true;
    // A set, because the same boss may be met at several looks and must count once.
    std::unordered_set<Handle<Enemy>> bosses;
    // The choice answered last is remembered, so that a window still open at the next look is not
    // answered again.
    Handle<UI_SelectSkill> chosen;
    const auto fight = [&] {
        plane::SetInvincible(true);
        // The gems raise the plane's level, and each level waits for its skill.
        if (const auto choice = UI_Manager::Find<UI_SelectSkill>(); choice && !choice->IsRolling() && choice != chosen)
            (chosen = choice)->selectedSkill(0);
        Pilot::AnswerSuppliesAndWheels();
        if (const auto shop = UI_Manager::Find<UI_InGame_Shop_Exp>(); shop && shop->Panel_Shop_Exp) {
            shop->Panel_Shop_Exp->Btn_Close->Click();
        }
        for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
            // Bosses that are inactive or still above 5 are left alone, so each is counted and
            // shot down only after it has come in.
            if (!enemy->mIsBoss() || !enemy->GetNode().IsActive() || enemy->GetNode().Position().y > 5.f) continue;
            bosses.insert(enemy);
            enemy->SetHp(0);
        }
        // The defeat flag stays set until the battle is won, so its fall marks the end of the
        // stage.
        return !Battle().IsLevelDefeat;
    };
    CHECK(game.RunUntil(fight, 200));
    CHECK(bosses.size() == 5);
}

TEST_CASE("a boss's escorts keep one enemy each in reach until they are shot down") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    game.RunSeconds(3);
    const auto madeBy = [](EnemyInfomation::Kind kind) {
        auto enemies = Scenes::FindAll<Enemy>();
        std::erase_if(enemies, [kind](const Handle<Enemy>& enemy) { return enemy->mInfo_->mType != kind; });
        return enemies;
    };
    for (const std::string_view wave : {"Waves/Bosses/Hive", "Waves/Bosses/Dominion"}) {
        CAPTURE(wave);
        Replace(wave);
        Watch(game, 12);
        const auto escorts = madeBy(EnemyInfomation::eCreationMachine);
        CHECK(escorts.size() == 2);
        const auto made = madeBy(EnemyInfomation::eMadeByMachine);
        CHECK(made.size() == 2);
        for (const Handle<Enemy>& enemy : made) {
            const Vec3 at = enemy->GetNode().Position();
            CHECK((std::abs(at.x) < Battle().mMaxRightScreenX_ && at.y > 1.f && at.y < Battle().mMaxScreenY_ - 0.3f));
        }
        // With the makers and what they made both shot down, six more seconds must bring no
        // replacements.
        for (const Handle<Enemy>& enemy : escorts) enemy->SetHp(0);
        for (const Handle<Enemy>& enemy : made) enemy->SetHp(0);
        Watch(game, 6);
        CHECK(madeBy(EnemyInfomation::eMadeByMachine).empty());
    }
}

TEST_CASE("beating a boss ends its wave, with its parts and escorts") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    game.RunSeconds(3);
    for (const std::string name : {"Scarab", "Hive", "Halberd", "Kraken", "Seraph", "Monolith", "Dominion"}) {
        CAPTURE(name);
        const Handle<WaveController> wave = Replace("Waves/Bosses/" + name);
        Watch(game, 10);
        REQUIRE(wave->mEnemyCount_ > 0);
        // Only the first in the list, the boss, is brought down. Its parts and escorts keep their
        // health, so the count reaches zero only if they go with it.
        wave->mEnemiesList_.at(0).As<Enemy>()->SetHp(0);
        // The wave may be destroyed as it ends, so the handle is tested before its count is read.
        // A handle that has gone empty also means that the wave is over.
        CHECK(game.RunUntil([&] { return plane::SetInvincible(true), !wave || wave->mEnemyCount_ == 0; }, 8));
    }
}
