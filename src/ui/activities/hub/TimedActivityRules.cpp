/*
 * Answers three questions about one kind of timed activity, each from live managers: is there a
 * record this player may use, does the present moment fall within its times, and is its dot lit.
 * Nothing is stored here, so an answer holds only for the moment of the call. The entry's mark
 * asks the three in that order over the page's kinds and stops at the first that passes them all;
 * the timed login stands outside that walk and is asked last.
 */
#include "ui/activities/hub/TimedActivityRules.h"

#include "framework/Prelude.h"
#include "game/modes/HitBallPass.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/RedDotMarks.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"

namespace TimedActivityRules {

namespace {

// The expedition's record is looked up by this id in the schedule; the other kinds below find
// theirs in TimedOffers.
constexpr uint32_t kExpeditionActivity = 8;
constexpr int kGemCarnivalStage = 2;

bool NewUser() {
    return Manager<PersonFields>().mIsNewUser7Day;
}

int Frontier() {
    return Running<PlayerProgress>().mAchieveStage_;
}

}  // namespace

// No clock is read here, so a record whose time is over still counts: callers pair this with
// IsRunning. A kind without a case, such as eTimeSupply, is false.
bool IsConsidered(TLActivityType type) {
    const TimedOffers& offers = Running<TimedOffers>();
    const bool newUser = NewUser();
    switch (type) {
        case TLActivityType::eEpicLotto:
            return offers.mEpicLotto && !newUser;
        case TLActivityType::eGemWheel:
            return offers.mGemWheel_ && !newUser;
        case TLActivityType::eTotalPay:
            // A new player is matched with the new player's record alone: if only the ordinary one
            // exists, the answer is false. The dice below work alike.
            return static_cast<bool>(newUser ? offers.mNewUserTotalPayData : offers.mTotalPayData);
        case TLActivityType::eForging:
            return offers.mForgingTwoConfigData && !newUser;
        case TLActivityType::eLuckChest:
            return offers.mLuckChestConfig_ && !newUser;
        case TLActivityType::eCustomGift:
            return offers.mCustomGift_ && !newUser;
        case TLActivityType::eLuckyEpciBox:
            return offers.mLuckyEpicBoxData && !newUser;
        case TLActivityType::eDice:
            return static_cast<bool>(newUser ? offers.mNewUserDiceConfigData_ : offers.mDiceConfigData_);
        case TLActivityType::eGemCarnival:
            return offers.mGemCarnivalData && !newUser && Frontier() >= kGemCarnivalStage;
        case TLActivityType::eHitBall:
            // The first week does not bar this kind. The stage is required unless the purchase
            // type is eIOS_Examine, which waives it.
            return offers.mHitBallBattlePassConfig_ &&
                   (Running<Purchases>().mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine ||
                    Frontier() >= UnlockStages::UL_PlaneUpgrade);
        case TLActivityType::eExpedition:
            return Running<ActivitySchedule>().GetActivityByAcID(kExpeditionActivity) && !newUser;
        case TLActivityType::eTrialField:
            return offers.mTrialFieldConfig_ && !newUser && Frontier() >= UnlockStages::UL_PlaneUpgrade;
        default:
            return false;
    }
}

// The end is excluded for every kind. With times 1000 to 2000, the lotto runs at 1000 and the
// others from 1001, and none runs at 2000. An end of 0 is never running, as no unsigned moment
// lies below it.
bool IsRunning(TLActivityType type, int64_t now) {
    const auto [start, end] = GoTo_EventSAComponent::TimesOf(type);
    const auto at = static_cast<uint64_t>(now);
    if (type == TLActivityType::eEpicLotto) return start <= at && at < end;
    return start < at && at < end;
}

// Tells only of the dot, not whether the activity is offered or running, so callers check that
// first. The epic lotto has no case and gets false.
bool RedDot(TLActivityType type) {
    const RedDotMarks& marks = Manager<RedDotMarks>();
    switch (type) {
        case TLActivityType::eGemWheel:
            return marks.IsShowGemWheelMark();
        case TLActivityType::eTotalPay:
            return marks.IsShowTotalPayMark;
        case TLActivityType::eForging:
            return marks.IsShowForgingMark();
        case TLActivityType::eLuckChest:
            return marks.IsShowLuckyChestMark();
        case TLActivityType::eCustomGift:
            return Manager<HomePopFlags>().mCustomGiftBtnMarkTag_;
        case TLActivityType::eLuckyEpciBox:
            return Manager<LuckyEpicBoxEvent>().CanEpicBoxRewardGet();
        case TLActivityType::eDice:
            return marks.IsShowDiceMark();
        case TLActivityType::eGemCarnival:
            return marks.IsShowGemCarnivalMark();
        case TLActivityType::eHitBall:
            return Manager<HitBallPass>().IsShowHitBallActivityMark();
        case TLActivityType::eExpedition:
            return marks.IsShowExpeditionMark();
        case TLActivityType::eTrialField:
            return marks.IsShowProvingGroundMark();
        case TLActivityType::eTimeSupply:
            return marks.IsShowTimingLoginMark;
        default:
            return false;
    }
}

bool TimingLoginShown() {
    return TimedLogin::NoonTimingLoginKAC() != nullptr && TimedLogin::NightTimingLoginKAC() != nullptr;
}

ActivityMark DoCheckActivityMark() {
    ActivityMark mark;
    mark.show = Manager<TutorialFlags>().mEquipMenuOpenTag_;
    const int64_t now = Calendar::GetTimeStamp(true);
    const bool newUser = NewUser();
    for (const TLActivityType type : kPageOrder) {
        // IsConsidered alone would let the hit ball through for a new player, so the first week's
        // limit is applied here as well.
        if (newUser && type != TLActivityType::eDice && type != TLActivityType::eTotalPay) continue;
        if (IsConsidered(type) && IsRunning(type, now) && RedDot(type)) {
            mark.redPoint = true;
            return mark;
        }
    }
    // Reached only when no activity has lit the dot. The timed login is not in kPageOrder, and new
    // players get it too.
    mark.redPoint = TimingLoginShown() && RedDot(TLActivityType::eTimeSupply);
    return mark;
}

}  // namespace TimedActivityRules
