/*
 * Runs a timed event's wheel, where a spin costs gems and the server decides the outcome. An
 * opener hands in the first price, Init copies it into EventCounters, and ShowPrice and StartSpin
 * work from that copy. StartSpin sends the request, OnTurned books the cost, the win and the spins
 * left, and Update then turns the wheel until turnEnd shows the prize. mAsking_ covers the wait
 * for the server and mIsUpdate_ the turning; a new spin needs both to be false. The second window
 * explains the rules with the same prize numbers.
 */
#include "ui/draws/UI_GemWheel.h"

#include <algorithm>
#include <vector>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "save/sections/offers/EventSections.h"
#include "save/sections/progress/DotSections.h"
#include "services/sdk/KeloSdk.h"
#include "tables/GemWheel.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

constexpr std::string_view kCategory = "gemTurnTable";
// The spins of an event not yet played: Init reports the opening only at this count, and OnTurned
// subtracts the spins left from it to number a spin.
constexpr int kFullSpins = 5;
/// The wheel's art has six segments, each a row of the game's data.
constexpr size_t kSegments = 6;

// Without wheel data from the server the count is 0, so StartSpin refuses with the no-spin tip.
int SpinsLeft() {
    const auto& data = Running<TimedOffers>().mGemWheelData_;
    return data ? static_cast<int>(data->remainbuynumber()) : 0;
}

void SaveCounters() {
    DotSections::saveDotData(CurrentArchive(), true);
}

/// What each segment of the wheel pays, in the order of its place on the wheel, as the game's data says and the
/// server pays it.
std::vector<int64_t> Prizes() {
    std::vector<int64_t> prizes;
    // A table with fewer than six rows gives a shorter list, so callers must check the size before
    // reading a fixed place; rows past the sixth are ignored.
    const int rows = std::min(RowCount(tables::GemWheel::kTable), static_cast<int>(kSegments));
    // A negative cell counts as 0.
    for (int segment = 0; segment < rows; ++segment)
        prizes.push_back(std::max(Cell(tables::GemWheel::Gems, segment), 0));
    return prizes;
}

}  // namespace

Handle<UI_GemWheel> UI_GemWheel::Open(int price) {
    // The wheel already open stays the one: a second under it would show its price again when the top one goes,
    // however many spins the top one had taken since. Its price came from the server at least as late as this one.
    if (const auto open = UI_Manager::Find<UI_GemWheel>()) return open;
    // The result is null when there is no window manager or the window could not be made, so
    // callers test it before use.
    const auto windows = UI_Manager::GetInstance();
    const auto wheel = windows ? windows->CreateAndAddWindowByName<UI_GemWheel>(NAME) : nullptr;
    // Init copies this price into EventCounters, so it has to be set before the window starts.
    if (wheel) wheel->SetConsumeGemCount(price);
    return wheel;
}

Handle<UI_GemWheel> UI_GemWheel::OpenAndRecheckPrice(int price) {
    const auto wheel = Open(price);
    if (!wheel || !*SessionFlags::IsUseTcp) return wheel;
    // Set before the request goes out, so that an answer clears it afterwards and not the other
    // way round.
    wheel->mAsking_ = true;
    PlaneTcpOp::InitGemWheel([wheel](bool success, int named) {
        if (!wheel) return;
        // Cleared on failure too; otherwise StartSpin would go on ignoring taps on a wheel that is
        // still open.
        wheel->mAsking_ = false;
        // No price named means no spin left or no run: the server refuses the spin then, whatever the figure.
        if (success) wheel->TakePrice(named);
    });
    return wheel;
}

void UI_GemWheel::AskPriceAndOpen() {
    if (!*SessionFlags::IsUseTcp) return void(Open(0));
    PlaneTcpOp::InitGemWheel([](bool success, int price) {
        if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        Open(price);
    });
}

void UI_GemWheel::ShowLog(std::string_view text) const {
    Log::Info("[ UI_GemWheel:]{}", text);
}

void UI_GemWheel::Init() {
    // The label's own text is the pattern for the count, so it is read here before
    // RefreshResultAndUI writes the finished text over it.
    mStrPlayTimes_ = ItemLook::FormatOf(Text_PlayTime);
    if (Title && KeloSdk::Instance().HasNotch()) {
        Title->SetLocalPosition(Title->LocalPosition() - Vec3(0.f, Manager<MainMenuFlags>().mNotchAdaptY_, 0.f));
    }
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    const auto& wheel = Running<TimedOffers>().mGemWheel_;
    // Reported once: the flag is set and saved together with the report, and an event with a spin
    // already taken is not reported at all.
    if (!counters.mGemWheelDotTag_ && SpinsLeft() == kFullSpins) {
        const bool fewer = wheel && Running<Wallet>().DiamondCount() < static_cast<int>(wheel->gemwheelcontrolcount());
        analytics::TrackEvent(kCategory, fewer ? "text,Higher_GemsTurntable" : "text,Below_GemsTurntable");
        counters.mGemWheelDotTag_ = true;
        SaveCounters();
    }
    EventCounters& events = Manager<EventCounters>();
    // Must come before RefreshResultAndUI, which shows the price from EventCounters and not from
    // the member.
    events.mConsumeGemCount_ = mConsumeGemCountFromTcp_;
    ShowPrizes();
    RefreshResultAndUI();
    // The flag is cleared and saved before the refresh goes out, so whoever answers CheckGemWheel
    // by reading it finds the wheel already opened once.
    if (events.mIsFirstOpenGemWheel_) {
        events.mIsFirstOpenGemWheel_ = false;
        OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
        UI_Manager::Refresh("CheckGemWheel", "");
    }
    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        // Leave makes the same test, but the key must also leave IsClickResponse alone while the
        // wheel turns.
        if (mIsUpdate_) return;
        Manager<CurrentBattle>().IsClickResponse = false;
        Leave();
    });
    Btn_Start->OnClick.Add(this, [this] { StartSpin(); });
    // Gems bought from the shortage's shop while the wheel is open make the price payable at once.
    Listen("ChangeGoldOrDiamond", [this] { ShowPrice(Manager<EventCounters>().mConsumeGemCount_); });
    Btn_Info.SetActive(false);
    // In milliseconds. Without wheel data it stays 0, and Update then runs no countdown.
    mEndTime_ = wheel ? static_cast<int64_t>(wheel->endtime()) : 0;
    mTimeStr_ = ItemLook::FormatOf(Text_Chest_Activity);
}

void UI_GemWheel::ShowPrizes() {
    if (!Img_Wheel) return;
    const std::vector<int64_t> prizes = Prizes();
    for (size_t segment = 0; segment < prizes.size(); ++segment) {
        // The places in the prefab count from 1: segment 0 is written into Wheel_Item_Pos1. A
        // missing place or label is passed over.
        const Handle<Node> place = Img_Wheel->FindDescendant(Format("Wheel_Item_Pos{0}", segment + 1));
        const Handle<Node> label = place ? place->FindDescendant("Text_Gem") : Handle<Node>();
        if (const auto text = label ? label->GetComponent<Text>() : nullptr)
            text->SetText(Counts::CountText(prizes[segment]));
    }
}

// Readies the wheel for a spin: called at the start and again when the prize window goes, so the
// random part is drawn afresh for the next spin.
void UI_GemWheel::RefreshResultAndUI() {
    mSpin_.randRaius = Random::Range(-205, -155);
    ShowPrice(Manager<EventCounters>().mConsumeGemCount_);
    Text_PlayTime->SetText(Format(mStrPlayTimes_, SpinsLeft()));
    mSpin_.Reset();
}

// Writes both copies of the price: NextPrice reads the member, while StartSpin and the gem
// listener read EventCounters.
void UI_GemWheel::TakePrice(int price) {
    mConsumeGemCountFromTcp_ = price;
    Manager<EventCounters>().mConsumeGemCount_ = price;
    ShowPrice(price);
}

void UI_GemWheel::ShowPrice(int price) {
    // Greyed under its red price while the gems are not held; its tap still says so and offers the gems.
    button_look::ShowPaying(Btn_Start->GetNode(), *Text_GemNum, price, Running<Wallet>().DiamondCount());
}

void UI_GemWheel::Leave() {
    if (mIsUpdate_) return;
    if (const auto windows = UI_Manager::GetInstance()) windows->RemoveWindowByName(NAME, true);
}

void UI_GemWheel::StartSpin() {
    // A tap is dropped without a tip while the wheel turns or a request is out, so two spins
    // cannot be under way from this window.
    if (mIsUpdate_ || mAsking_) return;
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    if (mIsActivityOver_) return void(Running<Tips>().ShowTips(kEndedText));
    if (SpinsLeft() < 1) return void(Running<Tips>().ShowTips(kNoSpinTip));
    // Equal is enough: with a price of 50, 50 gems may spin and 49 may not. The shortage is
    // reported once, and only when ShowTips returned true.
    if (Running<Wallet>().DiamondCount() < Manager<EventCounters>().mConsumeGemCount_) {
        AnalyticsCounters& counters = Manager<AnalyticsCounters>();
        if (Running<Tips>().ShowTips(kTooFewGemsTip, true) && !counters.mGewWheelPopBuyGem_) {
            counters.mGewWheelPopBuyGem_ = true;
            analytics::TrackEvent(kCategory, "text,GemturntableBuy_show");
            SaveCounters();
        }
        return;
    }
    // OnTurned clears this for success and refusal alike.
    mAsking_ = true;
    PlaneTcpOp::TurnGemWheel(
        [self = Handle<UI_GemWheel>(this)](bool success, int next, int segment, int gems, unsigned int left) {
            OnTurned(self, success, next, segment, gems, left);
        });
}

// Static, with the window passed as a handle, because the gems and spins have to be booked even
// when the window was closed during the request.
void UI_GemWheel::OnTurned(const Handle<UI_GemWheel>& self, bool success, int nextPrice, int segment, int gems,
                           unsigned int spinsLeft) {
    if (self) self->mAsking_ = false;
    if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
    // The server has booked the spin: its price, its win and the spins left are the game's whether or not the
    // wheel is still open; only the turning waits for the window.
    EventCounters& events = Manager<EventCounters>();
    // The spin costs the price shown before it, which the server named last; the reply names the next one.
    const int price = events.mConsumeGemCount_;
    // Takes the old price, which is why it was read before nextPrice replaces it further down.
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, "none");
    if (auto& data = Running<TimedOffers>().mGemWheelData_) {
        data->set_remainbuynumber(spinsLeft);
    } else {
        data = std::make_shared<GemWheelData>();
        data->set_remainbuynumber(spinsLeft);
    }
    EventSections::SaveGemWheelData(CurrentArchive(), true);
    // The net result, which may be negative: a win of 120 at a price of 50 reports 70, a win of 20
    // reports -30.
    analytics::TrackEvent("gemTurnTable_Get_Gem", Format("value,{0}", gems - price));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "start_gem_wheel", -price, false, false);
    events.mConsumeGemCount_ = nextPrice;
    Running<Wallet>().ChangeGoldOrDiamondWithEventName(ItemType::eDiamond, gems, true, "");
    // Numbers the spin just taken: 4 left gives 1, 0 left gives 5. The subtraction is unsigned, so
    // the limit also keeps a count above 5 from wrapping to a huge number.
    if (spinsLeft <= 4) analytics::TrackEvent(kCategory, Format("text,GemturntableStart_{0}", kFullSpins - spinsLeft));
    if (!self) return;
    self->mConsumeGemCountFromTcp_ = nextPrice;
    self->mSpin_.randResult = segment;
    self->mGetGemCount_ = gems;
    self->Btn_Start.SetActive(false);
    self->Text_PlayTime.SetActive(false);
    // Back to zero, both in the state and on the picture, so that the turn starts from the same
    // place whatever the last result was.
    self->mSpin_.angle = 0.f;
    if (self->Img_Wheel) self->Img_Wheel->SetLocalEuler(Vec3(0.f));
    // Set last, once the result and the angle are in place, because Update starts stepping the
    // wheel from them.
    self->mIsUpdate_ = true;
}

void UI_GemWheel::Update() {
    if (mIsUpdate_) {
        // The angle is drawn before the end is handled, so the wheel stands at its final place
        // when the prize window opens.
        const bool rests = mSpin_.Step();
        if (Img_Wheel) Img_Wheel->SetLocalEuler(Vec3(0.f, 0.f, mSpin_.angle));
        if (rests) {
            mIsUpdate_ = false;
            turnEnd();
        }
        if (mSpin_.Tick(Time::RealDelta())) mSpin_.PlayTick(this, Img_Hand ? Handle(&*Img_Hand) : Handle<Node>());
    }
    // Zero means no end is known. After the end RefreshTime leaves -1 here, which still passes.
    if (mEndTime_ == 0) return;
    mTimeInterval += Time::Delta();
    // The interval starts at 1, so the first frame with time passed fills in the countdown at once
    // instead of a second later.
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RefreshTime();
}

void UI_GemWheel::turnEnd() {
    const auto windows = UI_Manager::GetInstance();
    const auto prize = windows ? windows->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME) : nullptr;
    if (prize) {
        // OnTurned has already added the gems to the wallet; the prize window is there to show
        // them, not to pay them again.
        prize->mIsAddToStorage_ = false;
        prize->mAllDataList = {ItemData::CreateDiamondItem(mGetGemCount_)};
        prize->mTitleTag = false;
        prize->mDiamondEventName.clear();
        prize->LoadDataList();
        prize->ReadyToShow();
        // The button and the count come back when the prize window is gone, so the next spin
        // cannot start under it. The wheel may have been closed by then.
        prize->OnDestroyCallBack.Add([self = Handle<UI_GemWheel>(this)] {
            if (!self) return;
            self->Btn_Start.SetActive(true);
            self->Text_PlayTime.SetActive(true);
            self->RefreshResultAndUI();
        });
    }
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "local_get_gem_wheel_reward", mGetGemCount_,
                                                      false, false);
}

void UI_GemWheel::RebuildTimeFrame() {
    if (Bg_Black) Layouts::RebuildNow(*Bg_Black);
}

// Three stretches by the milliseconds left: from 61000 up the time is shown, from 1000 to 60999
// the event counts as ended and spins are refused, and below 1000 the expiry window comes.
void UI_GemWheel::RefreshTime() {
    const int64_t left = mEndTime_ - Calendar::GetTimeStamp(true);
    if (left >= kLastMinuteMillis) {
        Text_Chest_Activity->SetText(Format(mTimeStr_, TimedChests::GetTimeStr(static_cast<int>(left / 1000))));
        RebuildTimeFrame();
        return;
    }
    if (left >= 1000) {
        mIsActivityOver_ = true;
        if (!mIsTimeOver_) {
            Text_Chest_Activity->SetText(Tips::GetShowText(kEndedText));
            mIsTimeOver_ = true;
        }
        RebuildTimeFrame();
        return;
    }
    // Setting the end to -1 below makes this true once, so the later calls each second do not open
    // the expiry window again.
    if (mEndTime_ >= 1) {
        UI_Date_Update::ShowTimeExpiredWindow([self = Handle<UI_GemWheel>(this)] {
            // Removes the wheel directly rather than through Leave, so the expiry closes it even
            // in the middle of a turn.
            if (self && UI_Manager::GetInstance()) UI_Manager::GetInstance()->RemoveWindowByName(NAME, true);
        });
        mEndTime_ = -1;
    }
    mTimeInterval = 0.f;
    Manager<CurrentBattle>().IsClickResponse = false;
}

void UI_GemWheel::OnDisposed() {
    // The registered action holds a bare this, so it has to be taken out before the window is
    // gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_GemWheel, UI_WindowBase);

void UI_GemWheel_Rule::ShowLog(std::string_view text) const {
    Log::Info("[ UI_GemWheel_Rule:]{}", text);
}

void UI_GemWheel_Rule::Init() {
    // The rules name the wheel's prizes as its segments show them.
    if (std::vector<int64_t> prizes = Prizes(); Text_Desc_Odds && prizes.size() == kSegments) {
        // Indexes without a check, which the test for exactly six prizes above allows.
        const auto prize = [&](int segment) { return Counts::CountText(prizes[segment]); };
        Text_Desc_Odds->SetText(
            Format(ItemLook::FormatOf(Text_Desc_Odds), prize(0), prize(1), prize(2), prize(3), prize(4), prize(5)));
    }
    Btn_Close_Rule->OnClick.Add(this, [this] { CloseRule(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseRule(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseRule(); });
}

void UI_GemWheel_Rule::CloseRule() {
    // Done here and not in the key's action, so the button, the panel and the back key close the
    // rules in the same way.
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_GemWheel_Rule::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_GemWheel_Rule, UI_WindowBase);
