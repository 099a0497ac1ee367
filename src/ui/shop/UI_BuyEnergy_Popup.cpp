/*
 * Sells energy for gems, a video, a ticket or a battery, and keeps the buttons in step with the
 * counts that energy_purchase gives. A purchase checks its count, then books at once when the TCP
 * flag is off, or else after the server's yes; afterwards the window closes or redraws. Answers
 * can come after the window has gone, so their callbacks hold a Handle and test it before touching
 * the window, while the booking goes ahead regardless. A video takes a longer path: it listens for
 * ad events, and its booking waits in an action queued with AppFocus.
 */
#include "ui/shop/UI_BuyEnergy_Popup.h"

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/EnergyPurchases.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr std::string_view kPlacement = "freevideo";
// The four modes tell PlaneTcpOp::BuyEnergy what pays for the energy.
constexpr int kModeGems = 0;
constexpr int kModeVideo = 1;
constexpr int kModeTicket = 2;
constexpr int kModeBattery = 3;
constexpr int kNoVideoTip = 41;
/// The VIP medals raise the day's video purchases.
constexpr int kMedalChargeTypes[] = {20, 21, 36, 37, 42, 43};

void SetButton(const View<Button>& button, bool enabled) {
    if (button) button->SetInteractable(enabled);
}

}  // namespace

void UI_BuyEnergy_Popup::Init() {
    if (Text_TMP_Time) textStr = ItemLook::FormatOf(*Text_TMP_Time);
    if (Text_TMP) mText_PowerItemCount_ = ItemLook::FormatOf(*Text_TMP);
    if (Text_TMP_Time_Gem) mGemTimesStr_ = ItemLook::FormatOf(*Text_TMP_Time_Gem);
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& payId) {
        int id = 0;
        try {
            // stoi throws on text that does not start with a number or does not fit an int; such a
            // payload cannot name a medal and is passed over.
            id = std::stoi(payId);
        } catch (const std::exception&) {
            return;
        }
        const int type = Running<ChargePoints>().GetChargeInfoTypeFromPayId(id);
        for (const int medal : kMedalChargeTypes)
            if (type == medal) return UpdateUI();
    });
    UI_Manager::Listen(this, "RefreshShow_AD", [this] { RefreshVideoIcons(); });
    // Only the look follows the balance: whether the button takes a tap is the purchase's own to say.
    UI_Manager::Listen(this, "ChangeGoldOrDiamond", [this] { ShowGemPrice(); });
    // Shared by the close button, the backdrop and the back key. A finished purchase calls
    // ExitWindow itself and leaves the click flag as it is.
    const auto close = [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        ExitWindow();
    };
    if (Btn_Close) Btn_Close->OnClick.Add(this, close);
    if (Panel) Panel->OnClick.Add(this, [close](const PointerEvent&) { close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    if (Btn_GemBuy) Btn_GemBuy->OnClick.Add(this, [this] { OnGemBuy(); });
    if (Btn_VideoBuy) Btn_VideoBuy->OnClick.Add(this, [this] { OnVideoBuy(); });
    if (Btn_BatteryBuy) Btn_BatteryBuy->OnClick.Add(this, [this] { OnBatteryBuy(); });
    analytics::TrackEvent("Store_video", "text,energyvideo_show");
    RefreshVideoIcons();
    UpdateUI();
    CheckGemBuyInfo();
    RefreshPowerAddItem();
}

void UI_BuyEnergy_Popup::RefreshVideoIcons() {
    // A single ticket is enough to swap the video icon for the ticket icon. The number is written
    // only while there is a ticket to count.
    const int tickets = Running<Storage>().GetMovieTicketCount();
    if (Icon_Video) Icon_Video->SetActive(tickets < 1);
    if (Icon_VideoTicket) Icon_VideoTicket->SetActive(tickets >= 1);
    if (tickets >= 1 && Text_VideoTicket_Num) Text_VideoTicket_Num->SetText(std::to_string(tickets));
}

void UI_BuyEnergy_Popup::UpdateUI() {
    const int left = energy_purchase::VideoTimesLeft();
    if (Text_TMP_Time) Text_TMP_Time->SetText(Format(textStr, left));
    // This also lights the button again after OnVideoBuy has darkened it, provided the day has
    // purchases left.
    SetButton(Btn_VideoBuy, left > 0);
    if (Btn_VideoBuy) button_look::ShowCanAct(Btn_VideoBuy->GetNode(), left > 0);
}

void UI_BuyEnergy_Popup::CheckGemBuyInfo() {
    const int left = energy_purchase::GemTimesLeft();
    if (Text_TMP_Time_Gem) Text_TMP_Time_Gem->SetText(Format(mGemTimesStr_, left));
    // After a refused purchase the count has not fallen, so this gives the button its taps back.
    SetButton(Btn_GemBuy, left > 0);
    ShowGemPrice();
}

void UI_BuyEnergy_Popup::ShowGemPrice() {
    if (!Text_GemPrice || !Btn_GemBuy) return;
    // Too dear, the tap still says so and leads to the gems; none left today, it takes no tap.
    button_look::ShowPaying(Btn_GemBuy->GetNode(), *Text_GemPrice, kGemPrice, Running<Wallet>().DiamondCount());
    // Comes after ShowPaying so that the day's limit has the last word: with 500 gems but no
    // purchase left, the button still looks spent.
    if (energy_purchase::GemTimesLeft() <= 0) button_look::ShowCanAct(Btn_GemBuy->GetNode(), false);
}

void UI_BuyEnergy_Popup::RefreshPowerAddItem() {
    const int count = energy_purchase::BatteryCount();
    if (Text_TMP) Text_TMP->SetText(Format(mText_PowerItemCount_, count));
    SetButton(Btn_BatteryBuy, count > 0);
    if (Btn_BatteryBuy) button_look::ShowCanAct(Btn_BatteryBuy->GetNode(), count > 0);
}

void UI_BuyEnergy_Popup::ExitWindow() {
    // The flag is never cleared, so a second call, such as a late answer after the player has
    // closed the window, does nothing.
    if (mExiting_) return;
    mExiting_ = true;
    if (Panel) Panel->SetEnabled(false);
    SetButton(Btn_Close, false);
    SetButton(Btn_GemBuy, false);
    SetButton(Btn_VideoBuy, false);
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

void UI_BuyEnergy_Popup::DoCallNoticeLogic() {
    Manager<SessionServices>().DoStaminaRecallNotice();
}

void UI_BuyEnergy_Popup::OnGemBuy() {
    // A dark button is a purchase on its way, or none left today.
    if (energy_purchase::GemTimesLeft() <= 0 || (Btn_GemBuy && !Btn_GemBuy->IsInteractable())) return;
    // Exactly 100 gems are enough. With 99 the tip appears and the window stays open, its button
    // still lit.
    if (Running<Wallet>().DiamondCount() < kGemPrice) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    const Handle<UI_BuyEnergy_Popup> self(this);
    if (!*SessionFlags::IsUseTcp) {
        // An empty answer stands for a purchase with no server behind it; a server's answer is
        // passed as true, the energy and the refresh time.
        energy_purchase::BookGems({});
        return ExitWindow();
    }
    // The day's purchases left fall only with the answer: until it comes, a second tap would buy past them.
    SetButton(Btn_GemBuy, false);
    PlaneTcpOp::BuyEnergy(kModeGems, [self](bool success, int energy, int64_t refresh) {
        if (!success) {
            if (self) self->CheckGemBuyInfo();
            return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        }
        // Booked before the window is tested: the server has made the purchase, so it must count
        // even if the window has gone.
        energy_purchase::BookGems({true, energy, refresh});
        if (self) self->ExitWindow();
    });
}

void UI_BuyEnergy_Popup::OnVideoBuy() {
    // Darkened before anything else, so that a second tap cannot start another video or spend
    // another ticket while this one is under way.
    SetButton(Btn_VideoBuy, false);
    if (energy_purchase::VideoTimesLeft() <= 0) return;
    // A held ticket goes first: with one or more, no video is shown.
    if (Running<Storage>().GetMovieTicketCount() < 1) {
        if (!KeloSdk::Instance().HasRewardAd(std::string(kPlacement))) {
            Running<Tips>().ShowTips(kNoVideoTip);
            // Nothing was started, so the button is lit again for another try.
            SetButton(Btn_VideoBuy, true);
            return;
        }
        KeloSdkListener::ClearOnAdEvent();
        // The id is kept because StopListening needs it to take this listener off; the listener
        // captures this and must not outlive the window.
        mAdListener_ =
            KeloSdkListener::OnAdEvent->Add(this, [this](KeloSdk::AdEventType type, int id, const std::string& tag,
                                                         int adType) { OnAdEventCallBack(type, id, tag, adType); });
        Manager<SessionServices>().ShowVideoAd();
        analytics::TrackEvent("Store_video", "text,energyvideo_click");
        return;
    }
    const Handle<UI_BuyEnergy_Popup> self(this);
    const auto booked = [self](const energy_purchase::Answer& answer) {
        // BookTicket also says whether the window should close. If not, UpdateUI lights the button
        // again while purchases are left, and the icons follow the new ticket count.
        const bool close = energy_purchase::BookTicket(answer);
        if (!self) return;
        if (close) return self->ExitWindow();
        self->UpdateUI();
        self->RefreshVideoIcons();
    };
    if (!*SessionFlags::IsUseTcp) return booked({});
    // A refusal leaves the video button dark until the window is opened again.
    PlaneTcpOp::BuyEnergy(kModeTicket, [booked](bool success, int energy, int64_t refresh) {
        if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        booked({true, energy, refresh});
        UI_Manager::Refresh("Enter_Shop_UI");
    });
}

void UI_BuyEnergy_Popup::OnAdEventCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    // The video reports that it has started before it reports the reward: closing then would lose the reward.
    if (type == RewardAdShown || type == AdShown) return;
    // Past the two start reports, any event but the finished reward ends the attempt: nothing is
    // booked and the window closes.
    if (type != RewardAdShowFinished) {
        StopListening();
        return ExitWindow();
    }
    const Handle<UI_BuyEnergy_Popup> self(this);
    const auto grant = [self](const energy_purchase::Answer& answer) {
        // The booking waits in the queued action. It comes before the test of the window, so the
        // reward is kept even when the window has gone by then.
        AppFocus::PushADCloseAction([self, answer] {
            energy_purchase::BookVideo(answer);
            if (!self) return;
            self->StopListening();
            self->ExitWindow();
        });
    };
    if (!*SessionFlags::IsUseTcp) {
        Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
        return grant({});
    }
    PlaneTcpOp::BuyEnergy(kModeVideo, [self, grant](bool success, int energy, int64_t refresh) {
        if (!success) {
            if (self) self->StopListening();
            return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        }
        // The video is recorded only once the server has agreed; without a server it is recorded
        // at once.
        Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
        grant({true, energy, refresh});
    });
}

void UI_BuyEnergy_Popup::OnBatteryBuy() {
    if (energy_purchase::BatteryCount() <= 0) return;
    const Handle<UI_BuyEnergy_Popup> self(this);
    const auto booked = [self](const energy_purchase::Answer& answer) {
        energy_purchase::BookBattery(answer);
        // The window stays open, so batteries can be used one after another; the redraw darkens
        // the button when the count reaches 0.
        if (self) self->RefreshPowerAddItem();
    };
    if (!*SessionFlags::IsUseTcp) return booked({});
    PlaneTcpOp::BuyEnergy(kModeBattery, [booked](bool success, int energy, int64_t refresh) {
        if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        booked({true, energy, refresh});
    });
}

void UI_BuyEnergy_Popup::StopListening() {
    // May be called again without harm: the ad paths stop listening before they close the window,
    // and OnDisposed then finds no listener.
    if (mAdListener_ == ListenerId::eNone) return;
    KeloSdkListener::OnAdEvent->Remove(mAdListener_);
    mAdListener_ = ListenerId::eNone;
}

void UI_BuyEnergy_Popup::OnDisposed() {
    StopListening();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_BuyEnergy_Popup, UI_WindowBase);
