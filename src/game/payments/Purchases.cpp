#include "game/payments/Purchases.h"

#include "data/rewards/ChargePointInfo.h"
#include "game/state/Roster.h"
#include "game/state/equipment/EquipmentBag.h"
#include "protocol/common/Offers.pb.h"

std::shared_ptr<ChargePointInfo> Purchases::GetChargeInfoByType(ChargeType type) const {
    for (const auto& [payId, product] : mChargePointInfos_) {
        if (product->index == static_cast<int>(type)) return product;
    }
    return nullptr;
}

bool Purchases::IsTaken(ChargeType type, const OrderedSet<int>& payIds) const {
    const auto product = GetChargeInfoByType(type);
    if (!product || payIds.contains(product->payID)) return true;
    // The server stops offering the first-purchase pack once it is bought.
    return type == ChargeType::eSpecialGift && mPaymentKAC_ && !mPaymentKAC_->has_specialgift();
}

bool Purchases::IsGetFirstPayGift() const {
    if (!mPaymentKAC_ || !mPaymentKAC_->has_specialgift()) return true;
    // While the gift is on offer, it counts as had once the plane that its piece belongs to is owned.
    const int piece = Running<EquipmentBag>().mFirstPayGiftEquipTag_;
    const Roster& roster = Running<Roster>();
    return (piece == 2 && roster.IsPlaneGot(PlaneType::PlaneComet)) ||
           (piece == 3 && roster.IsPlaneGot(PlaneType::PlaneGrey));
}
