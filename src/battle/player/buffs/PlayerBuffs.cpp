/*
 * Carries out what the elements do to the plane. FollowBuff acts when a buff comes or goes: it
 * switches the guns or the steering and starts or ends the screen effect. AdvanceBuffs moves the
 * buffs' time on, drops those that have run out and deals the burns. Each screen effect is a
 * single node held in a member, and a set member means that it is on the screen. Fire's node
 * outlives its buff while it slides out, which isEffectFireOutAct marks.
 */
#include "battle/player/buffs/PlayerBuffs.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "data/Tables.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "tables/Paths.h"

namespace {

/// Square to the battle's camera.
constexpr Vec3 kScreenEffectPlace{0.01f, 0.7f, 0.f};
constexpr Vec3 kScreenEffectTilt{-20.f, 0.f, 0.f};

// The flames come in from the sides, and leave that way.
constexpr float kFireEntryWidth = 0.1f;
constexpr float kFireExitWidth = 0.2f;
constexpr float kFireSeconds = 0.3f;

std::string ScreenEffectPath(int type) {
    // The type less eFire is the index, so the order here must follow that of BufType. Outside
    // these four at() throws, but AddBufEffectInScene turns other types away before it asks for a
    // path.
    constexpr std::array kColumns{tables::Paths::FireScreen, tables::Paths::IceScreen, tables::Paths::ElectricScreen,
                                  tables::Paths::PoisonScreen};
    return Cell(kColumns.at(type - BufType::eFire), 0);
}

}  // namespace

void PlayerBuffs::FollowBuff(int type, bool present) {
    if (type == BufType::eElectric) mIsFreezeEmitAction(present);
    if (type == BufType::eIce) Self().mIsPlayerCanControl_ = !present;
    if (!present) return RemoveBufEffectInScene(type);
    // On an inactive plane only the screen effect is skipped; the switches above have already been
    // made.
    if (Self().GetNode().IsActive()) Self().StartRoutine(AddBufEffectInScene(type));
}

void PlayerBuffs::mIsFreezeEmitAction(bool freeze) {
    Player& plane = Self();
    mIsFreezeEmitAction_ = freeze;
    // A slot may hold no weapon, hence the test for null.
    const auto silence = [freeze](Handle<BulletEmitterGroup> weapon) {
        if (weapon) weapon->SetPauseEmit(freeze);
    };
    for (const auto weapon : {plane.mMainEmitterGroup_, plane.mSideEmitterGroup_, plane.mLeftWingmanEmitterGroup_,
                              plane.mRightWingmanEmitterGroup_}) {
        silence(weapon);
    }
    std::ranges::for_each(plane.mAddWingmanEmitterGroup_ | std::views::values, silence);
    std::ranges::for_each(plane.mAttackedExtraEmitterGroups | std::views::values, silence);
    // In this map the weapons are the keys.
    std::ranges::for_each(plane.mSpecialBulletEmitterGroupSaver_ | std::views::keys, silence);
    std::ranges::for_each(plane._ExPlaneBulletEmitterGroup, silence);
    // These are switched off as whole nodes instead of having their emission paused.
    for (const auto& [skill, weapon] : plane.mAttachedBulletEmitterGroupSaver_) {
        if (weapon) weapon->GetNode().SetActive(!freeze);
    }
}

void PlayerBuffs::AdvanceBuffs(float dt) {
    Player& plane = Self();
    // A burn can kill, and a free revival then clears the buffs at once. So this walks a copy, and stores each buff
    // before it burns.
    const BuffMap<BufEffector> buffs = plane.GetBufEffectorEnumerator();
    for (auto [type, buff] : buffs) {
        // A buff that went earlier in this walk is still in the copy, and storing it again below
        // would bring it back.
        if (!plane.HasBufEffectorByType(type)) continue;
        buff.mTimer_ += dt;
        // At most one tick falls in a call. With an interval of 0.5 and a hold of 3, a timer of
        // 0.51 becomes 0.01 and the hold 2.5, so the hold is what remained at the last tick.
        const bool ticks = buff.mTimer_ >= buff.mEffectTriggerDamageInterval_;
        if (ticks) {
            buff.mTimer_ -= buff.mEffectTriggerDamageInterval_;
            buff.mEffectHoldTime_ -= buff.mEffectTriggerDamageInterval_;
        }
        // Resistance shortens what remains after the last tick, not the whole time. With an
        // interval of 1, a hold of 4 and a resistance of 0.25, the third tick leaves 1 s, which
        // ends at 0.75, so the buff lasts 3.75 s.
        if (buff.mTimer_ >= buff.mEffectHoldTime_ - buff.mEffectHoldTime_ * mBufTimeRatio) {
            plane.RemoveBufEffectorByType(type);
        } else {
            plane.SetBufEffectorByType(buff);
        }
        // Uses the tick found above, so a buff removed in this same call still deals its last
        // burn.
        if (ticks && (type == BufType::eFire || type == BufType::eFireFromEquip)) Burn(buff.mAttackValue_);
    }
}

void PlayerBuffs::Burn(float attack) {
    Player& plane = Self();
    // Rounds up after a floor of 1: 12.1 costs 13, and a burn reduced to 0.4, or below 0, still
    // costs 1.
    const int damage = CeilToInt(std::max(plane.CalculateFinalCostHp(attack, plane.GetReduceHurtPercentValue()), 1.f));
    plane.ChangeHp(-damage, Player::HpChangeTag::eBufFire);
    plane.ShowHpReduceText(damage);
}

// Returns the address of the member, so callers can test the node and also replace or clear it.
Handle<Node>* PlayerBuffs::ScreenEffectOf(int type) {
    switch (type) {
        case BufType::eFire:
            return &mBufEffectFire;
        case BufType::eIce:
            return &mBufEffectIce;
        case BufType::eElectric:
            return &mBufEffectElectric;
        case BufType::ePoison:
            return &mBufEffectPoison;
        default:
            return nullptr;
    }
}

Routine PlayerBuffs::AddBufEffectInScene(int type) {
    if (!isCalculateScreenFit) CalculateScreenFit();
    Handle<Node>* effect = ScreenEffectOf(type);
    if (!effect) co_return;
    if (*effect) {
        // A fire that is sliding out is called back, so no second node is made.
        if (type == BufType::eFire && isEffectFireOutAct) CloseInFire();
        co_return;
    }

    // The hit that brings the buff is still being dealt, and the plane may not survive it.
    co_await NextFrame();
    const std::string path = ScreenEffectPath(type);
    // Things may have changed during the frame's wait: another routine may have made the effect,
    // or the buff may have gone.
    if (*effect || path.empty() || !Self().HasBufEffectorByType(type)) co_return;
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (!prefab) co_return;

    *effect = Instantiate(*prefab, kScreenEffectPlace, FromEuler(kScreenEffectTilt));
    (*effect)->SetLocalScale(Vec3(bufEffectScale));
    if (type == BufType::eFire) CloseInFire();
}

void PlayerBuffs::CloseInFire() {
    // An exit still under way would destroy the node on completing, so it is stopped before the
    // same node is shown again.
    Tweens::On(mBufEffectFire).Kill();
    isEffectFireOutAct = false;
    // Starts wider and closes in: at a scale of 0.3 the width goes from 0.4 to 0.3.
    mBufEffectFire->SetLocalScale(Vec3(bufEffectScale) + kRight * kFireEntryWidth);
    Tween(mBufEffectFire).Scale(mBufEffectFire, Axis::eX, bufEffectScale, kFireSeconds).SetEase(Ease::eOutSine);
}

void PlayerBuffs::RemoveBufEffectInScene(int type) {
    Handle<Node>* effect = ScreenEffectOf(type);
    if (!effect || !*effect) return;
    // The other effects vanish at once, and the member is cleared so that the next buff makes a
    // new node.
    if (type != BufType::eFire) return std::exchange(*effect, nullptr)->Destroy();

    // The member stays set during the exit, which lets a new fire find the node and bring it back.
    isEffectFireOutAct = true;
    Tweens::On(mBufEffectFire).Kill();
    Tween(&Self())
        .Scale(mBufEffectFire, Axis::eX, bufEffectScale + kFireExitWidth, kFireSeconds)
        .SetEase(Ease::eInSine)
        .OnComplete([this] {
            std::exchange(mBufEffectFire, nullptr)->Destroy();
            isEffectFireOutAct = false;
        });
}

void PlayerBuffs::CalculateScreenFit() {
    constexpr float kAuthoredAspect = 16.f / 9.f;
    constexpr float kSmallestScale = 0.3f;
    isCalculateScreenFit = true;
    // The scale is both input and result, so a second run would multiply it again;
    // isCalculateScreenFit lets AddBufEffectInScene avoid that. A 9:16 screen keeps 0.3, a 3:4 one
    // gets 0.4, and a 9:20 one would get 0.24 but is held at 0.3.
    bufEffectScale = std::max(bufEffectScale * kAuthoredAspect / (Screen::kSize.y / Screen::kSize.x), kSmallestScale);
}
