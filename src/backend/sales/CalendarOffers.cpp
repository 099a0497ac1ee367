// The packs that the event calendar offers, as server offers: whatever runs now for the player can be bought by its
// pay id, and brings what its record names.

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/sales/ServerOffers.h"
#include "protocol/common/Offers.pb.h"

namespace backend {
namespace {

void AddPack(std::vector<ServerOffer>& offers, const KAC& pack, bool goldInHours = false,
             std::string boughtCounter = {}) {
    if (pack.payid() > 0) offers.push_back({pack, goldInHours, std::move(boughtCounter)});
}

/// A daily gift's purchases by this player in this run.
std::string DailyGiftCounter(const EventRun& run, uint32_t payId) {
    return "dailyGift.bought." + std::to_string(run.Id()) + "." + std::to_string(payId);
}

KAC* DailyPack(DailyGifts& gifts, int slot) {
    switch (slot) {
        case 0:
            return gifts.mutable_giftpack1();
        case 1:
            return gifts.mutable_giftpack2();
        case 2:
            return gifts.mutable_giftpack3();
        case 3:
            return gifts.mutable_giftpack4();
        default:
            return gifts.mutable_giftpack5();
    }
}

/// The packs' left times, less what the player bought of each in this run.
void PutDailyGiftsLeft(Call& call, const EventRun& run, google::protobuf::Message& record) {
    auto& gifts = static_cast<DailyGifts&>(record);
    for (int slot = 0; slot < 5; ++slot) {
        KAC& pack = *DailyPack(gifts, slot);
        if (pack.payid() == 0) continue;
        const int64_t bought = call.ledger.Counter(DailyGiftCounter(run, pack.payid()));
        pack.set_lefttimes(static_cast<uint32_t>(std::max<int64_t>(0, int64_t{pack.lefttimes()} - bought)));
    }
}

/// Changes with every daily pack bought, so that the set is sent again.
int64_t DailyGiftsVersion(Call& call) {
    int64_t total = 0;
    for (const EventRun& run : call.Events().Running(events::kDailyGift, call.Moment())) {
        auto gifts = run.Record<DailyGifts>();
        for (int slot = 0; slot < 5; ++slot) {
            const KAC& pack = *DailyPack(gifts, slot);
            if (pack.payid() != 0) total += call.ledger.Counter(DailyGiftCounter(run, pack.payid()));
        }
    }
    return total;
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
            AddPack(offers, *pack, false, DailyGiftCounter(run, pack->payid()));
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

/// A dynamic offer's purchase by this player in this run.
std::string DynamicOfferCounter(uint64_t runId, uint32_t payId) {
    return "dynamicOffer.bought." + std::to_string(runId) + "." + std::to_string(payId);
}

/// A dynamic offer is bought once in its run, as the game keeps it: a second order of it is refused.
void BookDynamicOffer(Call& call, const ServerOffer& offer) {
    const std::string counter = DynamicOfferCounter(offer.runId, offer.pack.payid());
    if (call.ledger.Counter(counter) != 0)
        throw Refusal(ServerError::eAlreadyClaimed, "this run's dynamic offer was bought before");
    call.ledger.SetCounter(counter, 1);
}

std::vector<ServerOffer> DynamicOffers(Call& call) {
    std::vector<ServerOffer> offers;
    for (const EventRun& run : RunningFor(call, events::kDynamicOffer)) {
        const auto& record = run.Record<DynamicOffer>();
        if (record.payid() == 0) continue;
        ServerOffer offer;
        offer.pack.set_payid(record.payid());
        *offer.pack.mutable_goods() = record.goods();
        *offer.pack.mutable_equipments() = record.equipments();
        offer.runId = run.Id();
        offer.sold = &BookDynamicOffer;
        offers.push_back(std::move(offer));
    }
    return offers;
}

const OfferSourceRegistration kFlashSales(&FlashSales);
const OfferSourceRegistration kDailyGifts(&DailyGiftPacks);
const EventPartRegistration kDailyGiftsLeft({.kind = events::kDailyGift,
                                             .personalise = &PutDailyGiftsLeft,
                                             .version = &DailyGiftsVersion});
const OfferSourceRegistration kSinglePacks(&SinglePacks);
const OfferSourceRegistration kDynamicOffers(&DynamicOffers);

}  // namespace
}  // namespace backend
