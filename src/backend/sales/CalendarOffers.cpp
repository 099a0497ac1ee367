// The packs that the event calendar offers, as server offers: whatever runs now for the player can be bought by its
// pay id, and brings what its record names.

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/sales/ServerOffers.h"
#include "protocol/common/Offers.pb.h"

namespace backend {
namespace {

void AddPack(std::vector<ServerOffer>& offers, const KAC& pack, bool goldInHours = false) {
    if (pack.payid() > 0) offers.push_back({pack, goldInHours});
}

std::vector<ServerOffer> FlashSales(Call& call) {
    std::vector<ServerOffer> offers;
    for (const EventRun& run : RunningFor(call, events::kFlashSale)) {
        const auto& group = run.Record<UserDifferentGift>();
        for (const UserThreeGifts* tier : {&group.threepack1(), &group.threepack2(), &group.threepack3(),
                                           &group.threepack4(), &group.threepack5()}) {
            for (const KAC* pack : {&tier->giftpack1(), &tier->giftpack2(), &tier->giftpack3()})
                AddPack(offers, *pack, true);
        }
    }
    return offers;
}

std::vector<ServerOffer> DailyGiftPacks(Call& call) {
    std::vector<ServerOffer> offers;
    for (const EventRun& run : RunningFor(call, events::kDailyGift)) {
        const auto& gifts = run.Record<DailyGifts>();
        for (const KAC* pack :
             {&gifts.giftpack1(), &gifts.giftpack2(), &gifts.giftpack3(), &gifts.giftpack4(), &gifts.giftpack5()})
            AddPack(offers, *pack);
    }
    return offers;
}

std::vector<ServerOffer> SinglePacks(Call& call) {
    std::vector<ServerOffer> offers;
    for (const std::string_view kind : {events::kSuperValue, events::kTimedLogin}) {
        for (const EventRun& run : RunningFor(call, kind)) AddPack(offers, run.Record<KAC>());
    }
    return offers;
}

std::vector<ServerOffer> DynamicOffers(Call& call) {
    std::vector<ServerOffer> offers;
    for (const EventRun& run : RunningFor(call, events::kDynamicOffer)) {
        const auto& offer = run.Record<DynamicOffer>();
        KAC pack;
        pack.set_payid(offer.payid());
        *pack.mutable_goods() = offer.goods();
        *pack.mutable_equipments() = offer.equipments();
        AddPack(offers, pack);
    }
    return offers;
}

const OfferSourceRegistration kFlashSales(&FlashSales);
const OfferSourceRegistration kDailyGifts(&DailyGiftPacks);
const OfferSourceRegistration kSinglePacks(&SinglePacks);
const OfferSourceRegistration kDynamicOffers(&DynamicOffers);

}  // namespace
}  // namespace backend
