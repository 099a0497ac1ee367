#include "services/sdk/desktop/UI_PretendStore.h"

#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "services/sdk/KeloSdkListener.h"
#include "services/sdk/desktop/StoreSales.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_PretendStore::InitWithData(int billingId, std::string payload, std::string product, std::string price) {
    mBillingId_ = billingId;
    mPayload_ = std::move(payload);
    mProduct_ = std::move(product);
    mPrice_ = std::move(price);
}

void UI_PretendStore::Init() {
    Text_Product->SetText(mProduct_.empty() ? Localizer::Get("PretendStore_Product") : mProduct_);
    // The price is what the real store would ask; this one asks nothing.
    Text_Price->SetText(mPrice_.empty() ? Localizer::Get("PretendStore_Free")
                                        : mPrice_ + "  (" + Localizer::Get("PretendStore_Free") + ")");
    Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    Btn_Cancel->OnClick.Add(this, [this] { Cancel(); });
    Btn_Close->OnClick.Add(this, [this] { Cancel(); });
    // The sheet stands for the platform's own screen, which the back key dismisses before the game hears it.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Cancel(); });
}

void UI_PretendStore::Confirm() {
    Answer(true);
}

void UI_PretendStore::Cancel() {
    Answer(false);
}

void UI_PretendStore::Answer(bool bought) {
    if (std::exchange(mAnswered_, true)) return;
    const std::string id = std::to_string(mBillingId_);
    if (bought) {
        // The order text that the game server reads: the pay id, and an order number that no other order shares. The
        // store's server keeps the receipt of it, with the payload and the player's account.
        const std::string order = store_sales::Sell(mBillingId_, mPayload_);
        if (order.empty()) {
            KeloSdkListener::Post("onPaymentFail", id);
            Close();
            return;
        }
        // The money is taken now: the sale is in the store's book before the game hears of it.
        store_sales::Record({mBillingId_, mPayload_, order});
        KeloSdkListener::Post("onPaymentSuccessWithPayloadAndOrderInfo", id + "|" + mPayload_ + "|" + order);
        KeloSdkListener::Post("onPaymentSuccess", id);
    } else {
        KeloSdkListener::Post("onPaymentCanceled", id);
    }
    Close();
}

void UI_PretendStore::OnDisposed() {
    // A sheet closed any other way, such as by a scene change, is a purchase that did not happen.
    if (!mAnswered_) {
        mAnswered_ = true;
        KeloSdkListener::Post("onPaymentCanceled", std::to_string(mBillingId_));
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PretendStore, UI_WindowBase);
