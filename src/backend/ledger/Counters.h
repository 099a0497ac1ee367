#pragma once

// Ledger counters that more than one handler reads or sets. Those named "day." end with the server's day.

namespace backend::counters {

/// The campaign battles settled today: the day's first pays double.
inline constexpr const char* kFirstBattlePlayed = "day.campaign.played";
/// The level (index + 1) of the campaign battle that has been entered and not settled, or 0. A resume sends the same
/// entry again and pays nothing; giving the battle up clears it.
inline constexpr const char* kOpenBattle = "campaign.open";
/// The endless run that has been entered and not settled, or 0. A resume enters it again and pays nothing; giving
/// the battle up clears it.
inline constexpr const char* kOpenEndlessRun = "endless.open";
/// Set when the day's time reward is collected.
inline constexpr const char* kTimeRewardTaken = "day.timeRewardTaken";
/// Set when the shop page's free gems, and its free gold, have been claimed today.
inline constexpr const char* kShopVideoGemsTaken = "day.shopVideo.gems";
inline constexpr const char* kShopVideoGoldTaken = "day.shopVideo.gold";
/// The shop page's free gems, for an advert or a video ticket, once a day; login reports the amount.
inline constexpr int kShopVideoGems = 30;
/// Set when the day's task state has been stored, so that login sends it back instead of a new day.
inline constexpr const char* kDailyTasksKept = "day.dailyTasksKept";

/// When the month cards were bought, Unix ms, or 0. A card lasts 30 days; a permanent one has its own counter,
/// above 0 once it is owned. Payments set them; login reports them and stamina follows them.
inline constexpr const char* kDiscountCardBought = "card.discount.bought";
inline constexpr const char* kHonourCardBought = "card.honour.bought";
inline constexpr const char* kDiscountCardForever = "card.discount.forever";
inline constexpr const char* kHonourCardForever = "card.honour.forever";
/// The days on which the player has logged in, each counted at its first login; login reports them, and the game's
/// login packs follow them.
inline constexpr const char* kLoginDays = "login.days";
inline constexpr const char* kLoggedInToday = "day.login.counted";
/// The return (its login, Unix ms) for which the come-back discount card was given.
inline constexpr const char* kComeBackCardGiven = "comeback.cardGiven";

/// Set when the lessons' free legend chest has been booked: the chest lesson is over, whatever the game reports.
inline constexpr const char* kLessonChestBooked = "chest.teach";
/// The piece that the player wished for in the wishing bottle (table index × 1000 + row, 0 for none), and its count;
/// the chests' replies and login report them.
inline constexpr const char* kChestWish = "chest.wish";
inline constexpr const char* kChestWishRate = "chest.wishRate";

/// The player's language at its last login, its place in kLanguageCodes: what the server writes to it is in it.
inline constexpr const char* kLanguage = "profile.language";

/// Points towards a free remake card: each remake adds its materials' qualities less 5, and 20 win the card.
/// Login reports them as the record's recastTimes.
inline constexpr const char* kRemakePoints = "equipment.remake.points";
/// What the store's deliveries have cost the player, in US cents; above 0, login reports a paying player.
inline constexpr const char* kTotalPaidCents = "pay.total.cents";
/// How many of the store's deliveries the player had; login reports them with the total paid.
inline constexpr const char* kPayments = "pay.total.count";
/// Followed by a gem pack's row: how often the pack was bought. The first purchase of each is doubled.
inline constexpr const char* kGemPackBought = "pay.gems.bought.";
/// The gem packs that the client keeps a bit of, the first purchase of each being doubled.
inline constexpr int kGemPackBits = 32;

}  // namespace backend::counters
