#pragma once

#include <cstdint>
#include <optional>

class DataSets;
class PaymentItems;
class RewardItems;

namespace PlaneTcp {
class Person;
}

namespace backend {

class Ledger;

/// The contents of a pack whose row of the store's table lists them, worked out by the server: from the row's links
/// (table, row, count, and for packs with choices the key of the group that a link belongs to), from the player's
/// own record where a count follows the player's idle gold, and from the payload only as far as it names the
/// player's picks among the row's options. Random pieces and materials are left as they are, for the caller to roll.
///
/// - Packs with picks (the custom gifts, the monthly packs, the first-purchase pack's leading piece): the payload must
/// be what the game builds from the
///   fixed part and exactly one option of each slot; any other payload is refused with eBadRequest.
/// - Rescue and supply gold: gold of the player's idle income by the pack's multiplier, and the row's other goods.
/// - The supply offers' pieces: one weapon and one armour at most, of the offer's quality, level 1 and no set.
/// - The flash sale's own pack: 1 to 40 pieces chosen among the offered ones, at most four kinds, 60 gems a piece.
/// - Level, login and boost packs: the row's goods with gold by the pack's rule from the player's idle income, and of
///   the pieces that the row lists, exactly the one that the player chose.
/// - Every other row with links: those links, whatever the payload says; a legend box's chests are rolled by the
///   server, not by the game.
///
/// Nothing for a row without links, whose product has no contents of its own here.
std::optional<RewardItems> PackContents(const DataSets& tables, const PlaneTcp::Person& record, int chargeType,
                                        const PaymentItems& asked);

/// Refuses with eNotUnlocked a pack that the game offers for a while after an event in the player's progress, before
/// the player's record has come to that event: a level pack before the rank level (counted from 1, as the game shows
/// it) has reached its level; a login pack before the player has logged in on as many days as its day; a boost pack,
/// which follows a stage failed twice, before the furthest stage has reached the first stage that its pack is for,
/// and a paying player's boost pack for a player who never paid. Any other pack passes.
void RefuseUnoffered(const Ledger& ledger, const PlaneTcp::Person& record, int chargeType);

/// The gold of a supply or rescue pack before its multiplier: the third gold pack's gold and 72 hours of the player's
/// idle income at the older rate plus one a minute, rounded to thousands half up and at least 1000.
int64_t RoundedIdleGold(const DataSets& tables, const PlaneTcp::Person& record);

}  // namespace backend
