/*
 * Fills the purchase pop-up from the purchase data and the season's state, starts the payment and
 * closes when a payment for the pass is reported. Buying has two halves: Buy hands the charge over
 * and returns, and OnPaymentResult, called by a broadcast message, decides whether the result
 * concerns this product. Both ways out use the window's run-out action if there is one and
 * otherwise close directly.
 */
#include "ui/menu/pass/UI_TokenBuy_Popup.h"

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/Facets.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/ChargePoints.h"
#include "protocol/common/BattlePasses.pb.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

void UI_TokenBuy_Popup::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseRoad(); });
    Btn_Close->OnClick.Clear();
    Btn_Close->OnClick.Add(this, [this] { CloseRoad(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseRoad(); });
    Btn_YellowFull->OnClick.Add(this, [this] { Buy(); });
    Listen("PaymentResultWithPayload", &UI_TokenBuy_Popup::OnPaymentResult);
    analytics::TrackEvent("show_vantor_medal");
    // One of the two texts shows, never both. mLastTag has to be set before Init, since it is not
    // read again.
    Text_Unlock.SetActive(!mLastTag);
    Text_MaxLevel.SetActive(mLastTag);
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(ChargeType::eBattlePassNew);
    // Without a charge the price stays empty, and Buy then does nothing.
    Text_Price->SetText(mChargeInfo ? mChargeInfo->price_real : std::string());
    const auto& season = Running<SeasonPass>().mBattlePassConfig;
    Text_Event_Time->GetNode().SetActive(season != nullptr);
    if (!season) return;
    std::string remaining;
    Manager<Calendar>().GetRemainingTimeStr(season->expiretime(), remaining);
    Text_Event_Time->SetText(Format(ItemLook::FormatOf(Text_Event_Time), remaining));
}

void UI_TokenBuy_Popup::CloseRoad() {
    // The button and the backdrop are switched off first, so that a second tap on either cannot
    // start the run-out again.
    Btn_Close->SetInteractable(false);
    Panel->SetEnabled(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetComponent<UI_Window>())
        window->RunOutAction();
    else
        Close(true);
}

void UI_TokenBuy_Popup::Buy() {
    if (Running<SeasonPass>().mHasPassToken_ || !mChargeInfo) return;
    Manager<Payments>().PayChargePoint(*mChargeInfo);
}

void UI_TokenBuy_Popup::OnPaymentResult(const std::string& text) {
    const auto payId = TryParse<int>(text);
    if (!payId) return;
    // The message carries the id of whatever was paid for, so text that is no number, or an id of
    // another charge type, leaves the pop-up open.
    if (Running<ChargePoints>().GetChargeInfoTypeFromPayId(*payId) != static_cast<int>(ChargeType::eBattlePassNew))
        return;
    Btn_Close->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetComponent<UI_Window>())
        window->RunOutAction();
    else
        Close(true);
}

void UI_TokenBuy_Popup::OnDisposed() {
    // The registered callback captures this window, so it is removed before the base class
    // disposes of it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_TokenBuy_Popup::ClearUIComponents() {
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Panel);
    release(Text_Unlock);
    release(Text_MaxLevel);
    release(Btn_Close);
    release(Btn_YellowFull);
    release(Text_Price);
    release(Text_Event_Time);
}

REGISTER_CLASS(UI_TokenBuy_Popup, UI_WindowBase);
