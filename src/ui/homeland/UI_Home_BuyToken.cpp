/*
 * Sells the homeland's pass through the store and keeps the season's countdown fresh while open.
 * Buy registers OnPassBought for the product and starts the payment; OnPassBought marks the window
 * as paid, then asks for the paid track and closes the window on success. If that request fails,
 * the mark stays, and the next press repeats the request instead of the payment.
 */
#include "ui/homeland/UI_Home_BuyToken.h"

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/payments/Payments.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "ui/homeland/HomelandRewardLook.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// Counted in frames, not time: at 60 frames a second the countdown is redrawn about once a second.
constexpr int kTimeFrames = 60;

}  // namespace

void UI_Home_BuyToken::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Home_BuyToken:]{}", text);
}

void UI_Home_BuyToken::Init() {
    // Read before RefreshTime writes to the label, as the countdown is formatted from this text
    // each time.
    Text_Event_TimeStr_ = ItemLook::FormatOf(Text_Event_Time);
    mHLBattlePassConfig_ = Running<TimedOffers>().mHLBattlePassConfig_;
    mChargePoint_ = Running<ChargePoints>().GetChargeInfoByPayId(Manager<HomelandPass>().mHL_PaySerial_);
    // Without a product the price stays as laid out, and Buy starts no payment.
    if (mChargePoint_) Text_Price->SetText(mChargePoint_->price_real);
    RefreshTime();
    Btn_Close->OnClick.Add(this, [this] { Close(); });
    Btn_Token->OnClick.Add(this, [this] { Buy(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
}

void UI_Home_BuyToken::Update() {
    if (Time::FrameCount() % kTimeFrames == 0) RefreshTime();
}

void UI_Home_BuyToken::RefreshTime() {
    homeland_look::ShowSeasonTimeLeft(Handle<Text>(Text_Event_Time), Text_Event_TimeStr_, mHLBattlePassConfig_.get());
}

void UI_Home_BuyToken::Buy() {
    Btn_Token->SetInteractable(false);
    if (mPaid_) {
        // The server delivered this window's order, which booked the pass, and only the pass's answer was lost: it
        // is asked again, for a second purchase would be paid for nothing.
        OnPassBought();
    } else if (mChargePoint_) {
        const int payId = mChargePoint_->payID;
        Payments& payments = Manager<Payments>();
        // Registered before the payment starts, so that even an immediate result finds it.
        payments.RegisterCustomPaymentCallBack(payId, &UI_Home_BuyToken::OnPassBought);
        // Paid already, with the payment's answer lost, the road sends the kept order again rather than sell twice.
        payments.PayWithPayload(payId, HTTPSendClient::UEncrypt(RewardSets::NewPaymentItems().SerializeAsString()));
    }
    // The purchase goes on outside the window.
    Btn_Token->SetInteractable(true);
}

// Static, so it looks the window up by type and works without one.
void UI_Home_BuyToken::OnPassBought() {
    if (const auto window = UI_Manager::Find<UI_Home_BuyToken>()) window->mPaid_ = true;
    HomelandPass::ActivatePaidTrack([](bool success) {
        if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        // The callback is given up only after success.
        Manager<Payments>().UnregisterCustomPaymentCallBack(Manager<HomelandPass>().mHL_PaySerial_);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_BuyToken::NAME);
    });
}

void UI_Home_BuyToken::OnDisposed() {
    // Without a product, Buy has registered no callback, so there is none to remove.
    if (mChargePoint_ && HasManager()) Manager<Payments>().UnregisterCustomPaymentCallBack(mChargePoint_->payID);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_BuyToken, UI_WindowBase);
