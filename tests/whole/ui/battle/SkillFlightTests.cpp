/*
 * Sends skills flying to the plane and checks what is made ready on the way, and that none of it
 * takes effect before the arrival. A test launches the skill through PlaneEffects, runs part of
 * the flight, requires that HeldSkills does not have the skill yet, and inspects the weapon, the
 * panel or the copy. It then runs until the skill is held and looks again.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "data/skills/StageSkillType.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/state/battle/HeldSkills.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "tables/Weapon.h"

using enum StageSkillType;

namespace {

constexpr StageSkillType kMissiles = eAddEmitterGroupMissileFire;
// The tests stop at fractions of this to look at a flight under way: half is 0.45 s, 0.6 of it
// 0.54 s and 0.7 of it 0.63 s. Should flights become shorter than that, the checks that the skill
// is not held yet would fail.
constexpr double kFlightSeconds = 0.9;

Player& Plane() {
    return *Player::Current();
}

bool Holds(StageSkillType type) {
    return Running<HeldSkills>().IsStageSkillLearned(type);
}

// Starts the flight two units above the plane. This overload keeps the caller's own skill object,
// so that a test can change it in mid-flight.
void FlyToPlane(std::shared_ptr<StageSkill> skill) {
    const Handle<Node> plane = plane::GetNode();
    Manager<PlaneEffects>().SkillFlyToPlayer(plane->Position() + Vec3(0.f, 2.f, 0.f), Quat(), Vec3(1.f),
                                             std::move(skill), false, nullptr, false, false);
}

void FlyToPlane(StageSkillType type) {
    FlyToPlane(StageSkill::Create(type));
}

/// Counts the frames from the one that gave the plane its weapon to the one of its first bullet.
int FramesToFirstShot(Journey& game, const Handle<BulletEmitterGroup>& weapon) {
    // Other weapons fire too, so a bullet counts only if its emitter belongs to the given group.
    // The cast gives null for a bullet without such an emitter.
    const auto fired = [&] {
        return std::ranges::any_of(Scenes::FindAll<NormalBullet>(), [&](const Handle<NormalBullet>& bullet) {
            const auto emitter = bullet->mEmitter_.As<BulletEmitter>();
            return emitter && emitter->mBulletEmitterGroup_ == weapon;
        });
    };
    int frames = 0;
    // Looks before it steps, so a weapon that has already fired gives 0. A result of 600 means
    // that no shot came.
    for (; !fired() && frames < 600; ++frames) game.Step();
    return frames;
}

Handle<Text> HudText(std::string_view name) {
    return UI_Manager::GetInstance()->GetWindow("UI_InGame")->FindDescendant(name)->GetComponent<Text>();
}

}  // namespace

TEST_CASE(
    "a weapon flown to the plane is built on the way, switched off, and fires from its arrival as one made then") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);

    // Made in a tween's callback, as the arrival is.
    Tween(plane::GetNode()).AppendCallback([] {
        Running<HeldSkills>().AddStageSkillToPlayer(StageSkill::Create(kMissiles), false, false);
    });
    game.Step();
    REQUIRE(Holds(kMissiles));
    // The yardstick for the flown weapon. Both counts must start at the same point of a frame, or
    // they could differ by one, hence the tween's callback above.
    const int madeThen = FramesToFirstShot(game, Plane().mAttachedBulletEmitterGroupSaver_[kMissiles]);
    CHECK(madeThen < 60);
    // Taken away again, weapon and all, to be flown in.
    Plane().mAttachedBulletEmitterGroupSaver_[kMissiles]->GetNode().Destroy();
    // The entry has to go along with the node, or the later check that the saver holds no missiles
    // during the flight would fail.
    Plane().mAttachedBulletEmitterGroupSaver_.erase(kMissiles);
    Running<HeldSkills>().RemoveGettedStageSkillByType(kMissiles);
    game.Step();

    FlyToPlane(kMissiles);
    game.RunSeconds(kFlightSeconds / 2);
    REQUIRE_FALSE(Holds(kMissiles));
    const Handle<Node> readied = plane::GetNode()->FindDescendant("eAddEmitterGroupMissileFire EmitterGroup");
    REQUIRE(readied);
    CHECK_FALSE(readied->IsActiveSelf());
    CHECK_FALSE(Plane().mAttachedBulletEmitterGroupSaver_.contains(kMissiles));
    CHECK(readied->GetComponent<BulletEmitterGroup>()->GetEmitterCount() > 0);

    REQUIRE(game.RunUntil([] { return Holds(kMissiles); }, kFlightSeconds));
    const Handle<BulletEmitterGroup> weapon = Plane().mAttachedBulletEmitterGroupSaver_[kMissiles];
    // The very node found during the flight, so the arrival switched the readied weapon on and did
    // not build a second one.
    CHECK(&weapon->GetNode() == readied.Get());
    CHECK(readied->IsActive());
    CHECK(FramesToFirstShot(game, weapon) == madeThen);
}

TEST_CASE("the panel of a skill flown in is written while hidden, and a panel on show keeps its words until then") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    const Handle<Node> panel = UI_Manager::GetInstance()->GetWindow("UI_InGame")->FindDescendant("Bg_GetSkill");
    REQUIRE(panel);
    const auto skill = StageSkill::Create(kMissiles);

    for (const bool onShow : {false, true}) {
        CAPTURE(onShow);
        if (onShow) {
            // The first round left the skill held. It has to go, or Holds would be true from the
            // start and the arrival could not be told.
            Running<HeldSkills>().RemoveGettedStageSkillByType(kMissiles);
            // Name and description travel in one string, parted by the bar: "Firepower" goes to
            // Skill_Name and the rest to Skill_Desc.
            UI_Manager::Refresh("GetSkillShow", "Firepower|Upgrades your main weapon.");
            game.Step();
        }
        REQUIRE(panel->IsActiveSelf() == onShow);
        FlyToPlane(kMissiles);
        game.RunSeconds(kFlightSeconds * 0.6);
        REQUIRE_FALSE(Holds(kMissiles));
        CHECK(panel->IsActiveSelf() == onShow);
        CHECK(HudText("Skill_Name")->GetText() == (onShow ? "Firepower" : skill->mName_()));
        CHECK(HudText("Skill_Desc")->GetText() == (onShow ? "Upgrades your main weapon." : skill->mDescription_()));
        // The hidden panel's text already has its triangles, so the work of laying it out is done
        // before the panel shows.
        if (!onShow) CHECK_FALSE(HudText("Skill_Desc")->BuiltMesh().TriangleStream().empty());

        REQUIRE(game.RunUntil([] { return Holds(kMissiles); }, kFlightSeconds));
        CHECK(panel->IsActive());
        CHECK(HudText("Skill_Name")->GetText() == skill->mName_());
        CHECK(HudText("Skill_Desc")->GetText() == skill->mDescription_());
        game.RunSeconds(1);
        if (!onShow && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SkillFlownPanel");
        // Until it has gone again.
        game.RunSeconds(2);
    }
}

TEST_CASE("a skill flown in is held as a copy of it as it stands at its arrival, though the copy is made on the way") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    HeldSkills& held = Running<HeldSkills>();

    const auto skill = StageSkill::Create(ePlayerCriLower);
    FlyToPlane(skill);
    game.RunSeconds(kFlightSeconds * 0.7);
    REQUIRE_FALSE(Holds(ePlayerCriLower));
    // Changed at about 0.63 s of the flight, when the copy may already exist. The held skill must
    // still show level 3 and the raised base value, so the arrival has to bring the copy up to
    // date.
    skill->mLv_ = 3;
    skill->mBaseVal_ += 5;
    REQUIRE(game.RunUntil([] { return Holds(ePlayerCriLower); }, kFlightSeconds));
    const auto copy = held.GetGettedStageSkillByType(ePlayerCriLower);
    CHECK(copy != skill);
    CHECK(copy->mLv_ == 3);
    CHECK(copy->mBaseVal_ == skill->mBaseVal_);

    // A copy readied for one skill is none of another's.
    const auto readied = StageSkill::Create(ePlayerQuickShot);
    held.ReadyCopyOf(readied);
    // Adds a skill of another type while a copy of the first lies ready. The held skill must come
    // from the one passed in, not from the copy that is waiting.
    held.AddStageSkillToPlayer(StageSkill::Create(ePlayerAtkUpLower), false, false);
    CHECK(held.GetGettedStageSkillByType(ePlayerAtkUpLower)->mSkillType_ == ePlayerAtkUpLower);

    // Readying leaves the card as it is: a weapon card reaches its first level only when a copy is taken of it.
    const auto card = std::make_shared<StageSkill>();
    card->InitWeaponSkill(tables::Weapon::kNumber, 9);
    held.ReadyCopyOf(card);
    CHECK(card->mLv_ == 0);
}
