/*
 * Shows the piggy bank's gems between its base and its cap, with the time left, and sells its
 * contents. The figures come from the PiggyBank manager and the product from the pay id in
 * RedPoints; the window keeps no copy of either. Init draws once, and Update then refreshes just
 * the countdown. Buy registers its two callbacks before it starts the payment: one fetches the
 * bank again and redraws it, the other closes the window.
 */
#include "ui/shop/offers/UI_PiggyBank.h"

#include <string>

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "game/offers/PiggyBank.h"
#include "game/payments/Payments.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/SessionServices.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "ops/payment/PaymentOps.h"
#include "protocol/common/Offers.pb.h"

namespace {

// Shown when the bank cannot be fetched after a purchase.
constexpr int kServerFailureTip = 168;

/// The three banks of the calendar have analytics names of their own.
std::string BoughtEvent(int payId) {
    // Pay ids 239 to 241 become 1 to 3, so 240 gives buy_finish_piggy2. Any other id gives an
    // empty name, for which the caller sends no event.
    if (payId < 239 || payId > 241) return {};
    return "buy_finish_piggy" + std::to_string(payId - 238);
}

}  // namespace

float UI_PiggyBank::Fill(uint32_t base, uint32_t current, uint32_t cap) {
    // A bank that cannot grow is as full as it will be, rather than a bar of 0/0.
    if (cap <= base) return 1.f;
    // The share of the way from base to cap: base 100, current 250 and cap 400 give 150 / 300 =
    // 0.5. Converting before subtracting matters, as unsigned numbers would wrap if current were
    // below base.
    return static_cast<float>((static_cast<double>(current) - base) / (static_cast<double>(cap) - base));
}

void UI_PiggyBank::Init() {
    initUI();
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, false);
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, close);
    if (Btn_PiggyBank) Btn_PiggyBank->OnClick.Add(this, [this] { Buy(); });
    RefreshTime();
}

void UI_PiggyBank::Update() {
    // Once in 60 frames is enough for a countdown; Init makes the first call, so the label need
    // not wait for it.
    if (Time::FrameCount() % 60 == 0) RefreshTime();
}

void UI_PiggyBank::initUI() {
    const auto& bank = Manager<PiggyBank>().mPiggyBankData_;
    if (!bank) return;
    // A bank at or above its cap counts as full, which swaps the tips for the full-level text and
    // the offer image.
    const bool full = bank->maxdiamond() <= bank->curdiamond();
    Text_MaxLevel.SetActive(full);
    Img_Offer.SetActive(full);
    Text_Tips.SetActive(!full);
    if (Text_Initial) Text_Initial->SetText(std::to_string(bank->basediamond()));
    if (Text_Finish) Text_Finish->SetText(std::to_string(bank->maxdiamond()));
    if (Text_GemNum) Text_GemNum->SetText(std::to_string(bank->curdiamond()));
    if (Slider_PiggyBank)
        Slider_PiggyBank->SetFraction(Fill(bank->basediamond(), bank->curdiamond(), bank->maxdiamond()));
    const int payId = Manager<RedPoints>().mPigBankPayID_;
    // -1 stands for no product; the gem figures are already drawn, and price and title keep their
    // text.
    if (payId == -1) return;
    if (const auto product = Running<ChargePoints>().GetChargeInfoByPayId(payId)) {
        if (Text_Price) Text_Price->SetText(product->price_real);
        if (Title_Text) Title_Text->SetText(product->name());
    }
}

void UI_PiggyBank::RefreshTime() {
    const auto& bank = Manager<PiggyBank>().mPiggyBankData_;
    // An end time below 1 means there is nothing to count down to, so the label is hidden.
    if (!bank || bank->endtime() < 1) return Text_EndTime.SetActive(false);
    Text_EndTime.SetActive(true);
    if (const auto time = offer::EndCountDownText(bank->endtime(), Calendar::GetTimeStamp(false)))
        Text_EndTime->SetText(*time);
}

void UI_PiggyBank::Buy() {
    if (!Btn_PiggyBank) return;
    // Locked while the purchase is being set up and unlocked on the last line, also when no
    // product is found.
    Btn_PiggyBank->SetInteractable(false);
    const int payId = Manager<RedPoints>().mPigBankPayID_;
    const auto product = payId == -1 ? nullptr : Running<ChargePoints>().GetChargeInfoByPayId(payId);
    if (product) {
        const Handle<UI_PiggyBank> self(this);
        const int bought = product->payID;
        Payments& payments = Manager<Payments>();
        // Registered before BuyEmpty, so the callback is in place whenever the result comes. It
        // copies the pay id and a handle, and needs nothing else of the window.
        payments.RegisterCustomPaymentCallBack(bought, [self, bought] {
            // The reply may come after the window has gone: the bank is the game's, and only the drawing is ours.
            PaymentOps::GetPiggBankData([self](bool ok) {
                if (!ok) return SessionServices::ShowTips(kServerFailureTip);
                if (self) self->initUI();
            });
            // Sent without waiting for the bank's reply, so a failed fetch does not lose the
            // event.
            if (const std::string event = BoughtEvent(bought); !event.empty()) analytics::TrackEvent(event);
        });
        payments.RegisterPaymentGotItemDestoryCallback([self] {
            // Closes the window if it is still there, then unregisters, so a later purchase
            // elsewhere does not run this callback.
            if (self) self->Close(true);
            Manager<Payments>().RemovePaymentGotItemDestoryCallback();
        });
        offer::BuyEmpty(bought);
    }
    Btn_PiggyBank->SetInteractable(true);
}

void UI_PiggyBank::OnOfferDisposed() {
    // Drops the closing callback with the window it would close. The one registered by pay id is
    // not touched here, so a late payment can still refresh the bank.
    Manager<Payments>().mGotItemDestoryCallback_ = nullptr;
}

REGISTER_CLASS(UI_PiggyBank, OfferWindow);
