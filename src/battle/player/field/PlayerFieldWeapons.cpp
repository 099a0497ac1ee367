/*
 * Runs two weapons around the plane, each keyed by buff type: orbs that fire lasers in volleys,
 * and pairs of balls that hit by touch. The orbs hang on a root that trails the plane;
 * DoFieldLogic turns it, waits out the reload, lets each orb shoot in its turn and closes the
 * volley. The balls hang on a second root that sits exactly on the plane. A new pair needs
 * RefreshRotateAttacker after AddRotateAttacker to get its place and its buff's damage. The order
 * of the map keys decides both the places on the circles and the order of the shots.
 */
#include "battle/player/field/PlayerFieldWeapons.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/field/Element.h"
#include "battle/player/field/FieldLaser.h"
#include "battle/player/field/RotateAttacker.h"
#include "battle/player/stats/FireNumbers.h"
#include "battle/player/stats/Perks.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tweens.h"
#include "game/state/stats/BuffRecords.h"

using enum ExtraSkillType;

namespace {

// World units for each point of a radius in the tables, and of the skill that widens the balls' circle.
constexpr float kOrbReachPerPoint = 0.0036f;
constexpr float kOrbitPerPoint = 0.005f;
constexpr float kRadiusPerPoint = 0.006f;

constexpr float kRearrangeSeconds = 1.f;
constexpr float kFieldScale = 0.9f;
constexpr float kOrbCircle = 0.3f;
constexpr float kFieldFollowRate = 6.f;
// Degrees a second.
constexpr float kFieldSpin = 100.f;
// The orbs turn inside a root that itself turns at 100, so on screen they spin at -100.
constexpr float kOrbSpin = -200.f;
constexpr float kOrbitSpin = -200.f;

/// Seconds from one orb's shot to the next one's, and after a shot that hit.
constexpr float kOrbTurn = 0.6f;
// Both times are divided by the orb's mRate_ in effect: at a rate of 2, a turn of 0.6 passes in
// 0.3 s.
constexpr float kOrbRest = 0.5f;
constexpr int kBaseLinks = 2;

void Spin(Node& node, float degrees) {
    node.SetLocalRotation(node.LocalRotation() * AngleAxis(degrees, kForward));
}

// Angle 0 lies on the x axis and 90 on the y axis. The earlier tween is killed first, or two of
// them would pull the node to different places when the circle is laid out again quickly.
void GlideTo(Handle<Node> node, float radius, float degrees) {
    const Vec3 place = radius * Vec3(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0.f);
    Tweens::On(node).Kill();
    Tween(node).MoveLocal(node, place, kRearrangeSeconds).SetEase(Ease::eOutSine);
}

Handle<Node> CopyInto(Node& root, std::string_view prototype) {
    const Handle<Node> original = PooledEffect::Prototype(prototype);
    return original ? Instantiate(*original, root) : nullptr;
}

// Counts hits, not jumps: 2 with none of the skills, 5 with the shock wave and two others, 7 at
// most.
int LinksOf(const Element& element) {
    const auto isHeld = [](StageSkillType skill) { return perks::Skill(skill) != nullptr; };
    return kBaseLinks + isHeld(element.shockWaveSkill) +
           static_cast<int>(std::ranges::count_if(element.otherSkills, isHeld));
}

}  // namespace

// When the skill is not held the fields keep their defaults, but the orb's entry stays in the map
// and still takes a place and a turn.
void FieldLaserData::Init(int type, Node& root, StageSkillType skillType, int playeratk) {
    if (const auto skill = perks::Skill(skillType)) Init(type, root, *skill, playeratk);
}

void FieldLaserData::Init(int type, Node& root, const StageSkill& skill, int playeratk) {
    const Element* element = Element::Of(type);
    mCurTrans_ = element ? CopyInto(root, element->orb) : nullptr;
    if (!mCurTrans_) return;

    // The linked values are in thousandths: with an attack of 1000, a first value of 250 gives the
    // buff 250 damage, and a second value of 1500 makes a hit worth 1.5 times the attack. A radius
    // of 500 points becomes 1.8 units.
    mAdditiveBufCreator_ = BuffRecords::CreateBufCreatorFrom(type, skill);
    mAdditiveBufCreator_.mAttackValue_ = static_cast<float>(playeratk) * skill.mLinkedValue1_ * 0.001f;
    mAtkRate_ = skill.mLinkedValue2_ * 0.001f;
    mRadius_ = skill.mLinkedEffectRadius_ * kOrbReachPerPoint;
}

void RotateAttackData::Init(int type, Node& root, StageSkill& skill) {
    const Element* element = Element::Of(type);
    mCurTrans_ = element ? CopyInto(root, element->ball) : nullptr;
    mRotateAttacker_ = mCurTrans_ ? mCurTrans_->GetComponent<RotateAttacker>() : nullptr;
    if (!mRotateAttacker_) return;

    mAdditiveBufCreator_ = BuffRecords::CreateBufCreatorFrom(type, skill);
    // The skill's value is a percentage here, so 40 becomes 0.4.
    mRotateAttacker_->SetAttackChangeValue(skill.mValue_() * 0.01f);
    mRotateAttacker_->SetBufCreatorByType(mAdditiveBufCreator_);
}

// The percentages are added before they become a factor: 20 and 10 give 1.3, not 1.32.
float PlayerFieldWeapons::ElementDamageFactor() const {
    return 1.f + (Self().GetBuffPropertyEnhanceValue() + perks::PlaneBonus(PlaneExtraABType::pabElement)) * 0.01f;
}

// The root is not attached to the plane; the two per-frame methods move it, each in its own way.
Handle<Node> PlayerFieldWeapons::CreateRoot(std::string name) {
    const Handle<Node> root = Node::Create(std::move(name));
    root->SetPosition(Self().mCurTransform_->Position());
    return root;
}

void PlayerFieldWeapons::CreateFieldRoot() {
    mFieldLaserRootTransform_ = CreateRoot("FieldLaserRoot");
    const Handle<Node> track = CopyInto(*mFieldLaserRootTransform_, "FieldLaserBG");
    if (!track) return;
    // From turns the tween round, so the track grows from nothing to its own size.
    Tween(track).Scale(track, 0.f, kRearrangeSeconds).From().SetEase(Ease::eOutSine);
    mFieldLaserRootTransform_->SetLocalScale(Vec3(kFieldScale));
}

// The factors are multiplied in once, when the orb is made, so a repeated call for the same type
// does not raise them again; it just lays the circle out anew.
void PlayerFieldWeapons::AddFieldLaserCreator(int bufType, const StageSkill& ss) {
    if (!mFieldLaserRootTransform_) CreateFieldRoot();
    if (!mFieldLaserDatasSaver_.contains(bufType)) {
        FieldLaserData& orb = mFieldLaserDatasSaver_[bufType];
        orb.Init(bufType, *mFieldLaserRootTransform_, ss.mSkillType_, ToInt(Self().GetAttackValue()));
        orb.mAtkRate_ *= perks::BoostFactor(ss.mSkillType_, eExtra_SkillHurt);

        const int longer = perks::Boost(ss.mSkillType_, eExtra_SkillEffectTime) + perks::Extra(eExtraRiseEnemyBufTime);
        // The extra percentages are added to the plane's factor, not multiplied: 1.2 and 30
        // percent make 1.5.
        orb.mAdditiveBufCreator_.mEffectHoldTime_ *= Self().DebuffTimeFactor() + longer * 0.01f;
        orb.mAdditiveBufCreator_.mAttackValue_ *= ElementDamageFactor();
    }
    LayOutOrbs();
}

// Three orbs stand at 0, 120 and 240 degrees and shoot at 0.6, 1.2 and 1.8 s. Resetting the delay
// timers starts a running volley over, so that a new orb joins in its proper turn.
void PlayerFieldWeapons::LayOutOrbs() {
    int place = 0;
    for (auto& [type, orb] : mFieldLaserDatasSaver_) {
        if (orb.mCurTrans_) GlideTo(orb.mCurTrans_, kOrbCircle, place * 360.f / mFieldLaserDatasSaver_.size());
        orb.mDelayTimer_ = 0.f;
        orb.mDelayTime_ = ++place * kOrbTurn;
    }
}

// Works on the stored values: a time factor of 1.2 applied by two calls makes 1.44. The damage is
// raised for fire alone.
void PlayerFieldWeapons::ChangeExistFieldLaserHoldTime() {
    for (auto& [type, orb] : mFieldLaserDatasSaver_) {
        orb.mAdditiveBufCreator_.mEffectHoldTime_ *= Self().DebuffTimeFactor();
        if (type == BufType::eFire) orb.mAdditiveBufCreator_.mAttackValue_ *= ElementDamageFactor();
    }
}

void PlayerFieldWeapons::DoFieldLogic(float dt) {
    if (const Handle<Node> root = mFieldLaserRootTransform_) {
        // Covers a share of the gap per frame, about a tenth at 60 frames a second. The clamp
        // keeps a long frame from carrying the root past the plane.
        root->SetPosition(root->Position() +
                          (Self().mCurTransform_->Position() - root->Position()) * Clamp01(dt * kFieldFollowRate));
        Spin(*root, dt * kFieldSpin);
    }
    for (const auto& [type, orb] : mFieldLaserDatasSaver_) {
        if (orb.mCurTrans_) Spin(*orb.mCurTrans_, dt * kOrbSpin);
    }

    mMainFieldReloadTimer_ += dt;
    if (mMainFieldReloadTimer_ < mMainFieldReloadTime_) return;
    bool done = true;
    // The &= calls AdvanceOrb for each orb even after one has answered false; with && the later
    // orbs would stand still. Without orbs the volley ends at once and the reload timer stays
    // full.
    for (auto& [type, orb] : mFieldLaserDatasSaver_) done &= AdvanceOrb(type, orb, dt);
    if (done) EndVolley();
}

// Two stages: wait for the turn and shoot, then rest. A miss sets the rest timer to its end, so
// the orb is done in the same frame; after a hit it holds the volley open for kOrbRest. A finished
// orb goes on answering true until EndVolley resets it.
bool PlayerFieldWeapons::AdvanceOrb(int bufType, FieldLaserData& orb, float dt) {
    const float elapsed = orb.mRate_ * dt;
    if (orb.mDelayTimer_ < orb.mDelayTime_) {
        orb.mDelayTimer_ += elapsed;
        if (orb.mDelayTimer_ < orb.mDelayTime_) return false;
        orb.mHadTarget_ = ShootFrom(bufType, orb);
        orb.mTimer_ = orb.mHadTarget_ ? 0.f : kOrbRest;
    }
    orb.mTimer_ += elapsed;
    return orb.mTimer_ >= kOrbRest;
}

// The target is sought round the middle of the circle, though the line starts at the orb. The hit
// takes the plane's attack at this moment, while the buff's damage was worked out when the orb was
// added.
bool PlayerFieldWeapons::ShootFrom(int bufType, const FieldLaserData& orb) {
    const Element* element = Element::Of(bufType);
    return AddFieldLaser({.serchTrans = mFieldLaserRootTransform_,
                          .fatherTrans = orb.mCurTrans_,
                          .radius = orb.mRadius_ * kFieldScale,
                          .linkTime = element ? LinksOf(*element) : kBaseLinks,
                          .atkVal = ToInt(Self().GetAttackValue() * orb.mAtkRate_),
                          .color = element ? element->laserColor : kWhite,
                          .buff = orb.mAdditiveBufCreator_});
}

void PlayerFieldWeapons::EndVolley() {
    bool anyHit = false;
    for (auto& [type, orb] : mFieldLaserDatasSaver_) {
        anyHit |= std::exchange(orb.mHadTarget_, false);
        orb.mTimer_ = orb.mDelayTimer_ = 0.f;
    }
    // After a volley without a target the timer is left full, so the next volley starts in the
    // next frame and just the orbs' turns delay it.
    mMainFieldReloadTimer_ = anyHit ? 0.f : mMainFieldReloadTime_;
}

// Overwrites any coin chances already in the shot. Jumps inherit them, since each one copies the
// shot before it.
bool PlayerFieldWeapons::AddFieldLaser(FieldLaserShot shot) {
    std::tie(shot.dropCoinRate, shot.dropCoinRateOfSage) = FireNumbers::CoinChances();
    return FieldLaser::Fire(shot);
}

void PlayerFieldWeapons::AddRotateAttacker(int bt, StageSkill& st) {
    if (!mRotateAttackerRootTransform_) mRotateAttackerRootTransform_ = CreateRoot("RotateAttackerRoot");
    if (!mRotateAttackerSaver_.contains(bt)) {
        auto& [first, second] = mRotateAttackerSaver_[bt];
        first.Init(bt, *mRotateAttackerRootTransform_, st);
        second.Init(bt, *mRotateAttackerRootTransform_, st);
    }
    // Set on each call, even for a known type, but the balls move to the new radius with the next
    // refresh.
    mRotateAttackerZoneRadius_ = st.mLinkedEffectRadius_ * kOrbitPerPoint;
}

void PlayerFieldWeapons::DoRotateAttackerLogic(float dt) {
    if (!mRotateAttackerRootTransform_) return;
    mRotateAttackerRootTransform_->SetPosition(Self().mCurTransform_->Position());
    Spin(*mRotateAttackerRootTransform_, mRotateAttackerRotateSpeed_ * dt * kOrbitSpin);
}

// Two types put their pairs at 0 and 180, and at 90 and 270 degrees. The damage is worked out on
// copies from the stored share of the attack, so the method can be called again after each change
// of attack without piling up.
void PlayerFieldWeapons::RefreshRotateAttacker() {
    float degrees = 0.f;
    for (const auto& [element, pair] : mRotateAttackerSaver_) {
        BufCreator buff = pair.first.mAdditiveBufCreator_;
        buff.mAttackValue_ = Self().GetAttackValue() * buff.mAttackChangeValue_;
        // Only the first ball of a pair burns hotter.
        BufCreator leading = buff;
        if (buff.mType_ == BufType::eFire) leading.mAttackValue_ *= ElementDamageFactor();

        PlaceBall(pair.first, leading, degrees);
        PlaceBall(pair.second, buff, degrees + 180.f);
        degrees += 180.f / mRotateAttackerSaver_.size();
    }
}

void PlayerFieldWeapons::PlaceBall(const RotateAttackData& ball, const BufCreator& buff, float degrees) {
    if (!ball.mRotateAttacker_) return;
    ball.mRotateAttacker_->SetAttackValue(Self().GetAttackValue());
    ball.mRotateAttacker_->SetBufCreatorByType(buff);
    FireNumbers::SetCoinChances(*ball.mRotateAttacker_);

    // Added here and not stored in the radius, so repeated refreshes do not widen the circle
    // further.
    const float widening = perks::Value(StageSkillType::eAddRotateAttackerZone) * kRadiusPerPoint;
    GlideTo(ball.mCurTrans_, mRotateAttackerZoneRadius_ + widening, degrees);
}
