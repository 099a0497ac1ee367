/*
 * Takes in the fixed packs of the login and runs the chain of special offers that follows them.
 * CheckPaymentKAC stores and trims the record, and once the special gift is gone from it,
 * RefreshSpecialKACs fills the slot of the first pack in the chain not yet bought. Those packs are
 * built from the store's own product list. The state lives in Purchases and OfferLists, and the
 * getters only refer to it.
 */
#include "game/sync/SpecialOffers.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/session/TimedLogin.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/OfferLists.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Offers.pb.h"

namespace {

constexpr uint64_t kDayMillis = 86'400'000;

bool Bought(int payId) {
    return Running<Purchases>().mHadPayIdForChapterGift_.contains(payId);
}

/// A slot keeps what it held when the store has no such product.
void Fill(std::shared_ptr<KAC>& slot, int payId) {
    // A product that is listed but null still gets this far and empties the slot.
    if (Running<Purchases>().mChargePointInfos_.contains(payId)) slot = Running<SpecialOffers>().GetKACByPayId(payId);
}

}  // namespace

void SpecialOffers::CheckPaymentKAC(std::shared_ptr<::PaymentKAC> record) {
    Log::Info("[CheckPaymentKAC] {}", record ? record->ShortDebugString() : std::string());
    // The same object is changed below, so the changes show in the stored record too. Null is
    // stored as well and clears the old one.
    Running<Purchases>().mPaymentKAC_ = record;
    TimedLogin::CheckAndResetTimingloginTimeInfo();
    if (record) {
        // Presence is asked first because the mutable accessor would create a missing pack.
        for (KAC* pack : {record->has_dailypack1() ? record->mutable_dailypack1() : nullptr,
                          record->has_dailypack2() ? record->mutable_dailypack2() : nullptr}) {
            // The received end time is replaced: start 1,000 ends at 86,401,000.
            if (pack) pack->set_endtime(pack->starttime() + kDayMillis);
        }
        record->clear_logingift();
        if (Bought(kSpecialGiftPayId) || !record->has_specialgift()) {
            // Must come before the refresh, which does nothing while the record still has the
            // special gift.
            record->clear_specialgift();
            RefreshSpecialKACs(false);
        }
    }
    UI_Manager::Refresh("CheckPaymentKAC_Refresh");
}

void SpecialOffers::RefreshSpecialKACs(bool checkUserProperty) {
    const auto& record = Running<Purchases>().mPaymentKAC_;
    if (!record || record->has_specialgift()) return;
    OfferLists& slots = Running<OfferLists>();
    // Each step stops at the first pack not bought and leaves the later slots alone. With 27
    // bought and 29 not, slot 2 is emptied, slot 3 filled and slot 4 untouched.
    if (!Bought(kSecondSpecialPayId)) return Fill(slots.mSpecialKAC2_, kSecondSpecialPayId);
    slots.mSpecialKAC2_ = nullptr;
    if (!Bought(kThirdSpecialPayId)) return Fill(slots.mSpecialKAC3_, kThirdSpecialPayId);
    slots.mSpecialKAC3_ = nullptr;
    if (checkUserProperty) analytics::SetUserProperty("buy_special_offer123", 1);
    if (Bought(kFourthSpecialPayId)) {
        slots.mSpecialKAC4_ = nullptr;
    } else {
        Fill(slots.mSpecialKAC4_, kFourthSpecialPayId);
    }
}

// Builds a new pack on each call, so a caller may change it without touching the store's product.
std::shared_ptr<KAC> SpecialOffers::GetKACByPayId(int payId) const {
    const auto* point = Running<Purchases>().mChargePointInfos_.TryGet(payId);
    if (!point || !*point) return nullptr;
    auto pack = std::make_shared<KAC>();
    pack->set_payid(static_cast<uint32_t>(payId));
    uint32_t gold = 0, diamond = 0;
    // Gold and diamonds are summed, other items become goods and equipment goes to its own list;
    // any other reward is left out. Gold 100, gold 50 and diamonds 20 give gold 150, diamonds 20
    // and no goods.
    for (const auto& reward : (*point)->rewards) {
        if (const auto* item = dynamic_cast<const ItemData*>(reward.get())) {
            if (item->mItemType_ == ItemType::eGold) {
                gold += static_cast<uint32_t>(item->mCount_);
            } else if (item->mItemType_ == ItemType::eDiamond) {
                diamond += static_cast<uint32_t>(item->mCount_);
            } else {
                *pack->add_goods() = ItemConverters::ConvertFrom(*item);
            }
        } else if (const auto* piece = dynamic_cast<const BaseEquipmentData*>(reward.get())) {
            *pack->add_equipments() = ItemConverters::ConvertFrom(*piece);
        }
    }
    pack->set_gold(gold);
    pack->set_diamond(diamond);
    return pack;
}

const std::shared_ptr<::PaymentKAC>& SpecialOffers::PaymentKAC() const {
    return Running<Purchases>().mPaymentKAC_;
}

const std::shared_ptr<KAC>& SpecialOffers::SpecialKAC2() const {
    return Running<OfferLists>().mSpecialKAC2_;
}

const std::shared_ptr<KAC>& SpecialOffers::SpecialKAC3() const {
    return Running<OfferLists>().mSpecialKAC3_;
}

const std::shared_ptr<KAC>& SpecialOffers::SpecialKAC4() const {
    return Running<OfferLists>().mSpecialKAC4_;
}
