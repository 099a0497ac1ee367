/*
 * Flies whole battles with a Pilot that steers the game of a Journey, and checks what comes of
 * them: repeatable runs, frame times, waves won in several modes, beams avoided and a pause button
 * left alone. Each case builds its own Journey, already in battle, and wraps it in a Pilot.
 * FlyUntil then flies to a condition or a limit, while a loop over Fly serves where the test must
 * arrange or measure something between calls. The checks read the battle's state through the
 * managers and the current player, not from the pilot.
 */
#include <doctest/doctest.h>

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/lasers/Laser.h"
#include "battle/enemies/Enemy.h"
#include "battle/field/DropExp.h"
#include "battle/player/Player.h"
#include "chat/PvpMatch.h"
#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/pointer/Pointers.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/TrialField.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "tables/Activity.h"

TEST_CASE("the pilot fights through the first waves by touch, and the same seed gives the same battle") {
    // The Journey is local to the lambda, so each call plays a battle of its own and takes it down
    // before the next begins. The returned text sums up the end state: a difference in frames,
    // place or hit points makes two texts unequal.
    const auto fight = [](uint64_t seed) {
        Journey game = Journey::InBattle(Journey::Stage{0}, seed);
        CHECK(Pilot(game).FlyUntil([] { return Manager<CurrentBattle>().GetCurrentWaveIndex() == 4; }, 150));
        const Vec3 at = Player::Current()->GetNode().Position();
        return Format("frame {0}, at {1} {2}, {3} HP", Time::FrameCount(), at.x, at.y, Player::Current()->GetHp());
    };
    const std::string first = fight(5);
    CHECK(first == fight(5));
    // Another seed must end differently, or the equality above could come from a battle that
    // ignores its seed.
    CHECK(first != fight(6));
}

TEST_CASE("a frame timer hears every frame, those that the pilot's touches run among them") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    Pilot pilot(game);
    std::vector<double> heard;
    game.TimeFrames([&](double seconds) { heard.push_back(seconds); });
    const int64_t first = Time::FrameCount();
    for (int i = 0; i < 120; ++i) pilot.Fly();
    // An empty callback ends the timing, and the step after it must go unheard. With a first count
    // of 100 and 120 frames heard, the count now stands at 221, and 221 - 1 - 100 = 120; a
    // callback still in place would make it 121.
    game.TimeFrames({});
    game.Step();
    CHECK(std::ssize(heard) == Time::FrameCount() - 1 - first);
    // A lower bound, since one call of Fly may run more than one frame for its touches.
    CHECK(heard.size() >= 120);
    CHECK(std::ranges::all_of(heard, [](double seconds) { return seconds > 0.; }));
}

TEST_CASE("the pilot shoots its way through the first waves of each mode, or through a short battle") {
    namespace activity = tables::Activity::row;
    // One mode to play: a name for a failure's output, and the choice that InBattle makes before
    // the battle starts.
    struct Battle {
        const char* name;
        std::function<void()> choose;
        /// The wave that it reaches by shooting; a boss takes longer to shoot down than a wave.
        int wave = 2;
    };
    const Battle battles[] = {
        {"Defend",
         [] {
             Running<PlayerProgress>().mAchieveStage_ = 4;
             Manager<CurrentBattle>().SetCurrentStageIndex(4);
         }},
        {"Endless", [] { Manager<EndlessBattle>().SetCurrentStageEndless(); }},
        {"Duel",
         [] {
             Manager<CurrentBattle>().SetCurrentActivityModeType(activity::Duel, true);
             Running<StageCatalogue>().SetCurrentPvpData(PvpLevelDataType::eCoinLevel);
         }},
        {"BossRush", [] { Manager<CurrentBattle>().SetCurrentActivityModeType(activity::BossRush, true); }, 1},
        {"HonorRoad", [] { Manager<HonorRoad>().SetCurrentHonorRoadModeIndex(1); }, 1},
        {"Trial", [] { Manager<TrialField>().SetCurrentTrialFieldModeIndex(1); }},
        {"Zone", [] { Manager<CurrentBattle>().SetCurrentActivityModeType(activity::Zone1, true); }},
    };
    for (const Battle& chosen : battles) {
        CAPTURE(std::string(chosen.name));
        Journey game = Journey::InBattle(chosen.choose);
        const CurrentBattle& battle = Manager<CurrentBattle>();
        // What is tested is that shots win waves, not the balance.
        const auto isFarEnough = [&] {
            // The condition renews this each time it is asked, before it looks at the wave, so
            // that the result hangs on the shots and not on the plane's survival.
            plane::SetInvincible(true);
            // A short battle can be complete before its wave index gets as far as the goal, so
            // completion counts as well.
            return battle.GetCurrentWaveIndex() >= chosen.wave || Manager<BattleScore>().IsLevelComplete();
        };
        CHECK(Pilot(game).FlyUntil(isFarEnough, 300));
        CHECK(Manager<BattleScore>().GetLevelScore() > 0);
    }
}

namespace {

/// Whoever fires the test's beams.
struct Gunner final : AttackerAndAttackable {};

}  // namespace

TEST_CASE("the pilot keeps out of an enemy's beams, one that burns at once and one that grows down the screen") {
    // A beam that burns at once catches a plane that stands in its way for the frames that it takes to leave.
    constexpr int kReactionFrames = 10;
    constexpr int kShots = 4;
    for (const char* emitter : {"Emitters/Lasers/Cannon", "Emitters/Lasers/Drill"}) {
        CAPTURE(std::string(emitter));
        Journey game = Journey::InBattle(Journey::Stage{0});
        const CurrentBattle& battle = Manager<CurrentBattle>();
        Pilot pilot(game);
        // The case stops here if the fighting has not begun by the limit: beams that were fired
        // earlier would prove nothing about the pilot.
        REQUIRE(pilot.FlyUntil([&] { return battle.FightStatus == PlayerFightStatus::eFighting; }, 60));
        // One gunner serves all the shots of an emitter. Only the gun's node is destroyed after a
        // shot, so the next gun can name the same gunner.
        const Handle<Gunner> gunner = Node::Create("Gunner")->AddComponent<Gunner>();
        int framesInBeam = 0;
        for (int shot = 0; shot < kShots; ++shot) {
            // Each beam is fired straight down at where the plane is.
            const Handle<Node> plane = Player::Current()->GetNode();
            // The collider beside the trigger that takes hits is what gets measured, since the
            // node's position alone would ignore how wide the body is.
            const Handle<Collider2D> body =
                plane->GetComponentInChildren<BeAttackTrigger>()->GetComponent<Collider2D>();
            // Fixed when the gun is made: the plane flies on, while the beam's line stays at this
            // x.
            const Vec2 muzzle(plane->Position().x, battle.mMaxScreenY_ - 0.5f);
            const Handle<BulletEmitter> gun = Node::Create("Gun")->AddComponent<BulletEmitter>();
            gun->GetNode().SetPosition(Vec3(muzzle, 0.f));
            gun->SetBulletEmitterAsset(Assets::Load<BulletEmitterAsset>(emitter));
            gun->mAttackFamily = gunner;
            // Each pass is one call of Fly, so a shot is watched for at least two seconds' worth
            // of frames.
            for (int frame = 0; frame < 2 * Time::kFramesPerSecond; ++frame) {
                pilot.Fly();
                const Handle<Laser> beam = gun->GetNode().GetComponentInChildren<Laser>();
                // The body's point nearest to the beam's line, at the plane's height. With the
                // muzzle at x = 1, a beam radius of 0.2 and a nearest x of 1.3, the gap of 0.3 is
                // no hit; a nearest x of 1.1 counts as one.
                const Vec2 nearest = body->ClosestPoint({muzzle.x, plane->Position().y});
                if (beam && frame >= kReactionFrames && std::abs(nearest.x - muzzle.x) < beam->ColRadius())
                    ++framesInBeam;
            }
            // The beam is found among the gun's children and goes with it, so the next shot is
            // measured against its own beam only.
            gun->GetNode().Destroy();
        }
        CHECK(framesInBeam == 0);
    }
}

TEST_CASE("a plane held under the pause button by what it fetches does not make the pilot pause the battle") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    const CurrentBattle& battle = Manager<CurrentBattle>();
    Pilot pilot(game);
    REQUIRE(pilot.FlyUntil([&] { return battle.FightStatus == PlayerFightStatus::eFighting; }, 60));
    plane::SetInvincible(true);
    const std::optional<Vec2> button = Pointers::FindReachablePoint(*Journey::FindAll("UI_InGame/BtnPause").front());
    REQUIRE(button);
    const Handle<Node> plane = Player::Current()->GetNode();
    // The pilot reads the field as the plane z = 0, which the camera sees at a slant.
    const Ray ray = Camera::Main()->ScreenToRay(*button);
    // The ray meets z = 0 where origin.z + t * direction.z = 0, so t = -origin.z / direction.z.
    // From z = -5 with a direction of 0.5 in z, t is 10.
    const Vec3 onField = ray.PointAt(-ray.origin.z / ray.direction.z);
    // Only x and y come from the button; the plane keeps its own depth.
    const Vec3 underButton(Vec2(onField), plane->Position().z);
    // As in a corner that the plane cannot leave: with no enemy to fear and a gem that waits there, the pilot's goal,
    // and so its finger, stay still.
    Running<PlayerSettings>().mIsAutoPickupTag_ = false;
    Node::Create("Gem")->AddComponent<DropExp>()->GetNode().SetPosition(onField);
    for (int frame = 0; frame < 6 * Time::kFramesPerSecond; ++frame) {
        // Enemies are cleared and the plane is put back before each Fly, because the call before
        // it may have moved the plane and let new enemies in.
        for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) enemy->GetNode().Destroy();
        plane->SetPosition(underButton);
        pilot.Fly();
    }
    CHECK_FALSE(game.IsOpen("UI_Pause"));
}
