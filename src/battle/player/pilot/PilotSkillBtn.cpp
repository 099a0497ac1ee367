/*
 * Shows the pilot skill's charge on a button beside the plane and fires the skill on touch.
 * SetSkill has to come first: it subscribes to the battle's messages, which add energy, switch
 * clicking on or off and pass on the touches. The energy lives in the battle tally and not in the
 * button, and the ring and the fading are derived from it after each change. Update moves the
 * button after the plane and redraws the line between them.
 */
#include "battle/player/pilot/PilotSkillBtn.h"

#include <charconv>
#include "battle/player/Player.h"
#include "data/skills/PilotSkill.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/ArchiveSections.h"

REGISTER_CLASS(PilotSkillBtn, Component, mPlayer, mLine, mSkillIcon, mCircleBg, mCircleFill, mSkillBan);

namespace {

/// The energy is kept in tenths.
constexpr float kEnergyUnit = 10.f;
constexpr float kPressedScale = 0.8f;
constexpr float kPressSeconds = 0.2f;
constexpr float kFadedRing = 0.3f;
constexpr float kFadedIcon = 0.4f;

constexpr Vec2 kBesidePlane{0.25f, 0.2f};
constexpr float kEdgeMargin = 0.1f;
constexpr float kFollowRate = 15.f;
/// The line leaves the button level, for this far.
constexpr float kElbow = 0.1f;

// Returns a reference, so that callers write straight into the tally.
int& Energy() {
    return Running<BattleTally>().mPilotSkillEnergyInBattle_;
}

/// The raided homeland's booster grounds the pilot.
bool IsPilotBanned() {
    return Manager<HomelandBoosters>().hasHomeLandSkill(ItemType::eBooster_NoCopilot);
}

// The height is capped first, because the right edge is interpolated between its values at the
// bottom and the top of the screen and so depends on that height.
Vec3 PlaceBeside(Vec3 plane) {
    const auto& area = Manager<CurrentBattle>();
    const float y = std::min(plane.y + kBesidePlane.y, area.mMaxScreenY_ - kEdgeMargin);
    const float height = InverseLerp(area.mMinScreenY_, area.mMaxScreenY_, y);
    const float right = Lerp(area.mMinRightScreenX_, area.mMaxRightScreenX_, height) - kEdgeMargin;
    return {std::min(plane.x + kBesidePlane.x, right), y, plane.z};
}

}  // namespace

void PilotSkillBtn::OnCreate() {
    mSkillBan->GetNode().SetActive(IsPilotBanned());
}

void PilotSkillBtn::SetSkill(std::shared_ptr<PilotSkill> skill) {
    if (!skill) return;
    // Only the first skill subscribes; a later one replaces it without doubling the listeners,
    // which would count each gain twice.
    if (!std::exchange(mSkill, std::move(skill))) ListenToBattle();
    // The callback holds the icon's handle and tests it, so it does not need the button itself to
    // be there still.
    mSkill->GetBtnIcon([icon = mSkillIcon](std::shared_ptr<Sprite> sprite) {
        if (icon) icon->sprite = std::move(sprite);
    });
    RefreshPilotSkillInfo();
}

void PilotSkillBtn::ListenToBattle() {
    UI_Manager::Listen(this, "PilotSkillBtn_AddPilotSkillEnergy", [this](const std::string& text) {
        // Text that is not a number leaves the gain at 0, and a negative gain is dropped, so this
        // message cannot take energy away.
        int gain = 0;
        std::from_chars(text.data(), text.data() + text.size(), gain);
        Energy() += std::max(gain, 0);
        RefreshPilotSkillInfo();
    });
    UI_Manager::Listen(this, "UI_InGame_Active_SkillBtn",
                       [this](const std::string& text) { mClickEnable = text == "Active"; });
    UI_Manager::Listen(this, "PlayPilotSkill_ModeFollow", [this](const std::string& phase) { OnTouch(phase); });
}

void PilotSkillBtn::OnTouch(const std::string& phase) {
    if (!mClickEnable) return;
    // Handled before the charge is tested, so a pressed button grows back even if the skill is not
    // ready. Below this, any phase but TouchEnter counts as the order to fire.
    if (phase == "MouseUp") return ScaleTo(1.f);
    if (Charge() < 1.f) return;

    if (phase == "TouchEnter") {
        GetNode().SetLocalScale(Vec3(1.f));
        ScaleTo(kPressedScale);
    } else if (!IsPilotBanned()) {
        Fire();
    }
}

void PilotSkillBtn::Fire() {
    ScaleTo(1.f);
    UI_Manager::Refresh("UI_InGame_PlayPilotSkill");
    Energy() = 0;
    SaveSection(ArchiveSection::eBattle);
    RefreshPilotSkillInfo();
}

void PilotSkillBtn::ScaleTo(float scale) {
    // Ends the running scale tween first, so that a quick press and release do not pull the button
    // in two directions.
    Tweens::On(GetNode()).Kill();
    Tween(this).Scale(GetNode(), scale, kPressSeconds);
}

float PilotSkillBtn::Charge() const {
    // With 250 tenths stored and a cost of 50, this is 25 / 50 = 0.5. A skill that costs nothing
    // is always ready.
    return mSkill->mCostEnergy_ > 0 ? Energy() / kEnergyUnit / mSkill->mCostEnergy_ : 1.f;
}

void PilotSkillBtn::RefreshPilotSkillInfo() {
    if (!mSkill) return;
    Transparent(Charge() < 1.f);
    // The angle is the part still missing: 180 degrees at half charge and 0 when full. Energy can
    // exceed the cost, hence the lower bound.
    mCircleFill->Properties().SetFloat("_Angle", std::max(0.f, 1.f - Charge()) * 360.f);
}

void PilotSkillBtn::Transparent(bool faded) {
    if (std::exchange(isTransparent, faded) == faded) return;
    mCircleBg->color.a = faded ? kFadedRing : 1.f;
    mSkillIcon->color.a = faded ? kFadedIcon : 1.f;
}

void PilotSkillBtn::HideLine() {
    // Folds the three points into one, which gives the line no length. Update sets them anew, so
    // the node is switched off first.
    mLine->points.assign(3, Vec3(0.f));
}

void PilotSkillBtn::Update() {
    if (!mPlayer) return;
    const Vec3 plane = mPlayer->GetNode().Position();
    const Vec3 from = GetNode().Position();
    // Covers a share of the remaining way each frame, a quarter at 60 frames a second. From a
    // fifteenth of a second on, the share is capped at 1, so the button cannot overshoot. It uses
    // real time and so keeps up while the game is slowed.
    const Vec3 place = from + (PlaceBeside(plane) - from) * Clamp01(kFollowRate * Time::RealDelta());
    GetNode().SetPosition(place);
    mLine->points = {place, place + kRight * Clamp(plane.x - place.x, -kElbow, kElbow), plane};
}
