/*
 * Shows one paid product with a description supplied by its creator, and buys it with the
 * product's full reward list.
 */
#include "ui/shop/pay/List_Item_DesSAComponent.h"

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "net/convert/RewardSets.h"
#include "protocol/common/Items.pb.h"

// Only stores the values; OnStart reads them, so this must run first.
void List_Item_DesSAComponent::Init(int chargeType, std::string description) {
    mIndex_ = chargeType;
    mDes = std::move(description);
}

void List_Item_DesSAComponent::OnStart() {
    const auto product = Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(mIndex_));
    // An unknown charge type leaves the row unfilled and its button without a handler.
    if (!product) return;
    if (const std::string name = product->name(); !name.empty()) Text_Title->SetText(name);
    Text->SetText(product->price_real);
    Text_Des->SetText(mDes);
    Btn_Buy->OnClick.Add(this, [this, product] {
        PaymentItems payload = RewardSets::ConstructNewPaymentItems(product->rewards);
        // Read at the press, so later changes to the flag count.
        payload.set_testpay(mTestPay);
        Manager<Payments>().PayWithUnEncryptPayload(product->payID, payload);
    });
}

REGISTER_CLASS(List_Item_DesSAComponent, Component);
