/*
 * Shows effects on and around the plane, and carries a chosen skill to it. The larger part is the
 * skill's flight: an icon hovers, flies to the plane and, on landing, the skill is really added.
 * Costly preparations are spread over that time, so that the landing itself has less to do. The
 * types of skills in flight are listed from launch to landing, and the whole sequence runs in real
 * time.
 */
#include "game/flow/effects/PlaneEffects.h"

#include "battle/field/PickupIcon.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/strikes/BulletClearObject.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tween.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/battle/HeldSkills.h"

namespace {

constexpr float kLevelUpParticleScale = 2.f;
constexpr float kSkillIconScale = 0.05f;
constexpr float kSkillHoverSeconds = 0.4f;
constexpr float kSkillFlightSeconds = 0.5f;
constexpr float kClearAfterSkillSeconds = 2.f;
// In the hover, after the frames that close the window that chose the skill: each step has a quiet frame of its own.
constexpr float kReadyWeaponSeconds = 0.2f;
constexpr float kReadyNameSeconds = 0.3f;
constexpr float kReadyDescriptionSeconds = 0.4f;
constexpr float kReadyCopySeconds = 0.5f;

void ShowOnPlane(std::string_view prototype, float scale) {
    const Handle<Node> plane = plane::GetNode();
    if (plane) PooledEffect::Attach(PooledEffect::Prototype(prototype), *plane, PooledEffect::kInFront, Vec3(scale));
}

void ShowLevelUpWords(Vec3 position) {
    const Handle<Node> node = PooledEffect::Place(PooledEffect::Prototype("LvUpImage"), position);
    if (!node) return;
    const Handle<SpriteRenderer> words = node->GetComponent<SpriteRenderer>();
    node->SetLocalScale(Vec3(0.05f));
    // Reused words keep the state of their last run, so alpha and scale are set before the tween
    // starts.
    words->color.a = 0.f;
    Tween(node)
        .Append(Tween(node).Move(node, Axis::eY, 0.42f, 0.6f).Relative().SetEase(Ease::eOutSine))
        .Insert(0.f, Tween(node).Fade(words, 1.f, 0.3f))
        .Insert(0.f, Tween(node).Scale(node, 0.3f, 0.3f).SetEase(Ease::eOutSine))
        .Insert(0.4f, Tween(node).Fade(words, 0.f, 0.3f))
        .OnComplete([node] { PooledEffect::Store(node); });
}

/// What taking the skill will build, made now while the plane and the screen have little to do.
void ReadyWeaponOf(const StageSkill& skill) {
    if (const Handle<Player> plane = Player::Current()) {
        plane->ReadyEmitterGroupOf(skill.mSkillType_, skill.GetImprovedValue());
    }
}

void ReadyCaptionOf(const StageSkill& skill, int line) {
    const auto caption = HeldSkills::BattleScreenCaption(skill);
    // A skill without a caption for the battle screen needs nothing readied.
    if (!caption) return;
    BattleScreen().ReadySkillCaption(*caption, line);
}

}  // namespace

void PlaneEffects::ShowGetExpEffect() {
    ShowOnPlane("GetExpParticle", 1.f);
}

void PlaneEffects::ShowGetGoldEffect(float scale) {
    ShowOnPlane("GetGoldParticle", scale);
}

void PlaneEffects::ShowLevelUpParticle() {
    ShowOnPlane("LvUpParticle", kLevelUpParticleScale);
}

void PlaneEffects::ShowLevelUpPlayerEffect() {
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_LevelUp_String);
    ShowLevelUpParticle();
    if (const Handle<Node> plane = plane::GetNode()) ShowLevelUpWords(plane->Position());
}

void PlaneEffects::SkillFlyToPlayer(Vec3 position, Quat rotation, Vec3 scale, std::shared_ptr<StageSkill> skill,
                                    bool isDevilRefresh, std::function<void()> onEnd, bool pause,
                                    bool showLevelParticle) {
    const Handle<Node> plane = plane::GetNode();
    // Giving up here comes before the type is listed, so no entry stays behind for a flight that
    // did not start. `onEnd` is not called in that case.
    if (!plane || !skill) return;
    mFlyingStageSkillIndexList_.push_back(skill->mSkillType_);

    const Handle<Node> icon = PooledEffect::Place(PooledEffect::Prototype("SkillFly"), position);
    icon->SetRotation(rotation);
    icon->SetLocalScale(scale * kSkillIconScale);
    // As a child of the plane, the icon has its goal at local zero, so it lands on the plane even
    // if that moves during the flight.
    icon->SetParent(plane);
    skill->GetIcon(ShowOn(icon->GetComponent<SpriteRenderer>()));

    // Hover and flight take 0.4 + 0.5 = 0.9 seconds. The inserted callbacks count from the start
    // of the sequence and take no time from it: those at 0.2, 0.3 and 0.4 fall in the hover, and
    // the one at 0.5 comes 0.1 seconds into the flight.
    Tween(plane)
        .AppendInterval(kSkillHoverSeconds)
        .Append(Tween(plane).MoveLocal(icon, Vec3(0.f), kSkillFlightSeconds).SetEase(Ease::eInOutSine))
        .InsertCallback(kReadyWeaponSeconds, [skill] { ReadyWeaponOf(*skill); })
        .InsertCallback(kReadyNameSeconds, [skill] { ReadyCaptionOf(*skill, 0); })
        .InsertCallback(kReadyDescriptionSeconds, [skill] { ReadyCaptionOf(*skill, 1); })
        .InsertCallback(kReadyCopySeconds, [skill] { Running<HeldSkills>().ReadyCopyOf(skill); })
        .AppendCallback([=, this] {
            // The skill is added first, so that it is already held when RefreshMaxHp runs. `onEnd`
            // comes last and finds the skill taken, the icon stored and, if `pause` is set, the
            // guns stopped.
            TakeFlownSkill(skill);
            PooledEffect::Store(icon);
            if (showLevelParticle) ShowLevelUpParticle();
            Manager<CurrentBattle>().mPlayer_->RefreshMaxHp(false);
            if (pause) plane::SetFiring(false);
            const std::string& sound = skill->mSkillSoundPath_;
            if (!sound.empty()) Manager<GameSounds>().PlaySoundsFramePath(sound, false);
            if (onEnd) onEnd();
        })
        .RealTime()
        .SetId(plane);
}

// Clears the space around the plane for 2 seconds, then hands over the skill and ends its time in
// the flying list.
void PlaneEffects::TakeFlownSkill(const std::shared_ptr<StageSkill>& skill) {
    ClearScreenAroundPlayer(kClearAfterSkillSeconds);
    Running<HeldSkills>().AddStageSkillToPlayer(skill, false, false);
    // Removes a single entry, as two skills of the same type may be in flight and the other must
    // stay listed. The test is needed because erasing the end iterator is undefined.
    const auto flying = std::ranges::find(mFlyingStageSkillIndexList_, skill->mSkillType_);
    if (flying != mFlyingStageSkillIndexList_.end()) mFlyingStageSkillIndexList_.erase(flying);
}

void PlaneEffects::ClearScreenAroundPlayer(float seconds) {
    const Handle<Node> plane = plane::GetNode();
    if (!plane) return;
    // The ring is placed where the plane is now; if none can be had, nothing is cleared.
    if (const auto ring = BulletClearObject::PlaceAt(plane->Position())) ring->Execute(seconds);
}
