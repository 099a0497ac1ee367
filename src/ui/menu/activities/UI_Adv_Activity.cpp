/*
 * Shows one of ten adverts with a count-down to its activity's end, and opens that activity when
 * the player accepts. InitWithType picks the visible group and finds the end time, Update
 * refreshes the count-down about once a second, and the select button passes the stored type to
 * ShowStartActicon before the window is removed. Apart from forging, the activity goes through the
 * pop-up queue, so its conditions are checked when its turn comes and not when the button is
 * tapped.
 */
#include "ui/menu/activities/UI_Adv_Activity.h"

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/ActivitySchedule.h"
#include "protocol/common/Activities.pb.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/draws/UI_GemWheel.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr uint32_t kExpeditionActivity = 8;

// Looks on the pop-up layer alone; a window of the same name on another layer doesn't count.
bool AnyOpen(std::initializer_list<std::string_view> names) {
    const auto windows = UI_Manager::GetInstance();
    for (const std::string_view name : names) {
        if (windows->GetWindow(name, UILayer::kPopUp)) return true;
    }
    return false;
}

Handle<UI_WindowBase> Open(std::string_view name) {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_WindowBase>(name);
}

/// The timed activity whose record gives the advertised one's period; none for a kind without one.
std::optional<TLActivityType> ScheduleOf(UI_Adv_Activity::AdvActivityType kind) {
    using enum UI_Adv_Activity::AdvActivityType;
    switch (kind) {
        case TypeFlyingCheckers:
            return TLActivityType::eDice;
        case TypeLuckyChest:
            return TLActivityType::eLuckChest;
        case TypeForgingActivities:
            return TLActivityType::eForging;
        case TypeOfferGiftTotalPay:
            return TLActivityType::eTotalPay;
        case TypeOfferGiftCustom:
            return TLActivityType::eCustomGift;
        case TypeBattingMaster:
            return TLActivityType::eHitBall;
        case TypeConsumerRebate:
            return TLActivityType::eGemCarnival;
        case TypeProvingGroundMain:
            return TLActivityType::eTrialField;
        case TypeExpeditionMain:
            return TLActivityType::eExpedition;
        case TypeMasonryTurntable:
            return TLActivityType::eGemWheel;
        default:
            return std::nullopt;
    }
}

}  // namespace

void UI_Adv_Activity::Init() {
    Btn_Close->OnClick.Add(this, [this] { UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true); });
    Btn_Select->OnClick.Add(this, [this] {
        ShowStartActicon(type);
        UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
    });
    End_Today->SetActive(false);
    const bool english = Manager<SessionFlags>().mStyleTag_;
    Guide_1->SetActive(!english);
    Guide_1_En->SetActive(english);
    Guide_2->SetActive(!english);
    Guide_2_En->SetActive(english);
    // Neither the kind nor the end time is reset in Init, because InitWithType may have run
    // already; ShowTimeLeft works in both orders.
    ShowTimeLeft();
}

void UI_Adv_Activity::InitWithType(AdvActivityType t) {
    type = t;
    using enum AdvActivityType;
    const std::pair<View<Node>*, AdvActivityType> groups[] = {
        {&FlyingCheckers, TypeFlyingCheckers},     {&Steampunk_Chest, TypeLuckyChest},
        {&Vantor_Workshop, TypeForgingActivities}, {&TotalPay, TypeOfferGiftTotalPay},
        {&Private_Custom, TypeOfferGiftCustom},    {&BattingMaster, TypeBattingMaster},
        {&Gem_Festival, TypeConsumerRebate},       {&Vantor_Trials, TypeProvingGroundMain},
        {&Expedition, TypeExpeditionMain},         {&GemWheel, TypeMasonryTurntable},
    };
    // Every group is set on each call, so a second call also hides the group shown before.
    // TypeNone matches no entry and hides them all.
    for (const auto& [group, shown] : groups) (*group)->SetActive(shown == t);
    const auto schedule = ScheduleOf(t);
    mEndTime = schedule ? GoTo_EventSAComponent::TimesOf(*schedule).second : 0;
    ShowTimeLeft();
}

void UI_Adv_Activity::Update() {
    mSinceStep_ += Time::Delta();
    if (mSinceStep_ < 1.f) return;
    mSinceStep_ = 0.f;
    ShowTimeLeft();
}

void UI_Adv_Activity::ShowTimeLeft() {
    // Before the server's clock is known, or once the activity is over, the advert says nothing of its time.
    // The play page gives the kind as soon as it has made the window, which may be before it starts.
    if (mTimeFormat_.empty()) mTimeFormat_ = ItemLook::FormatOf(*Text_Time);
    std::string left;
    // An end of 0 is never later than now, so the first test fails and the remaining time isn't
    // asked for. With an end of 5,000 the text can show at 4,999 and is hidden from 5,000 on.
    const bool running = mEndTime > static_cast<uint64_t>(Calendar::GetTimeStamp(true)) &&
                         Manager<Calendar>().GetRemainingTimeStr(mEndTime, left);
    Text_Time->GetNode().SetActive(running);
    if (running) Text_Time->SetText(Format(mTimeFormat_, left));
}

void UI_Adv_Activity::ShowStartActicon(AdvActivityType t) {
    using enum AdvActivityType;
    if (t == TypeForgingActivities) return void(Open("UI_Forging_Activities"));
    // The action may run after this window is gone, so it captures the kind and the gem figure by
    // value and not through the window.
    const int gems = gemCount;
    // The queue asks when it comes to it; a factory that opens nothing lets it move on.
    UI_Manager::GetInstance()->AddPopUiAction(kOpenPriority, [t, gems]() -> Handle<UI_WindowBase> {
        switch (t) {
            case TypeFlyingCheckers:
                // While one of these windows is open the factory returns an empty handle, and the
                // activity isn't opened on this turn.
                if (AnyOpen({"UI_GotItem", "UI_GetNewPlane", "UI_ComeBack_Fighter"})) return {};
                return UI_FlyingCheckers::Open();
            case TypeLuckyChest:
                if (AnyOpen({"UI_GotItem", "UI_GetNewPlane", "UI_ComeBack_Fighter"})) return {};
                return Open("UI_LuckyChest_New");
            case TypeOfferGiftTotalPay:
                return Open("UI_OfferGift_TotalPay_New");
            case TypeOfferGiftCustom:
                return Open("UI_OfferGift_Custom");
            case TypeBattingMaster:
                // The handle may be that of the download prompt instead of the ball mode's window.
                return GoTo_EventSAComponent::OpenBattingMaster();
            case TypeConsumerRebate:
                if (AnyOpen({"UI_GotItem", "UI_GetNewPlane"})) return {};
                return Open("UI_Consumer_Rebate");
            case TypeProvingGroundMain:
                return Open("UI_ProvingGround_Main");
            case TypeExpeditionMain:
                // The record is looked up when the turn comes, so an expedition that has left the
                // schedule by then opens nothing. GoTo returns no handle, so the queue gets an
                // empty one either way.
                if (const auto activity = Running<ActivitySchedule>().GetActivityByAcID(kExpeditionActivity))
                    GoTo_EventSAComponent::GoTo(TLActivityType::eExpedition, activity->endtime());
                return {};
            case TypeMasonryTurntable: {
                // gemCount starts at 0, so the wheel opens only if the figure was set to at least
                // 1 before the button was tapped.
                if (gems < 1) return {};
                // The figure is the play page's from its start: spins since then have raised the server's price.
                return UI_GemWheel::OpenAndRecheckPrice(gems);
            }
            default:
                return {};
        }
    });
}

REGISTER_CLASS(UI_Adv_Activity, UI_WindowBase);
