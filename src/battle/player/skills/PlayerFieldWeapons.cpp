#include "battle/player/skills/PlayerFieldWeapons.h"

#include "battle/player/Player.h"
#include "battle/player/stats/FireNumbers.h"
#include "battle/player/stats/Perks.h"
#include "engine/animation/tween/Tweens.h"
#include "framework/NotBuiltYet.h"

namespace {

/// What one point of the skill that widens the balls' circle adds to it.
constexpr float kRadiusPerPoint = 0.006f;
constexpr float kRearrangeSeconds = 1.f;

}  // namespace

void PlayerFieldWeapons::DoFieldLogic(float dt) {
    NotBuiltYet("Player::DoFieldLogic");
}

void PlayerFieldWeapons::DoRotateAttackerLogic(float dt) {
    NotBuiltYet("Player::DoRotateAttackerLogic");
}

void PlayerFieldWeapons::RefreshRotateAttacker() {
    const int fireBonus = Self().GetBuffPropertyEnhanceValue() + perks::PlaneBonus(PlaneExtraABType::pabElement);
    float degrees = 0.f;
    for (const auto& [element, pair] : mRotateAttackerSaver_) {
        BufCreator buff = pair.first.mAdditiveBufCreator_;
        buff.mAttackValue_ = Self().GetAttackValue() * buff.mAttackChangeValue_;
        // Only the first ball of a pair burns hotter.
        BufCreator leading = buff;
        if (buff.mType_ == BufType::eFire) leading.mAttackValue_ *= 1.f + fireBonus * 0.01f;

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

    const float radius =
        mRotateAttackerZoneRadius_ + perks::Value(StageSkillType::eAddRotateAttackerZone) * kRadiusPerPoint;
    const Vec3 place = radius * Vec3(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0.f);
    Tweens::On(ball.mCurTrans_).Kill();
    Tween(&Self()).MoveLocal(ball.mCurTrans_, place, kRearrangeSeconds).SetEase(Ease::eOutSine);
}
