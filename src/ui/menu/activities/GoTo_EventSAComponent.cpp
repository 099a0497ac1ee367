/*
 * Drives the panel for one timed activity and routes the player to that activity's own window.
 * SetType is the entry: it stores the type, fills in the title and icon, and reads the period
 * through TimesOf. Update then runs Step about once a second to switch between the waiting,
 * running and finished looks. The panel's button hands the stored type and end time to GoTo.
 * TimesOf, GoTo and OpenBattingMaster are static and touch no panel state, so the advert window
 * can use them without a panel.
 */
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/modes/expedition/ExpeditionFlow.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/offers/HomePopFlags.h"
#include "game/session/Calendar.h"
#include "game/session/GameQueries.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/session/ShopPageIndex.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/backend/BackEndGate.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/Offers.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/draws/UI_GemWheel.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr uint32_t kExpeditionActivity = 8;
constexpr int kShopTarget = 0;
constexpr int kShopSettleFrames = 2;
/// The ball mode plays the activity stage of this index.
constexpr int kBallStage = 15;

// A null record gives zeros, which SetType and Update take as no period. Each time is widened to
// 64 bits before it is scaled, so 1,700,000,000 seconds with a scale of 1,000 becomes
// 1,700,000,000,000, which would not fit in 32 bits.
template <class Record>
std::pair<uint64_t, uint64_t> Window(const std::shared_ptr<Record>& record, uint64_t scale = 1) {
    if (!record) return {};
    return {static_cast<uint64_t>(record->starttime()) * scale, static_cast<uint64_t>(record->endtime()) * scale};
}

void Open(std::string_view window) {
    UI_Manager::GetInstance()->CreateAndAddWindowByName(window);
}

}  // namespace

std::pair<uint64_t, uint64_t> GoTo_EventSAComponent::TimesOf(TLActivityType type) {
    const TimedOffers& offers = Running<TimedOffers>();
    // Only the dice and total pay cases choose between two records by this flag; the other types
    // ignore it.
    const bool newUser = Manager<PersonFields>().mIsNewUser7Day;
    switch (type) {
        case TLActivityType::eDice: {
            const auto& dice = newUser ? offers.mNewUserDiceConfigData_ : offers.mDiceConfigData_;
            // The dice record names its time fields differently, so it can't go through Window and
            // needs its own null check.
            if (!dice) return {};
            return {dice->diceactivitystarttime(), dice->diceactivityendtime()};
        }
        case TLActivityType::eForging:
            return Window(offers.mForgingTwoConfigData, 1000);  // sent in seconds
        case TLActivityType::eLuckyEpciBox:
            return Window(offers.mLuckyEpicBoxData);
        case TLActivityType::eCustomGift:
            return Window(offers.mCustomGift_);
        case TLActivityType::eGemCarnival:
            return Window(offers.mGemCarnivalData);
        case TLActivityType::eLuckChest:
            return Window(offers.mLuckChestConfig_);  // sent in seconds, and kept in milliseconds by the merge
        case TLActivityType::eTotalPay:
            return Window(newUser ? offers.mNewUserTotalPayData : offers.mTotalPayData);
        case TLActivityType::eGemWheel:
            return Window(offers.mGemWheel_);
        case TLActivityType::eEpicLotto:
            return Window(offers.mEpicLotto);
        case TLActivityType::eHitBall:
            return Window(offers.mHitBallBattlePassConfig_);
        case TLActivityType::eExpedition:
            // The expedition's period comes from the activity schedule, looked up by id, and not
            // from the timed offers.
            return Window(Running<ActivitySchedule>().GetActivityByAcID(kExpeditionActivity));
        case TLActivityType::eTrialField:
            return Window(offers.mTrialFieldConfig_);
        default:
            return {};
    }
}

void GoTo_EventSAComponent::OnStart() {
    Bg_GoTo_Event->OnClick.Add(this, [this](const PointerEvent&) { GetNode().SetActive(false); });
    Btn_Close_GoTo_Event->OnClick.Add(this, [this] { GetNode().SetActive(false); });
    Btn_GoTo_Event->OnClick.Add(this, [this] {
        GetNode().SetActive(false);
        GoTo(mAcType, acEndTime);
    });
    // The label texts are templates that Step fills in, so they are captured here before the first
    // SetText overwrites them; read later, they would already hold a formatted time.
    mStartRemainingTimeStr = ItemLook::FormatOf(*Text_Start_Countdown_GoTo_Event);
    mEndRemainingTimeStr = ItemLook::FormatOf(*Text_RemainingTime_GoTo_Event);
}

void GoTo_EventSAComponent::SetType(TLActivityType type) {
    mAcType = type;
    if (const auto row = Running<TaskBook>().GetTLActivityDataByType(type)) {
        Text_GoTo_Event_Title->SetText(row->mName_());
        row->GetIcon(ItemLook::Into(*GoTo_Event_Icon));
    }
    std::tie(acStartTime, acEndTime) = TimesOf(type);
    // With no record there is nothing to count: the date text is left alone, and Update stops at
    // the same zero.
    if (acStartTime == 0) return;
    // Starting the timer at its limit lets the next frame call Step: 1 + 0.016 passes the test for
    // more than 1, so the labels don't wait a full second.
    mTimeInterval = 1.f;
    Text_Event_Time->SetText(Calendar::PeriodText(Calendar::DayText(static_cast<int64_t>(acStartTime)),
                                                  Calendar::DayText(static_cast<int64_t>(acEndTime))));
    // Step clears this flag when an activity is over, so it must be set again for a panel that is
    // given another type.
    updateTag = true;
}

void GoTo_EventSAComponent::Update() {
    if (!updateTag || acStartTime == 0 || acEndTime == 0) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    // The excess over a second can be dropped, as Step reads the clock afresh and doesn't add up
    // elapsed time.
    mTimeInterval = 0.f;
    Step();
}

// The start is inclusive and the end exclusive. With a period of 1,000 to 5,000, a time of 999
// counts down to the start, 1,000 to 4,999 shows the time left and the button, and 5,000 shows the
// activity as over. Each branch sets all three labels and the button, because a reused panel may
// come from a different look.
void GoTo_EventSAComponent::Step() {
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const Calendar& calendar = Manager<Calendar>();
    std::string left;
    if (now < acStartTime) {
        Text_Start_Countdown_GoTo_Event->GetNode().SetActive(true);
        Text_RemainingTime_GoTo_Event->GetNode().SetActive(false);
        Text_Atitvity_Over->SetActive(false);
        Btn_GoTo_Event->GetNode().SetActive(false);
        if (calendar.GetRemainingTimeStr(acStartTime, left))
            Text_Start_Countdown_GoTo_Event->SetText(Format(mStartRemainingTimeStr, left));
    } else if (now >= acEndTime) {
        Text_Start_Countdown_GoTo_Event->GetNode().SetActive(false);
        Text_RemainingTime_GoTo_Event->GetNode().SetActive(false);
        Text_Atitvity_Over->SetActive(true);
        Btn_GoTo_Event->GetNode().SetActive(false);
        // Nothing changes after the end, so polling stops until the next SetType. The early return
        // keeps the clock hidden, since the last line of this method would turn it on again.
        updateTag = false;
        Ac_Time_Clock->SetActive(false);
        return;
    } else {
        Text_Start_Countdown_GoTo_Event->GetNode().SetActive(false);
        Text_RemainingTime_GoTo_Event->GetNode().SetActive(true);
        Text_Atitvity_Over->SetActive(false);
        Btn_GoTo_Event->GetNode().SetActive(true);
        if (calendar.GetRemainingTimeStr(acEndTime, left))
            Text_RemainingTime_GoTo_Event->SetText(Format(mEndRemainingTimeStr, left));
    }
    if (!Ac_Time_Clock->IsActiveSelf()) Ac_Time_Clock->SetActive(true);
}

// Without a bundle manager the list stays empty and the window is opened at once. The handle
// returned is that of the ball mode's window, or of the download prompt when bundles are needed,
// so the advert's queue gets whichever was put up.
Handle<UI_WindowBase> GoTo_EventSAComponent::OpenBattingMaster() {
    static constexpr std::string_view kWindow = "UI_BattingMaster";
    const auto bundles = AssetBundleManager::GetInstance();
    std::vector<std::string> missing =
        bundles ? bundles->BundleOfActivityStage(kBallStage) : std::vector<std::string>{};
    if (missing.empty()) return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WindowBase>(kWindow);
    UI_Tips_StartGame_Download::Open(std::move(missing), UI_Tips_StartGame_Download::kActivityStage, [](bool arrived) {
        if (arrived) UI_Manager::GetInstance()->CreateAndAddWindowByName(kWindow);
    });
    return UI_Manager::GetInstance()->GetWindow<UI_WindowBase>(UI_Tips_StartGame_Download::NAME);
}

void GoTo_EventSAComponent::GoTo(TLActivityType type, uint64_t endTime) {
    switch (type) {
        case TLActivityType::eDice:
            return void(UI_FlyingCheckers::Open());
        case TLActivityType::eForging:
            analytics::TrackEvent("EquBuilding", "text,Forging_click");
            return Open("UI_Forging_Activities");
        case TLActivityType::eLuckyEpciBox:
            // This type has no window of its own here: the hub is closed and the player is sent to
            // the chest group of the shop.
            UI_Manager::GetInstance()->RemoveWindowByName("UI_Exciting_Activities");
            Manager<GameQueries>().GoToTarget(kShopTarget);
            // The scroll is requested two frames after the jump and not in the same frame, which
            // gives the shop page that time to settle.
            return BackEndGate::PushActionDelayFrame(
                [] {
                    UI_Manager::Refresh("UpdateShopUI_ScrollTo",
                                        std::to_string(ShopPageIndex::PageShopIndex_ChestGroup));
                },
                kShopSettleFrames);
        case TLActivityType::eCustomGift:
            Manager<HomePopFlags>().mCustomGiftBtnMarkTag_ = false;
            return Open("UI_OfferGift_Custom");
        case TLActivityType::eGemCarnival:
            analytics::TrackEvent("GmreBate", "text,Gmre_Click");
            return Open("UI_Consumer_Rebate");
        case TLActivityType::eLuckChest:
            analytics::TrackEvent("NtechnologyBox", "text,TechnologyBox_click");
            return Open("UI_LuckyChest_New");
        case TLActivityType::eTotalPay:
            return Open("UI_OfferGift_TotalPay_New");
        case TLActivityType::eGemWheel:
            analytics::TrackEvent("gemTurnTable", "text,Gemturntable_click");
            return UI_GemWheel::AskPriceAndOpen();
        case TLActivityType::eEpicLotto:
            analytics::TrackEvent("Epictreasure", "text,Epictreasure_click");
            return Open("UI_OfferGift_LootEpic");
        case TLActivityType::eHitBall:
            analytics::TrackEvent("Batting_Master", "text,Click_Interface");
            OpenBattingMaster();
            return;
        case TLActivityType::eExpedition:
            return expedition::Open(endTime);
        case TLActivityType::eTrialField:
            return Open("UI_ProvingGround_Main");
        default:
            return;
    }
}

REGISTER_CLASS(GoTo_EventSAComponent, Component);
