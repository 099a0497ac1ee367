/*
 * Runs the timed-login window: it wires the buttons, hands the noon and night records to their two
 * supply cells and keeps one countdown line up to date. Init draws once and then redraws on each
 * RefreshTimingLogin message. A redraw does not write the countdown itself but marks it as due,
 * and Update, which does its work about once a second, chooses the text. The back-key entry made
 * in Init is taken out again in OnDisposed.
 */
#include "ui/activities/signin/UI_TimingLogin.h"

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/localization/Localizer.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/TimedLogin.h"
#include "game/state/outlets/Analytics.h"
#include "protocol/common/Offers.pb.h"
#include "ui/menu/tasks/TimingLogin_SupplySAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kClockSeconds = 1.f;

}  // namespace

void UI_TimingLogin::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Remove(); });
    Btn_Close->OnClick.Add(this, [this] { Remove(); });
    Backdrop->OnClick.Add(this, [this] { Close(); });
    Panel_Rule.SetActive(false);
    Btn_Info->OnClick.Add(this, [this] {
        Panel_Rule.SetActive(true);
        // The rules come above everything of the window.
        Panel_Rule->SetAsLastSibling();
    });
    Btn_CloseRule->OnClick.Add(this, [this] { Panel_Rule.SetActive(false); });
    RefreshUIStatus();
    Listen("RefreshTimingLogin", [this] { RefreshUIStatus(); });
    analytics::TrackEvent("TimeLogin_show");
    // One flag drives both guides with opposite values, so exactly one of them is active.
    const bool alternative = Manager<SessionFlags>().mStyleTag_;
    Guide_Default.SetActive(!alternative);
    Guide_Alt.SetActive(alternative);
}

void UI_TimingLogin::RefreshUIStatus() {
    // Each cell is looked up until it is found and then kept, so later refreshes skip the search.
    // A cell that is not found is left out of the draw.
    if (!mNoonRewardSupply) {
        if (const auto noon = Supplies->FindDescendant("Supply_Noon"))
            mNoonRewardSupply = noon->GetComponent<TimingLogin_SupplySAComponent>();
    }
    if (!mNightRewardSupply) {
        if (const auto night = Supplies->FindDescendant("Supply_Night"))
            mNightRewardSupply = night->GetComponent<TimingLogin_SupplySAComponent>();
    }
    if (mNoonRewardSupply)
        mNoonRewardSupply->Init(TimedLogin::NoonTimingLoginKAC(), TimedLogin::TimingloginType::eNoon);
    if (mNightRewardSupply)
        mNightRewardSupply->Init(TimedLogin::NightTimingLoginKAC(), TimedLogin::TimingloginType::eNight);
    // A full clock makes the next Update rewrite the countdown at once instead of up to a second
    // later.
    mClock_ = kClockSeconds;
}

void UI_TimingLogin::Update() {
    mClock_ += Time::Delta();
    if (mClock_ < kClockSeconds) return;
    // Set to zero rather than lowered by a second, so a frame of 2.5 seconds causes one rewrite
    // and not several.
    mClock_ = 0.f;
    // The hours of the supply that is open, or else of the next to open.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const Calendar& calendar = Manager<Calendar>();
    std::string left;
    for (const KAC* supply : {TimedLogin::NoonTimingLoginKAC(), TimedLogin::NightTimingLoginKAC()}) {
        if (!supply) continue;
        // The start belongs to the hours and the end does not: with hours from 100 to 200, 100 is
        // open and 200 is closed. Noon is tested first, so it wins should both be open.
        if (supply->starttime() <= now && now < supply->endtime() &&
            calendar.GetRemainingTimeStr(supply->endtime(), left)) {
            Text_RemainingTime->SetText(Format(Localizer::Get("TimingLogin_ClosesIn"), left));
            Text_RemainingTime->GetNode().SetActive(true);
            return;
        }
    }
    // Reached only if no open supply gave a text. The first supply whose start is still ahead is
    // shown, noon before night.
    for (const KAC* supply : {TimedLogin::NoonTimingLoginKAC(), TimedLogin::NightTimingLoginKAC()}) {
        if (supply && now < supply->starttime() && calendar.GetRemainingTimeStr(supply->starttime(), left)) {
            Text_RemainingTime->SetText(Format(Localizer::Get("TimingLogin_OpensIn"), left));
            Text_RemainingTime->GetNode().SetActive(true);
            return;
        }
    }
    // No supply is open or still to open, so the line is hidden rather than left with its last
    // text.
    Text_RemainingTime->GetNode().SetActive(false);
}

void UI_TimingLogin::Remove() {
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_TimingLogin::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_TimingLogin, UI_WindowBase);
