// The packs that the event calendar offers, as server offers: whatever runs now for the player can be bought by its
// pay id, and brings what its record names.

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/sales/ServerOffers.h"
#include "protocol/common/Offers.pb.h"

namespace backend {
namespace {

void AddPack(std::vector<ServerOffer>& offers, const KAC& pack, bool goldInHours = false,
             std::string boughtCounter = {}) {
    if (pack.payid() > 0) offers.push_back({pack, goldInHours, std::move(boughtCounter)});
}

/// A pack's purchases by this player in this run, for a pack sold a few times a run.
std::string BoughtCounter(std::string_view kind, const EventRun& run, uint32_t payId) {
    return std::string(kind) + ".bought." + std::to_string(run.Id()) + "." + std::to_string(payId);
}

/// A daily gift's purchases by this player in this run.
std::string DailyGiftCounter(const EventRun& run, uint32_t payId) {
    return BoughtCounter("dailyGift", run, payId);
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

/// The pack's left times in the run: its record's, less what the player bought of it in the run.
void PutLeftTimes(Call& call, std::string_view kind, const EventRun& run, KAC& pack) {
    const int64_t bought = call.ledger.Counter(BoughtCounter(kind, run, pack.payid()));
    pack.set_lefttimes(static_cast<uint32_t>(std::max<int64_t>(0, int64_t{pack.lefttimes()} - bought)));
}

constexpr std::string_view kFlashSalePacks = "flashSale";
constexpr std::string_view kSuperValuePacks = "superValue";

UserThreeGifts* TierOf(UserDifferentGift& group, int tier) {
    switch (tier) {
        case 0:
            return group.mutable_threepack1();
        case 1:
            return group.mutable_threepack2();
        case 2:
            return group.mutable_threepack3();
        case 3:
            return group.mutable_threepack4();
        default:
            return group.mutable_threepack5();
    }
}

bool HasTier(const UserDifferentGift& group, int tier) {
    switch (tier) {
        case 0:
            return group.has_threepack1();
        case 1:
            return group.has_threepack2();
        case 2:
            return group.has_threepack3();
        case 3:
            return group.has_threepack4();
        case 4:
            return group.has_threepack5();
        default:
            return false;
    }
}

constexpr int kFlashSaleTiers = 5;
/// The pilots' group, whose set is the same whatever the player pays.
constexpr int64_t kPilotGroup = 5;

/// The spending tier that the player's own payments point to, by their average as the game reckons it: 0 for a
/// player who never paid, then up to 4.99, 9.99, 19.99 and above, each tried only while the ones before gave none.
int TierByPayments(const Ledger& ledger, const UserDifferentGift& group) {
    const int64_t times = ledger.Counter(counters::kPayments);
    const int64_t cents = ledger.Counter(counters::kTotalPaidCents);
    const auto upTo = [&](int64_t most) { return cents <= most * times; };  // the average, without a division
    if (times == 0 && HasTier(group, 0)) return 0;
    if (upTo(499) && HasTier(group, 1)) return 1;
    if (!upTo(499) && upTo(999) && HasTier(group, 2)) return 2;
    if (!upTo(999) && upTo(1999) && HasTier(group, 3)) return 3;
    if (!upTo(1999) && HasTier(group, 4)) return 4;
    return -1;
}

/// The player's tier of a flash sale's run: chosen by the player's payments when the player first meets the run,
/// and kept for the run, so that the packs that a window shows are still those that the server sells after a
/// purchase has moved the average. Kept as the tier plus one.
int FlashSaleTier(Call& call, const EventRun& run, const UserDifferentGift& group) {
    const std::string counter = "flashSale.tier." + std::to_string(run.Id());
    if (const int64_t kept = call.ledger.Counter(counter); kept > 0 && kept <= kFlashSaleTiers)
        return static_cast<int>(kept) - 1;
    const int tier =
        run.row->IntParam("group") == kPilotGroup ? (HasTier(group, 0) ? 0 : -1) : TierByPayments(call.ledger, group);
    if (tier >= 0) call.ledger.SetCounter(counter, tier + 1);
    return tier;
}

/// What the player sees of a flash sale's group: the player's own tier in every tier's place, so that whichever
/// tier the game's own choice lands on, the window shows the packs that the server sells this player, with what is
/// left of each in the run; with no tier for the player, none.
void PutFlashSaleTier(Call& call, const EventRun& run, google::protobuf::Message& record) {
    auto& group = static_cast<UserDifferentGift&>(record);
    const int tier = FlashSaleTier(call, run, group);
    if (tier < 0) {
        group.Clear();
        return;
    }
    UserThreeGifts own = *TierOf(group, tier);
    for (KAC* pack : {own.mutable_giftpack1(), own.mutable_giftpack2(), own.mutable_giftpack3()})
        PutLeftTimes(call, kFlashSalePacks, run, *pack);
    for (int place = 0; place < kFlashSaleTiers; ++place) *TierOf(group, place) = own;
}

void PutSuperValueLeft(Call& call, const EventRun& run, google::protobuf::Message& record) {
    PutLeftTimes(call, kSuperValuePacks, run, static_cast<KAC&>(record));
}

/// The packs of the player's tier of each group, each sold as often in the run as its record allows; groups share
/// pay ids, and a purchase brings the group's pack that the window showed.
std::vector<ServerOffer> FlashSales(Call& call) {
    std::vector<ServerOffer> offers;
    for (const EventRun& run : RunningFor(call, events::kFlashSale)) {
        const auto& group = run.Record<UserDifferentGift>();
        if (!group.has_threepack1()) continue;
        const UserThreeGifts& tier = group.threepack1();
        for (const KAC* pack : {&tier.giftpack1(), &tier.giftpack2(), &tier.giftpack3()})
            AddPack(offers, *pack, true, BoughtCounter(kFlashSalePacks, run, pack->payid()));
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

/// The super-value packs, each as often in its run as its record's left times, and the timed-login packs.
std::vector<ServerOffer> SinglePacks(Call& call) {
    std::vector<ServerOffer> offers;
    for (const EventRun& run : RunningFor(call, events::kSuperValue)) {
        const auto& pack = run.Record<KAC>();
        AddPack(offers, pack, false, BoughtCounter(kSuperValuePacks, run, pack.payid()));
    }
    for (const EventRun& run : RunningFor(call, events::kTimedLogin)) AddPack(offers, run.Record<KAC>());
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
const EventPartRegistration kFlashSaleTierPart({.kind = events::kFlashSale, .personalise = &PutFlashSaleTier});
const EventPartRegistration kSuperValueLeft({.kind = events::kSuperValue, .personalise = &PutSuperValueLeft});
const OfferSourceRegistration kDailyGifts(&DailyGiftPacks);
const EventPartRegistration kDailyGiftsLeft({.kind = events::kDailyGift,
                                             .personalise = &PutDailyGiftsLeft,
                                             .version = &DailyGiftsVersion});
const OfferSourceRegistration kSinglePacks(&SinglePacks);
const OfferSourceRegistration kDynamicOffers(&DynamicOffers);

}  // namespace
}  // namespace backend
