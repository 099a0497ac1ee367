/*
 * Flies through the stage skills of the table and a list of pilot skills, and checks for each that
 * its effect can be seen in battle. A map ties a stage skill to a condition, and a run has a fixed
 * order: Prepare sets the scene, Remember stores the plane's values, the skill is taken, FollowUp
 * adds what must come later, and the condition is then polled until it holds. Each skill gets a
 * Tour of its own, so nothing carries over from one to the next. A stage skill without a condition
 * fails unless it is listed as having no effect.
 */
#include <map>
#include "SkillRange.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/Enemy.h"
#include "battle/player/pilot/PilotSkillHpBar.h"
#include "battle/player/stats/FireNumbers.h"
#include "battle/waves/WaveController.h"
#include "data/Tables.h"
#include "data/skills/PilotSkill.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/show/GamePause.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/stats/PlayerStats.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/StageSkill.h"
#include "tables/Wingman.h"

using enum StageSkillType;

namespace {

/// Marks ahead, to the sides and close by.
void SetUpMarks(SkillRange& range) {
    // The marks at x = -1 and x = 1 are the ones HitsAside counts. The last one is only 0.75 from
    // the plane, for effects with a short reach.
    for (const Vec2 place : {Vec2(0.f, 3.f), Vec2(0.3f, 2.2f), Vec2(-1.f, 2.6f), Vec2(1.f, 3.4f), Vec2(-0.75f, 0.6f)}) {
        range.AddMark(place);
    }
}

/// The range, with what the plane came to before it took the skill, and an enemy for the skills that act on them.
struct Tour : SkillRange {
    /// After the set-up, just before the skill is taken.
    void Remember() {
        // Built here and not in the constructor, as the numbers must include whatever Prepare has
        // changed on the plane.
        fire.emplace(plane);
        mainGun = plane.mMainEmitterGroup_->mBulletEmitterGroupAsset_;
        attack = plane.GetAttackValue();
        wingmen = std::ssize(plane.WingmanNodes());
        recovery = Running<PlayerStats>().GetPlayerHpRecoverRisePercentInBattleScene();
        reborn = Manager<CurrentBattle>().mPlayerRemainingRebornTime_;
        // Without a wingman the two values stay 0. The emitter count is tested first because
        // front() on an empty list is undefined.
        if (const auto wing = plane.mLeftWingmanEmitterGroup_; wing && wing->GetEmitterCount() > 0) {
            wingAttack = wing->GetAttackValue();
            wingInterval = wing->mBulletEmitterObjects_.front()->EmitIntervalTimePercentValue();
        }
    }

    /// A turret among the marks, that the main gun can finish off, as the one enemy of the running wave.
    Handle<Enemy> AddFoe(Vec2 at, int hp) {
        foe = Spawn(fmt::format(R"(<Include path="Enemies/Turret" position="{} {}"/>)", at.x, at.y))
                  ->GetComponent<Enemy>();
        const auto wave = Node::Create("Wave")->AddComponent<WaveController>();
        // Switched off, so the wave does not run by itself and merely holds the list of enemies.
        wave->SetEnabled(false);
        wave->mQuickSerchEnemyObjectSaver_ = {foe->GetNode()};
        Manager<CurrentBattle>().mCurrentWaveController_ = wave;
        // The turret gets 0.6 seconds in the scene before its HP is set. A caller that asks for 1
        // HP can therefore take its skill before any shot has had the chance to kill.
        RunSeconds(0.6);
        foe->SetHp(hp);
        // Read back and not copied from the argument, so that later comparisons start from what
        // the enemy really holds.
        foeHp = foe->GetHp();
        return foe;
    }
    /// HP that one hit costs the plane now; it then waits out the plane's short protection.
    int HurtBy(float attack) {
        // The result is a plain difference, so healing during the wait would make the hit look
        // smaller.
        const int before = plane.mHp_;
        Hit(plane, attack);
        RunSeconds(1.2);
        return before - plane.mHp_;
    }
    /// Hits on the marks that stand off the main gun's line.
    int HitsAside() const {
        int hits = 0;
        for (const auto& mark : marks) {
            // Leaves out what the main gun may have hit on its way up the middle; of the marks in
            // SetUpMarks, those at -1 and 1 remain.
            if (std::abs(mark->GetNode().Position().x) >= 0.9f) hits += mark->hits;
        }
        return hits;
    }
    Handle<BulletEmitter> LeftWingGun() const {
        const auto wing = plane.mLeftWingmanEmitterGroup_;
        // An empty handle stands for no wingman or one without guns, so callers test it before
        // use.
        return wing && wing->GetEmitterCount() > 0 ? wing->mBulletEmitterObjects_.front() : nullptr;
    }

    std::optional<FireNumbers> fire;
    std::shared_ptr<BulletEmitterGroupAsset> mainGun;
    float attack = 0.f;
    std::ptrdiff_t wingmen = 0;
    int recovery = 0;
    int reborn = 0;
    float wingAttack = 0.f;
    float wingInterval = 0.f;
    int hurt = 0;
    float holdTime = 0.f;
    float ballReach = 0.f;
    Handle<Enemy> foe;
    int foeHp = 0;
    std::vector<Handle<AttackerAndAttackable>> foeShots;

    /// Shot down, and perhaps taken away already.
    bool FoeIsDown() const { return !foe || foe->IsDead(); }

    /// A wingman on the left, who joins in flight.
    void AddWingman() {
        // The order matters: the wingman is put on, the base data is read again with it, the
        // routine then builds its model and guns over several frames, and the refresh comes once
        // that is done.
        Wear(EquipGoodPos::eLeftWingman, tables::Wingman::kTable, tables::Wingman::kNumber, "DartWhite");
        plane.InitPlayerBaseData();
        const RoutineHandle joining = plane.StartRoutine(plane.InitPlayerWingmanEmitterAndModel());
        REQUIRE(RunUntil([&] { return !joining.IsRunning(); }));
        plane.RefreshPlayerData(true, true);
    }

    /// How far the first circling ball is from the plane.
    float BallReach() const {
        // No ball, or one whose node is gone, counts as distance 0, which can never pass the check
        // for a wider orbit.
        if (plane.mRotateAttackerSaver_.empty()) return 0.f;
        const auto& ball = plane.mRotateAttackerSaver_.begin()->second.first;
        return ball.mCurTrans_ ? glm::length(Vec2(ball.mCurTrans_->Position() - plane.GetNode().Position())) : 0.f;
    }
};

using Check = std::function<bool(Tour&)>;

Check Deals(int element) {
    // The element is captured by value, because the check lives on after this function has
    // returned.
    return [=](Tour& range) { return range.Dealt(element); };
}

FireNumbers Now(Tour& range) {
    // A fresh reading at each call, to be held against the one in range.fire.
    return FireNumbers(range.plane);
}

/// What shows, within a few seconds, that a skill works. The main gun is silent unless it is the skill's subject.
std::map<StageSkillType, Check> VisibleEffects() {
    // A check may be asked again and again until it is true, so it compares the present state with
    // what Tour remembered. Those that need no memory take a plain SkillRange, which a Tour also
    // is.
    const Check hits = [](Tour& range) { return range.Hits() > 0; };
    std::map<StageSkillType, Check> effects{
        {eAddEmitterGroupMissileExplode, Deals(BufType::eZoneDamage)},
        {ePlayerForceShield, hits},
        {eFinalLaser, hits},
        {eMagneticStorm, hits},
        {ePlayerWipeBullet, hits},
        {eVariedArms,
         [](SkillRange& range) {
             // The varied arms count as working when their group has at least one emitter,
             // whatever it has hit.
             return range.plane.mAttachedBulletEmitterGroupSaver_[eVariedArms]->GetEmitterCount() > 0;
         }},
        {ePlayerReboundBullet, hits},
        {eReflectBullet, [](SkillRange& range) { return range.plane.mReflectBulletObject_->IsActive(); }},
        {ePlayerRotateSheild, [](SkillRange& range) { return range.plane.mRotateSheildRootTransform_->IsActive(); }},
        {eInvincible, [](SkillRange& range) { return range.plane.IsInBeAttackProtectState(); }},
        {eStrengthenZone_Atk,
         [](SkillRange& range) { return range.plane.GetAttackValue() > range.plane.mPlayerBaseAttackValue_; }},
        {eStrengthenZone_Def, [](SkillRange& range) { return range.plane.GetReduceHurtPercentValue() < 0.f; }},
        {eStrengthenZone_Asp, [](SkillRange& range) { return range.plane.zoneAspRatio > 0.f; }},
        {eStrengthenZone_Hpr, [](SkillRange& range) { return range.plane.HpPercent() > 55.f; }},
        {ePlayerHpChange, [](SkillRange& range) { return range.plane.HpPercent() > 55.f; }},
        {ePlayerMaxHpChange, [](SkillRange& range) { return range.plane.mMaxHp_ > range.plane.mBaseMaxHp_; }},
        {ePlayerDodgeBullet, [](SkillRange& range) { return range.plane.GetDodgeChanceValue() > 0.f; }},
        {ePlayerSideWeaponUpgrand, [](SkillRange& range) { return range.plane.mSideEmitterGroup_ != nullptr; }},
        {eScaleSmall, [](SkillRange& range) { return range.plane.GetNode().LocalScale().x < 1.f; }},
        {eFireFocus, [](SkillRange& range) { return range.plane.mCrosshairTransform_ != nullptr; }},

        // The guns and the wingmen.
        {ePlayerWeaponUpgrand,
         [](Tour& range) { return range.plane.mMainEmitterGroup_->mBulletEmitterGroupAsset_ != range.mainGun; }},
        {ePlayerQuickShot, [](Tour& range) { return Now(range).extraVolleys > range.fire->extraVolleys; }},
        {ePlayerAtkSpeedUpNormal, [](Tour& range) { return Now(range).mainInterval < range.fire->mainInterval; }},
        {ePlayerCriNormal, [](Tour& range) { return Now(range).mainCritChance > range.fire->mainCritChance; }},
        {ePlayerOneHitKill,
         [](Tour& range) {
             // Two things must hold: the chance has risen, and exactly one certain kill has been
             // noted for the battle.
             return Now(range).oneKillChance > range.fire->oneKillChance &&
                    Manager<CurrentBattle>().mMustBeOneKillTime_ == 1;
         }},
        {ePlayerBulletBounceEdge,
         [](Tour&) {
             // Looks at the bullets in flight, so the main gun has to fire here; GunFires sees to
             // that.
             return std::ranges::any_of(Scenes::FindAll<NormalBullet>(),
                                        [](const auto& bullet) { return bullet->mUseScreenReboundMode_; });
         }},
        {eWingmanUpgrand, [](Tour& range) { return std::ssize(range.plane.WingmanNodes()) > range.wingmen; }},
        // Longer bursts need longer pauses.
        {eWingmanQuickShot,
         [](Tour& range) {
             // The gun is fetched anew each time, since the skill may have replaced the emitters
             // it was remembered from.
             return range.LeftWingGun() && range.LeftWingGun()->EmitIntervalTimePercentValue() > range.wingInterval;
         }},
        {eWingmanAtkUp,
         [](Tour& range) {
             return range.plane.mLeftWingmanEmitterGroup_ &&
                    range.plane.mLeftWingmanEmitterGroup_->GetAttackValue() > range.wingAttack;
         }},
        {eWingmanAtkSpeedUp,
         [](Tour& range) {
             return range.LeftWingGun() && range.LeftWingGun()->EmitIntervalTimePercentValue() < range.wingInterval;
         }},
        {eAttackedDropCoin,
         [](Tour& range) { return range.plane.mMainEmitterGroup_->GetAttackedDropCoinChangeValue() > 0.f; }},
        {ePlane_MissileAttackAdd,
         [](Tour& range) {
             // The missiles are taken after this skill, in FollowUp, so the bonus must also reach
             // a group that is attached later. Until there is one the check is simply false.
             const auto missiles = range.plane.mAttachedBulletEmitterGroupSaver_.TryGet(eAddEmitterGroupMissileFire);
             // The skill's value is a percentage: 20 would ask for a change of at least 0.2.
             return missiles &&
                    (*missiles)->GetMissileAttackChangeValue() >= perks::Value(ePlane_MissileAttackAdd) * 0.01f;
         }},
        {ePlane_DebufTimeRise,
         [](Tour& range) {
             // Here the missiles were there first: Prepare took them and noted how long their fire
             // lasts without the skill.
             const auto missiles = range.plane.mAttachedBulletEmitterGroupSaver_.TryGet(eAddEmitterGroupMissileFire);
             return missiles && (*missiles)->GetBufCreatorByType(BufType::eFire).mEffectHoldTime_ > range.holdTime;
         }},

        // The hull.
        {ePlayerHpChangeEffectAtkSpeed, [](Tour& range) { return Now(range).mainInterval < range.fire->mainInterval; }},
        {ePlayerHpChangeEffectDodge, [](Tour& range) { return Now(range).woundDodge > 0.f; }},
        {ePlayerHpRecoverRise,
         [](Tour& range) {
             return Running<PlayerStats>().GetPlayerHpRecoverRisePercentInBattleScene() > range.recovery;
         }},
        {ePlayerReborn,
         [](Tour& range) { return Manager<CurrentBattle>().mPlayerRemainingRebornTime_ == range.reborn + 1; }},
        {ePlayerExpRise, [](Tour&) { return Running<BattleLevel>().GetPlayerExpRisePercentInBattleScene() > 0; }},
        {eDmgReduceByHpPercent, [](Tour& range) { return range.HurtBy(200.f) < range.hurt; }},
        {eAtkUpByHurt, [](Tour& range) { return Now(range).mainAttack > range.fire->mainAttack; }},
        {eCreateGhost, [](Tour& range) { return !range.plane.Plantoms.empty(); }},
        // A second free pick is not held twice.
        {ePlane_SelectSkill,
         [](Tour&) {
             // FollowUp takes the skill a second time, and the list must still hold it once.
             return std::ranges::count(Running<HeldSkills>().GetAllGettedStageSkillTypeList(), ePlane_SelectSkill) == 1;
         }},

        // The enemies and their shots.
        // On an enemy that arrives afterwards.
        {eEnemyBulletSpeedDown, [](Tour& range) { return range.foe && range.foe->GetSpeedFactor() < 1.f; }},
        {eMonsterDeadForce, [](Tour& range) { return range.FoeIsDown() && range.HitsAside() > 0; }},
        {eMonsterDeadFrozen, Deals(BufType::eIce)},
        {eMonsterDeadStorm, Deals(BufType::eElectric)},
        {eEnemyKillRecoverHp, [](Tour& range) { return range.FoeIsDown() && range.plane.HpPercent() > 50.f; }},
        {eFullSceneDamage, [](Tour& range) { return range.foe->GetHp() < range.foeHp; }},
        {eEnemyRecover, [](Tour& range) { return range.foe->GetHp() == range.foe->GetMaxHp(); }},
        {eDmgIncreaseRange, [](Tour& range) { return range.foe->GetBufEffectorCount() > 0; }},
        {eAlchemy,
         [](Tour& range) {
             // The shots were noted before the turret died. A handle may be empty or its object no
             // bullet, and such entries are passed over; one shot ended by the program is enough.
             return range.FoeIsDown() && std::ranges::any_of(range.foeShots, [](const auto& shot) {
                        const auto* bullet = shot ? dynamic_cast<BulletBase*>(&*shot) : nullptr;
                        return bullet && bullet->mDeadTriggerType == BulletDeadTriggerType::eProgram;
                    });
         }},

        // Hit ball.
        {eFixedBall, [](Tour&) { return Manager<HitBall>().mFixedBallTime_ > 0.f; }},
        {ePlanePowerUp,
         [](Tour& range) {
             // The timer alone would not do: the main gun must also have changed to another set of
             // emitters.
             return Manager<HitBall>().mPlanePowerUpTime_ > 0.f &&
                    range.plane.mMainEmitterGroup_->mBulletEmitterGroupAsset_ != range.mainGun;
         }},
        {eDropSpeedUp, [](Tour&) { return Manager<HitBall>().mBallDropSpeedRate_ > 1.f; }},
    };
    // The following lines copy checks that are already in the map, so they have to stay below it.
    // Indexing a missing kind would quietly insert an empty function, which throws when it is
    // called.
    effects[ePlayerAtkSpeedUpLower] = effects[ePlayerAtkSpeedUpNormal];
    effects[ePlayerCriLower] = effects[ePlayerCriNormal];
    effects[ePlane_DodgeBullet] = effects[ePlayerDodgeBullet];
    effects[ePlayerHpChangeEffectHpRecover] = effects[ePlane_MoreRecover] = effects[ePlayerHpRecoverRise];
    effects[eAddRotateAttackerZone] = [](Tour& range) { return range.BallReach() > range.ballReach + 0.01f; };
    for (const StageSkillType skill :
         {ePlayerAtkUpNormal, ePlayerAtkUpLower, ePlayerHpChangeEffectAtk, ePlane_HpChangeEffectAtk}) {
        // For all of these it is enough that the attack stands above the plane's base value.
        effects[skill] = effects[eStrengthenZone_Atk];
    }
    for (const StageSkillType fire : {eAddEmitterGroupMissileFire, eAddFieldFire, eAddRotateAttackerFire,
                                      eShockWaveFire, eRocketFire, eFireChain}) {
        // Relies on the four elements of a skill having consecutive numbers, in the same order as
        // the buff types from eFire on. The skill at fire + 2 is thus expected to deal
        // BufType::eFire + 2. A kind inserted between them would shift the checks.
        for (int i = 0; i < 4; ++i)
            effects[static_cast<StageSkillType>(static_cast<int>(fire) + i)] = Deals(BufType::eFire + i);
    }
    return effects;
}

void Photograph(const std::string& name) {
    // Pictures are taken only when the variable is set, whatever its value; the checks are the
    // same either way.
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(name);
}

/// Kinds with no effect of their own: the plane that brings them has none, or only the settlement reads them.
constexpr StageSkillType kWithoutEffect[] = {ePlane_CollectGold, ePlane_EleWeapon, ePlane_aimingMachineGun,
                                             ePlane_Laser};

/// Kinds whose main gun must fire, to kill the turret or to show its bullets.
bool GunFires(StageSkillType type) {
    // The case range is an extension of GCC and Clang. It covers whatever lies between its two
    // ends in the enum, so new kinds placed there are included.
    switch (type) {
        case eVariedArms:
        case ePlayerBulletBounceEdge:
        case eMonsterDeadForce ... eMonsterDeadStorm:
        case eEnemyKillRecoverHp:
        case eAlchemy:
            return true;
        default:
            return false;
    }
}

/// What must be there before the skill is taken, for it to show.
void Prepare(Tour& range, StageSkillType type) {
    switch (type) {
        case eMonsterDeadForce ... eMonsterDeadStorm:
        case eEnemyKillRecoverHp:
            // One HP, on the middle line of the main gun, so the first bullet that arrives kills
            // it. No time runs between this and taking the skill, so the death comes after it.
            range.AddFoe({0.f, 2.f}, 1);
            return;
        case eAlchemy: {
            // A million HP keep the turret alive under fire until it has shots in the air. Only
            // then does it drop to 1 HP, so that it dies while they are still flying.
            range.AddFoe({0.f, 2.f}, 1000000);
            REQUIRE(range.RunUntil([&] { return !range.foe->AvailableBullets().empty(); }));
            range.foeShots = range.foe->AvailableBullets();
            range.foe->SetHp(1);
            return;
        }
        case eFullSceneDamage:
        case eDmgIncreaseRange:
            // Near the plane and with the main gun silent, so that a loss of HP comes from the
            // skill.
            range.AddFoe({0.3f, 1.2f}, 1000);
            return;
        case eEnemyRecover:
            range.AddFoe({0.3f, 2.f}, 1000);
            // Half its HP gone, or there would be nothing to recover.
            range.foe->SetHp(range.foe->GetMaxHp() / 2);
            return;
        case eWingmanUpgrand:
        case eWingmanQuickShot:
        case eWingmanAtkUp:
        case eWingmanAtkSpeedUp:
            // These skills change a wingman or are compared with one, so it must have joined
            // before Remember notes its values.
            range.AddWingman();
            return;
        case eDmgReduceByHpPercent:
            // The same hit of 200 is dealt again by the check after the skill. Both find the plane
            // near half its HP, and this one waits until the protection is over.
            range.hurt = range.HurtBy(200.f);
            return;
        case ePlane_DebufTimeRise:
            range.Take(eAddEmitterGroupMissileFire);
            range.holdTime = range.plane.mAttachedBulletEmitterGroupSaver_[eAddEmitterGroupMissileFire]
                                 ->GetBufCreatorByType(BufType::eFire)
                                 .mEffectHoldTime_;
            return;
        case eAddRotateAttackerZone:
            range.Take(eAddRotateAttackerFire);
            // Gives the balls time to reach their orbit; measured earlier, the distance would grow
            // even without the skill.
            range.RunSeconds(1.5);
            range.ballReach = range.BallReach();
            return;
        default:
            return;
    }
}

/// What comes after the skill, for it to show.
void FollowUp(Tour& range, StageSkillType type) {
    if (type == ePlane_MissileAttackAdd) range.Take(eAddEmitterGroupMissileFire);
    // The second of two picks: the test itself has already taken the first.
    if (type == ePlane_SelectSkill) range.Take(ePlane_SelectSkill);
    if (type == eEnemyBulletSpeedDown) range.AddFoe({0.3f, 2.f}, 1000);
    // Alchemy turns a fifth of the deaths to gold; this one always.
    if (type == eAlchemy) perks::Skill(eAlchemy)->mBaseVal_ = 100;
}

}  // namespace

TEST_CASE("every stage skill can be taken in flight, and does what it shows") {
    // Built once for all rows, as the checks keep nothing of a particular range and get theirs as
    // an argument.
    const auto effects = VisibleEffects();
    // The true number of rows is read inside the loop, once a Tour exists; the 1 only lets the
    // first pass begin.
    for (int row = 0, rows = 1; row < rows; ++row) {
        Tour range;
        rows = RowCount(tables::StageSkill::kTable);
        // A row without a name stands for no skill. The row count has been updated by then, so
        // skipping it does not end the loop.
        if (Cell(tables::StageSkill::Name, row).empty()) continue;
        CAPTURE(row);
        // The row number is the value of the enum, so the table must keep the order of the kinds.
        const auto type = static_cast<StageSkillType>(row);
        SetUpMarks(range);
        if (!GunFires(type)) range.SilenceMainGun();
        // At half HP a healing skill has room to show, and the checks for more than 55 percent
        // start out false.
        range.plane.SetPlayerHP(range.plane.mMaxHp_ / 2);
        Prepare(range, type);
        range.Remember();

        range.Take(type);
        FollowUp(range, type);
        // Gives the skills that act on bullets something to work on. Its attack is only 5, so it
        // hardly disturbs the checks on HP.
        range.ShootFrom({0.f, 1.6f}, 5.f);
        const auto effect = effects.find(type);
        if (effect == effects.end()) {
            // A kind that is new in the table lands here and fails until it has a check or is
            // listed as having no effect.
            CHECK(std::ranges::find(kWithoutEffect, type) != std::end(kWithoutEffect));
            // Even a kind with no effect of its own flies on for a second, so that a failure in
            // flight would still show.
            range.RunSeconds(1);
            continue;
        }
        CHECK(range.RunUntil([&] { return effect->second(range); }));
        range.RunSeconds(0.12);
        Photograph(fmt::format("stage_skill_{:02}", row));
    }
}

TEST_CASE("every pilot skill does what it shows") {
    // The hull counts as whole when it is still at the half it was set to, meaning the enemy shot
    // has cost nothing.
    const auto wholeHull = [](SkillRange& range) { return range.plane.mHp_ == range.plane.mMaxHp_ / 2; };
    // The position in the list is the row of the pilot skill, so the order must follow the table.
    // Five hits stand for each of the five marks being struck once, and more than five for at
    // least one struck again.
    const Check effects[] = {
        [](SkillRange& range) { return range.Hits() == 5; },
        [](SkillRange& range) { return range.Hits() > 5; },
        [&](SkillRange& range) {
            // The damage must show on the shield's own bar while the hull keeps its HP.
            return wholeHull(range) && range.plane.mPsHpBar->curHP < range.plane.mPsHpBar->curMaxHP;
        },
        [](SkillRange& range) { return range.plane.HpPercent() > 55.f; },
        [](SkillRange& range) {
            // This check deals a deadly blow itself and expects the plane to be held at 1 HP.
            // Being asked again changes nothing, as the HP is already there.
            range.plane.ChangePlayerHp(-99999);
            return range.plane.mHp_ == 1;
        },
        [&](SkillRange& range) { return wholeHull(range) && Scenes::FindAll<NormalBullet>().empty(); },
        [&](SkillRange& range) { return wholeHull(range) && range.Hits() == 5; },
    };
    for (int row = 0; row < std::ssize(effects); ++row) {
        CAPTURE(row);
        Tour range;
        SetUpMarks(range);
        range.SilenceMainGun();
        range.plane.SetPlayerHP(range.plane.mMaxHp_ / 2);
        // From 1.8 the shot needs about 0.65 seconds to the plane, so the skill is at work before
        // it arrives.
        range.ShootFrom({0.f, 1.8f}, 5.f);

        PilotSkill skill;
        skill.Init(row, 2);
        skill.Execute();
        // A first stretch of the skill for the picture; the polling goes on from there.
        range.RunSeconds(0.4);
        Photograph(fmt::format("pilot_skill_{}", row));
        CHECK(range.RunUntil([&] { return effects[row](range); }));
        range.RunSeconds(0.1);
        Photograph(fmt::format("pilot_skill_{}_later", row));

        // Long enough for the skills to end: slowed time and protection must not outlast them.
        range.RunSeconds(6);
        CHECK(Time::Scale() == 1.f);
        CHECK_FALSE(range.plane.IsInBeAttackProtectState());
    }
}
