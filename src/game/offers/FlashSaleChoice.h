#pragma once

#include <memory>

class UserDifferentGift;
class UserThreeGifts;

/// How the flash sale chooses the set of three gifts that it offers for two hours, once a day, from what the player
/// lacks and how much the player usually pays. The state is UserDistinctOffer's; the sets are the server's list, in
/// which the position is the need: gems, chest keys, gold, upgrade scrolls, a pilot, evolution flakes.
namespace FlashSaleChoice {

inline constexpr int kOfferSeconds = 7200;
inline constexpr int kNeeds = 6;
inline constexpr int kPilotNeed = 4;

/// How many of the chosen set's three gifts are bought.
int BoughtCount(int boughtBits);
/// The set of a need's price tier; null for a tier that the server left empty.
const UserThreeGifts* Tier(const UserDifferentGift& need, int tier);
/// The tier that the player's payments point to, trying the cheapest first for one who never paid; -1 for none.
int TierFor(const UserDifferentGift& need);
/// A record that is kept, not sold out and inside its two hours.
bool IsOfferLive(int64_t nowS);
/// Keeps, renews or gives up the record, and else chooses a new set. True when a set is on offer, which then pops.
bool RunDayCheck(int64_t nowS);
/// Records a choice; false, changing nothing, without a set.
bool SetNewUserDistictGift(int index1, int index2, const UserThreeGifts* data, int64_t nowS);
/// Marks bought, and saves, the pack of the chosen set that a payment was for: the first, the second, or the third
/// place, which goes to the pack that the player puts together (`playersOwnPack`) unless the set is sold as three
/// packs. False, changing nothing, when the payment was for none of them.
bool BookPurchase(int payId, bool threePacks, bool playersOwnPack);

}  // namespace FlashSaleChoice
