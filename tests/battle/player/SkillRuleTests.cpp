/*
 * Checks single rules of the plane's skills, shields, auras, pilot skills and battle modes against
 * exact hits, HP and times. A test sets up a SkillRange, starts one effect on the plane, runs the
 * simulated clock and reads the marks, the plane or the texts sent to the HUD. The waits are
 * chosen to fall just before or just after a limit, so a changed duration in the data or the code
 * shows up as a failure here. The activity tests use a Cockpit instead, because their mode must be
 * in place before take-off.
 */
#include "SkillRange.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/health/PlayerHpbar.h"
#include "battle/player/modes/PlayerInWorldBoss.h"
#include "battle/player/pilot/PilotSkillBtn.h"
#include "battle/player/pilot/PilotSkillMissleAutoStore.h"
#include "battle/player/strikes/AbsorbBulletsTrigger.h"
#include "battle/player/strikes/BulletClearObject.h"
#include "battle/player/strikes/ExplosionBuff.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/PilotSkill.h"
#include "data/stages/StageData.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/Effect.h"

using enum StageSkillType;
using Texts = std::vector<std::string>;

namespace {

// With damage every half second, a buff held for 3 seconds strikes 6 times.
BufEffector Buff(int type, float attack, float seconds) {
    return {
        .mType_ = type, .mAttackValue_ = attack, .mEffectHoldTime_ = seconds, .mEffectTriggerDamageInterval_ = 0.5f};
}

void GiveAura(Player& plane, ExtraSkillType type, std::string_view effect) {
    plane.mEquipBufDict_[static_cast<int>(type)].Init(static_cast<int>(type),
                                                      TestGame::Row(tables::Effect::kTable, effect), 100, 500);
}

}  // namespace

TEST_CASE("an orb's laser jumps once more for each other skill of its element") {
    SkillRange range;
    range.SilenceMainGun();
    range.Hold(eFireChain, 1);
    range.Hold(eShockWaveFire, 1);
    // The marks stand in a column 2 units apart, at heights 2.5, 4.5, 6.5, 8.5 and 10.5, so each
    // further jump reaches exactly one more.
    for (int i = 1; i <= 5; ++i) range.AddMark({0.f, 0.5f + 2.f * i});
    range.Take(eAddFieldFire);

    range.RunSeconds(1.9);
    // The two other fire skills held account for two of the four marks reached; the fifth stays
    // untouched, which bounds the count from above.
    for (int i = 0; i < 5; ++i) CHECK(range.marks[i]->hits == (i < 4 ? 1 : 0));
}

TEST_CASE("the rebound shield sends bullets back while it holds, and lets them through while it charges") {
    SkillRange range;
    range.SilenceMainGun();
    StageSkill skill;
    // The waits below match 5 seconds of holding and 3 of charging, with both values in hundredths
    // of a second.
    skill.mLinkedDuration_ = 500;
    skill.mLinkedIntervalTime_ = 300;
    range.plane.InitReboundShield(skill);

    // The shot has 1.5 units to go to the plane at 2 units a second, about 0.75 seconds, so the
    // second that follows covers the meeting.
    const auto shot = range.ShootFrom({0.f, 2.f});
    range.RunSeconds(1);
    // A returned bullet has become the plane's own: it is on the plane's layer, flies upwards and
    // carries the plane's attack value instead of the 50 it was fired with.
    CHECK(shot->GetNode().Layer() == BattleLayer::ePlayerNormalBullet);
    CHECK(shot->mCurrentSpeed_ == 3.f);
    CHECK(shot->GetNormal().y > 0.9f);
    CHECK(shot->GetAttackValue() == range.plane.GetAttackValue());
    CHECK(range.plane.mHp_ == range.plane.mMaxHp_);

    // About 5.6 seconds after the start the shield is down and charging, so the next shot gets
    // through.
    range.RunSeconds(4.6);
    range.ShootFrom({0.f, 2.f});
    range.RunSeconds(1);
    CHECK(range.plane.mHp_ < range.plane.mMaxHp_);
    // Now more than 8 seconds have passed, the 5 of holding and the 3 of charging, and the charge
    // must be over.
    range.RunSeconds(1.5);
    CHECK_FALSE(range.plane.isReboundRecharge_);
}

TEST_CASE("the ice shield takes one hit, and is raised again") {
    SkillRange range;
    range.plane.InitIceShield();
    range.RunSeconds(0.5);
    Screenshot().Keep("ice_shield");
    // Both waves meet a raised shield and cost no HP. The shield is raised again after the first
    // wave only, so the hit after the loop finds the plane bare.
    for (int wave = 0; wave < 2; ++wave) {
        range.Hit(range.plane, 100.f);
        CHECK(range.plane.mHp_ == range.plane.mMaxHp_);
        range.RunSeconds(1.1);
        if (wave == 0) range.plane.ActiveIceSheild();
    }
    range.Hit(range.plane, 100.f);
    CHECK(range.plane.mHp_ < range.plane.mMaxHp_);
}

TEST_CASE("the guard plates stop some of a stream of bullets") {
    SkillRange range;
    range.SilenceMainGun();
    range.Take(ePlayerRotateSheild);
    // The plane must outlast the whole stream, since the count is taken at the end.
    range.plane.SetInvincible(true, false);
    range.RunSeconds(1);
    Screenshot().Keep("guard_plates");

    constexpr size_t kShots = 20;
    for (size_t i = 0; i < kShots; ++i) range.ShootFrom({0.f, 3.5f + 0.15f * i});
    // The shots start between 3.5 and 6.35, and 3.5 seconds carry each of them 7 units down. Even
    // the last one is below the plane at 0.5 by then, so a shot that is still there was missed by
    // the plates.
    range.RunSeconds(3.5);
    CHECK(Scenes::FindAll<NormalBullet>().size() > 0);
    CHECK(Scenes::FindAll<NormalBullet>().size() < kShots);
}

TEST_CASE("a chain's bolt leaps on to other enemies") {
    SkillRange range;
    range.SilenceMainGun();
    for (const Vec2 place : {Vec2(0.f, 2.f), Vec2(1.f, 3.f), Vec2(-1.f, 3.f)}) range.AddMark(place);
    range.Take(eEleChain);
    range.RunSeconds(1.8);
    // With three marks in reach, a bolt that stopped at its first target would leave the count at
    // 1.
    CHECK(std::ranges::count_if(range.marks, [](const auto& mark) { return mark->hits > 0; }) >= 2);
}

TEST_CASE("a repair pick-up flies to the plane, and heals it once") {
    SkillRange range;
    range.plane.SetPlayerHP(100);
    const Handle<Node> pickUp = range.Spawn(R"(<Node position="1 4"><FlyHpRecoveryObject/></Node>)");
    range.RunSeconds(2);
    // The handle turns false once the node is destroyed, which shows that the pick-up was used up.
    CHECK_FALSE(pickUp);
    // From 100 to 300 is one repair of 200; a second one would give 500.
    CHECK(range.plane.mHp_ == 300);
}

TEST_CASE("an explosive enemy's charge hurts its neighbours, but not when it goes with the plane") {
    SkillRange range;
    range.SilenceMainGun();
    // Half a unit from the charge at (0, 3), so well inside the damage radius of 1 set below.
    const auto neighbour = range.AddMark({0.5f, 3.f});
    const auto plant = [&] {
        const Handle<Node> node = range.Spawn(R"(<Node position="0 3"><ExplosionBuff/></Node>)");
        node->GetComponent<ExplosionBuff>()->mDamageRadius_ = 1.f;
        return node;
    };
    // This is the ordinary end of an enemy: the charge goes off while the plane is still there.
    plant()->Destroy();
    range.RunSeconds(0.1);
    CHECK(neighbour->hits == 1);

    // No frame runs between these two calls, so charge and plane vanish together, as when a battle
    // is torn down. The neighbour must keep its single hit. From here on only the mark is read,
    // because range.plane refers to a destroyed object.
    plant()->DestroyNow();
    range.plane.GetNode().DestroyNow();
    range.RunSeconds(0.1);
    CHECK(neighbour->hits == 1);
}

TEST_CASE("three seconds of barrage are 178 missiles, whose launchers go back to their pool") {
    SkillRange range;
    range.SilenceMainGun();
    // With the radius of 20 set below, the lower edge of this mark is at height 2 and it spans the
    // sky, so that missiles flying off the middle line are counted too.
    const auto wall = range.AddMark({0.f, 22.f});
    wall->GetComponent<CircleCollider>()->SetRadius(20.f);
    range.plane.SetPilotSkillMissle(3.f, 100);
    // Three seconds of launching, and two more for the last missiles to arrive and the launchers
    // to be handed back.
    range.RunSeconds(5);
    CHECK(wall->hits == 178);
    CHECK(Scenes::FindAll<PilotSkillMissleAutoStore>().empty());
}

TEST_CASE("bullets to gold lasts its time of steering, and tells the HUD") {
    SkillRange range;
    // The watches must exist before the skill starts, or its first message would go by unseen.
    const RefreshWatch added("InGame_AddBattleState"), removed("InGame_RemoveBattleState");
    range.plane.SetPilotSkillBulletsToGold(3, "");
    // The 2 seconds without control must not use up the skill. After the 2.9 seconds that follow,
    // 4.9 have passed but fewer than 3 with steering, so nothing is removed yet; another 0.2 makes
    // 3.1 and ends it.
    range.plane.SetPlayerCanControl(false);
    range.RunSeconds(2);
    range.plane.SetPlayerCanControl(true);
    range.RunSeconds(2.9);
    CHECK(removed.Texts().empty());
    range.RunSeconds(0.2);
    // The text begins with the 7 that the removal repeats and ends in 300 for 3 seconds. The timed
    // bonus further down has the same form: 1, and 500 for 5 seconds.
    CHECK(added.Texts() == Texts{"700300"});
    CHECK(removed.Texts() == Texts{"7"});
}

TEST_CASE("three seconds of bullets to gold sweep a stream of enemy shots ten times") {
    SkillRange range;
    range.SilenceMainGun();
    // Slow shots, close together, so that there is something in the air for each sweep to take.
    range.AddFile("Test/Stream.xml", R"(<Include path="Emitters/EnemyGun" bullet="Orb" speed="0.3" every="0.05"/>)");
    const auto gun = Node::Create("Stream")->AddComponent<BulletEmitter>();
    gun->GetNode().SetPosition(Vec3(0.f, 4.f, 0.f));
    gun->SetBulletEmitterAsset(Assets::Load<BulletEmitterAsset>("Test/Stream"));
    // Lets some shots get into the air before the skill starts, or the first sweep could find
    // nothing.
    range.RunSeconds(0.5);

    const RefreshWatch added("InGame_AddBattleState");
    range.plane.SetPilotSkillBulletsToGold(3, "");
    // A sweep is a frame in which shots that flew in the frame before have turned to gold.
    int sweeps = 0;
    std::vector<Handle<NormalBullet>> flying = Scenes::FindAll<NormalBullet>();
    // These 240 steps are four seconds at 60 a second, one more than the skill lasts, so a sweep
    // too many would be counted as well.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        range.Step();
        // The result is a bool, so a frame adds 1 however many shots turned in it. A handle may be
        // empty by now and is tested before use.
        sweeps += std::ranges::any_of(flying, [](const Handle<NormalBullet>& shot) {
            return shot && shot->mDeadTriggerType == BulletDeadTriggerType::eProgram;
        });
        // The list is rebuilt after the count and takes living shots of this gun only. A shot that
        // has turned is thereby left out, and cannot be counted again in the next frame.
        flying.clear();
        for (const auto& shot : Scenes::FindAll<NormalBullet>()) {
            if (shot->mEmitter_ == gun && !shot->IsDead()) flying.push_back(shot);
        }
    }
    CHECK(sweeps == 10);
    CHECK(added.Texts() == Texts{"700300"});
    // The stream goes on once the skill is over. An empty list would mean that shots are still
    // being removed.
    CHECK_FALSE(flying.empty());
}

TEST_CASE("the absorbing field counts bullets that are older than itself, and newer") {
    SkillRange range;
    // This shot is in the air before the field exists; the one fired after it is the newer kind.
    range.ShootFrom({0.f, 2.f}, 10.2f);
    range.plane.SetPilotSkillAbsorbDmg(5.f, 100, "Effects/Pilots/BacklashShield", "");
    range.ShootFrom({0.f, 2.f}, 5.f);
    range.RunSeconds(1);
    // The attacks add up to 15.2 and the field reports 16, so fractions are rounded up and not to
    // the nearest, which would give 15.
    CHECK(range.plane.GetComponentInChildren<AbsorbBulletsTrigger>()->GetAbsorbDmg() == 16);
    // Six seconds in all outlast the field's 5, and the game must be back at normal speed.
    range.RunSeconds(5);
    CHECK(Time::Scale() == 1.f);
}

TEST_CASE("the clearing ring takes the enemies' bullets and loose weapons, and leaves the plane's and the rest") {
    SkillRange range;
    for (const float y : {1.f, 3.f, 5.f}) range.ShootFrom({1.f, y});
    const auto weapon = range.Spawn(R"(<Node position="0.5 2.5"><BulletEmitterGroup/></Node>)");
    // It stands exactly where the weapon stands but has no emitter group, so only the kind of node
    // can decide which of the two goes.
    const auto bystander = range.Spawn(R"(<Node position="0.5 2.5"/>)");
    BulletClearObject::PlaceAt({0.f, 0.5f, 0.f})->Execute(BulletClearObject::kOwnDuration);
    range.RunSeconds(1.1);
    const auto bullets = Scenes::FindAll<NormalBullet>();
    // The main gun is left firing in this test. Without this check the loop below would pass on an
    // empty list and prove nothing about the plane's bullets.
    CHECK_FALSE(bullets.empty());
    for (const auto& bullet : bullets) CHECK(bullet->GetNode().Layer() != BattleLayer::eEnemyNormalBullet);
    // The inner brackets are needed because doctest does not accept a bare && in a CHECK.
    CHECK((!weapon && bystander));
}

TEST_CASE("the clearing ring takes a bullet that flies from under the pool") {
    SkillRange range;
    const Handle<NormalBullet> shot = range.ShootFrom({1.f, 3.f});
    // As a copy handed out and left where the pool keeps its idle ones.
    shot->GetNode().SetParent(Handle(&PoolManager::GetInstance()->GetNode()), Keep::eWorld);
    BulletClearObject::PlaceAt({0.f, 0.5f, 0.f})->Execute(BulletClearObject::kOwnDuration);
    range.RunSeconds(1.1);
    // The bullet is switched off and not destroyed, so its handle can still be followed here.
    CHECK_FALSE(shot->GetNode().IsActiveSelf());
}

TEST_CASE("the button on the plane fills with energy, and fires only when it is full") {
    SkillRange range;
    PilotSkillBtn& button = *range.plane.mPilotSkillBtn_;
    const auto skill = std::make_shared<PilotSkill>();
    // At this cost the button is full at 1000 points of energy, as the two refills below show: 950
    // is too little, and another 50 is enough.
    skill->mCostEnergy_ = 100;
    button.GetNode().SetActive(true);
    button.SetSkill(skill);
    const RefreshWatch fired("UI_InGame_PlayPilotSkill");

    UI_Manager::Refresh("PilotSkillBtn_AddPilotSkillEnergy", "950");
    // A press that comes too early: nothing may be fired, and the energy must stay.
    UI_Manager::Refresh("PlayPilotSkill_ModeFollow");
    // The angle is the part of the circle still missing: 950 of 1000 leaves 5 percent, and 5
    // percent of 360 degrees is 18. A property that is not set reads as -1 and fails.
    CHECK(button.mCircleFill->Properties().GetFloat("_Angle").value_or(-1.f) == doctest::Approx(18.f));
    CHECK(fired.Texts().empty());
    range.RunSeconds(0.5);
    Screenshot().Keep("pilot_button");

    UI_Manager::Refresh("PilotSkillBtn_AddPilotSkillEnergy", "50");
    CHECK_FALSE(button.isTransparent);
    UI_Manager::Refresh("PlayPilotSkill_ModeFollow");
    CHECK(fired.Texts().size() == 1);
    // Firing spends the whole store, so the next shot needs a full charge again.
    CHECK(Running<BattleTally>().mPilotSkillEnergyInBattle_ == 0);
}

TEST_CASE("elements on the plane") {
    // doctest runs the case anew for each SUBCASE, so each begins with a fresh plane and no buffs.
    SkillRange range;
    Player& plane = range.plane;
    SUBCASE("fire burns once for each interval") {
        plane.AddBufEffectorByType(BufType::eFire, Buff(BufType::eFire, 40.f, 3.f));
        range.RunSeconds(1);
        CHECK(plane.mBufEffectFire);
        Screenshot().Keep("plane_burning");
        range.RunSeconds(3);
        // Three seconds at one burn each half second make 6 burns of 40, so 240 HP. The clock has
        // run for 4 seconds by then, which would show a burn too many.
        CHECK(plane.mMaxHp_ - plane.mHp_ == 6 * 40);
        CHECK_FALSE(plane.mBufEffectFire);
    }
    SUBCASE("a plane that burns to death and is revived burns no more") {
        // Exactly one revival is granted. If the fire went on after it, the plane would die a
        // second time and stay down.
        Manager<CurrentBattle>().mPlayerRemainingRebornTime_ = 1;
        // One burn is enough to kill, and the 9 seconds of hold are far from over when the checks
        // are made.
        plane.AddBufEffectorByType(BufType::eFire, Buff(BufType::eFire, 99999.f, 9.f));
        range.RunSeconds(1);
        CHECK(plane.mHp_ == plane.mMaxHp_);
        CHECK(plane.GetBufEffectorCount() == 0);
    }
    SUBCASE("ice takes the steering and a shock the guns, for their time") {
        plane.AddBufEffectorByType(BufType::eIce, Buff(BufType::eIce, 0.f, 1.f));
        plane.AddBufEffectorByType(BufType::eElectric, Buff(BufType::eElectric, 0.f, 1.f));
        // Both effects are in force as soon as the buffs are added, before a single frame has run.
        CHECK_FALSE(plane.mIsPlayerCanControl_);
        CHECK(plane.mMainEmitterGroup_->IsPauseEmit());
        range.RunSeconds(1.1);
        CHECK(plane.mIsPlayerCanControl_);
        CHECK_FALSE(plane.mMainEmitterGroup_->IsPauseEmit());
    }
}

TEST_CASE("auras reach the enemies round the plane") {
    SkillRange range;
    range.SilenceMainGun();
    // The marks stand level with the plane, from 0.3 to 0.9 units to its right in steps of 0.1,
    // and so measure how far each aura reaches.
    for (int i = 0; i < 7; ++i) range.AddMark({0.3f + 0.1f * i, 0.5f});
    // At 3.5 units from the plane it is the control: no aura may touch it.
    const auto far = range.AddMark({0.f, 4.f});
    GiveAura(range.plane, ExtraSkillType::eExtraFire, "FireAura");
    GiveAura(range.plane, ExtraSkillType::eExtraSpatter, "ElectricAura");
    GiveAura(range.plane, ExtraSkillType::eExtraIce, "IceAura");

    range.RunSeconds(0.9);
    // The five marks at 0.3 to 0.7 have been hit once, those at 0.8 and 0.9 not at all.
    for (int i = 0; i < 7; ++i) CHECK(range.marks[i]->hits == (i < 5 ? 1 : 0));
    CHECK(range.marks[6]->HasBufEffectorByType(BufType::eFireFromEquip));
    // The outermost mark already burns but is not yet iced; the ice arrives between 0.9 and 1.1
    // seconds. This pins down the timing as well as the reach.
    CHECK_FALSE(range.marks[6]->HasBufEffectorByType(BufType::eIceFromEquip));
    range.RunSeconds(0.2);
    CHECK(range.marks[6]->HasBufEffectorByType(BufType::eIceFromEquip));
    CHECK(far->GetBufEffectorCount() == 0);
}

TEST_CASE("a timed bonus raises the attack until it runs out") {
    SkillRange range;
    const float attack = range.plane.GetAttackValue();
    const RefreshWatch added("InGame_AddBattleState"), removed("InGame_RemoveBattleState");
    // The values are 5 seconds and 20 percent, hence the factor of 1.2.
    range.plane.SetLimitTimeAtkUpAfterDodge({5, 20});
    CHECK(range.plane.GetAttackValue() == doctest::Approx(attack * 1.2f));
    range.RunSeconds(5.1);
    // An exact comparison on purpose: the attack must return to its old value with no rounding
    // left behind.
    CHECK(range.plane.GetAttackValue() == attack);
    CHECK(added.Texts() == Texts{"100500"});
    CHECK(removed.Texts() == Texts{"1"});
}

TEST_CASE("zones open a second apart, and their bonus stays in them") {
    SkillRange range;
    range.Take(eStrengthenZone_Atk);
    range.Take(eStrengthenZone_Def);
    // Half a second in, only the first zone is open. The next check comes at 1.2 seconds, after
    // the second has opened.
    range.RunSeconds(0.5);
    CHECK(range.plane.zoneAtkRatio > 0.f);
    CHECK(range.plane.zoneDefRatio == 0.f);
    range.RunSeconds(0.7);
    CHECK(range.plane.zoneDefRatio > 0.f);
    // Sends the plane off by its steering target, so it flies out of the zone as it would under a
    // finger.
    range.plane.mDestPos_ = {1.f, 2.f, 0.f};
    range.RunSeconds(0.5);
    CHECK(range.plane.zoneAtkRatio == 0.f);
}

TEST_CASE("the varied arms go on after a weapon upgrade") {
    SkillRange range;
    range.Take(eVariedArms);
    range.Take(ePlayerWeaponUpgrand);
    // Fetched after the upgrade, so that the check looks at the group the plane holds now.
    const auto arms = range.plane.mAttachedBulletEmitterGroupSaver_[eVariedArms];
    CHECK(range.RunUntil([&] { return arms->GetEmitterCount() > 0; }));
}

TEST_CASE("the HP bar follows the maximum, within its limits") {
    SkillRange range;
    PlayerHpbar& bar = *range.plane.mHpBar_;
    const float width = bar.mHpBg->size->x;
    // One maximum far too high and one far too low. Both factors apply to the width read above, so
    // the second result is 0.8 of that and not 0.8 of the widened bar.
    for (const auto& [maxHp, factor] : {std::pair(99999, 1.5f), std::pair(10, 0.8f)}) {
        bar.ChangeBarWidth(maxHp, maxHp);
        // The width is not read until the bar has had time to settle.
        range.RunSeconds(0.6);
        CHECK(bar.mHpBg->size->x == doctest::Approx(width * factor));
    }
}

TEST_CASE("the plane of an activity") {
    Cockpit cockpit;
    // Must run before TakeOff, since the plane is built according to the mode and the stage it
    // finds. The stage is taken by reference, so the assignment replaces the running one.
    const auto enter = [](ActivityType kind) {
        Manager<CurrentBattle>().mGameModeType_ = GameModeType::eActivityMode;
        auto& stage = Running<StageCatalogue>().mCurrentStageData_;
        stage = std::make_shared<StageData>();
        stage->mActivityType_ = kind;
    };
    SUBCASE("in the trial field it is the lent one") {
        enter(ActivityType::eTrialField);
        Player& plane = cockpit.TakeOff();
        CHECK(plane.mPlaneModel_);
        CHECK(plane.mHp_ > 0);
        CHECK(plane.GetAttackValue() == plane.mPlayerBaseAttackValue_);
        CHECK(plane.mMainEmitterGroup_->GetEmitterByIndex(0)->EmitIntervalTimePercentValue() == 0.5f);
    }
    SUBCASE("against the world boss it is the whole fleet, whose planes are hit and lost one by one") {
        // Marks all planes as owned, so that the fleet is the full roster; this too must come
        // before take-off.
        for (const auto& [type, data] : Running<Roster>().GetAllPlaneDataDic()) data->mGotTag_ = true;
        enter(ActivityType::eWorldBoss);
        Player& plane = cockpit.TakeOff();
        // By now the whole fleet has to be in place, and even the last group of guns must have
        // stopped pausing.
        cockpit.RunSeconds(8.6);
        Screenshot().Keep("fleet");
        const auto fleet = plane.GetNode().GetComponentsInChildren<PlayerInWorldBoss>();
        REQUIRE(fleet.size() == Running<Roster>().GetAllUnLockPlaneDataDic().size());
        CHECK_FALSE(plane._ExPlaneBulletEmitterGroup.back()->IsPauseEmitters());

        const auto attacker = Node::Create()->AddComponent<AttackerAndAttackable>();
        // The first plane takes a weak hit and is then protected, so the hit of a million right
        // after it does nothing. The second plane had no such hit and is lost, which shows that
        // protection is kept for each plane by itself.
        fleet[0]->DoBeAttackLogic(attacker);
        attacker->SetAttackValue(1e6f);
        fleet[0]->DoBeAttackLogic(attacker);
        fleet[1]->DoBeAttackLogic(attacker);
        cockpit.Step();
        CHECK_FALSE(fleet[0]->IsDead());
        CHECK(fleet[1]->IsDead());
    }
}
