#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/common/Offers.pb.h"

class DataSets;
class PaymentItems;
class RewardItems;

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// A pack that the server itself offers the player, as its record goes to the client: a flash sale's, a daily
/// gift's, a super-value or timed-login pack, a dynamic offer.
struct ServerOffer {
    KAC pack;
    /// The flash sales count their gold in hours of the player's idle income, not in gold.
    bool goldInHours = false;
    /// For an offer sold a limited number of times a run: the ledger counter of this player's purchases, which a
    /// sale raises; the pack's left times are what is left of them, and a sale at none is refused.
    std::string boughtCounter = {};
    /// The calendar's run that offers it, for an offer that books something of that run when it is sold.
    uint64_t runId = 0;
    /// What else a sale of the offer books, in the sale's transaction: the bank that comes next, a pass bought.
    void (*sold)(Call& call, const ServerOffer& offer) = nullptr;
};

/// The offers of one kind that are open to the call's player now.
using OfferSource = std::vector<ServerOffer> (*)(Call& call);

/// Registers a kind of server offer at start-up, in the file that serves it:
///
///     std::vector<ServerOffer> RunningDailyGifts(Call& call) { ... }
///     const OfferSourceRegistration kDailyGifts(&RunningDailyGifts);
///
/// An order whose pay id one of them offers now is delivered as that offer's contents.
class OfferSourceRegistration {
public:
    explicit OfferSourceRegistration(OfferSource source);
};

/// The offer under this pay id among those open to the player now, if any. Offers of several kinds, or several of one
/// kind (the flash sale's groups), may share a pay id with other contents: then it is the one whose contents the
/// window showed, as its payload names them (`shown`); none of them for a payload that names none, or no payload.
std::optional<ServerOffer> FindServerOffer(Call& call, int payId, const PaymentItems* shown = nullptr);

/// What the offer brings, worked out from its record and the player's record: its gold (for a flash sale, the gold of
/// its hours of idle income, rounded as the sale shows it), gems, goods, pieces, plane and pilot.
RewardItems OfferContents(const DataSets& tables, const PlaneTcp::Person& record, const ServerOffer& offer);

}  // namespace backend
