/*
 * Decides whether damage numbers show: off stays off, a touched switch is obeyed, otherwise stage
 * 3 or the session flag is needed.
 */
#include "game/state/PlayerSettings.h"

#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"

namespace {

constexpr int kLastBeginnerStage = 2;

}  // namespace

bool PlayerSettings::mNewIsShowHurtText_() const {
    if (mIsChangedHurtText_ || !mIsShowHurtText_) return mIsShowHurtText_;
    return Running<PlayerProgress>().mAchieveStage_ > kLastBeginnerStage ||
           Manager<SessionFlags>().mBattleNumDeafaultShowTag_;
}
