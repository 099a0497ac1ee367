#include "ui/platform/UI_PretendStore.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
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
    // What the sheet shows is sold as it stands now, though the player may confirm it later.
    mOpenedAt_ = Engine::Current().GetClock().UtcMillis();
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
    if (!bought) {
        KeloSdkListener::Post("onPaymentCanceled", id);
        return Close();
    }
    Btn_Confirm->SetInteractable(false);
    Btn_Cancel->SetInteractable(false);
    Btn_Close->SetInteractable(false);
    // The store's server keeps the receipt of the sale, with the payload and the player's account, and names its
    // order; the sheet says yes only once it has, and a sale that it refuses or does not answer is the store's no.
    // What it answers reaches the game even when the sheet has gone by then, since the money is taken.
    store_sales::Sell(mBillingId_, mPayload_, mOpenedAt_,
                      [id, self = Handle<UI_PretendStore>(this)](std::optional<store_sales::Sale> sold) {
                          if (sold) {
                              KeloSdkListener::Post("onPaymentSuccessWithPayloadAndOrderInfo",
                                                    id + "|" + sold->payload + "|" + sold->order);
                              KeloSdkListener::Post("onPaymentSuccess", id);
                          } else {
                              KeloSdkListener::Post("onPaymentFail", id);
                          }
                          if (self) self->Close();
                      });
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
