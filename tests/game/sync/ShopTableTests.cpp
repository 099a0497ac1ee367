/*
 * The shop catalogue's lists are read as the game loads them, then some are overwritten in memory
 * to reach the edge cases. Claimed fund steps live as tags on the list entries and are packed into
 * bits on demand, while bought counts come from EventCounters. Looking up something the catalogue
 * does not know gives null or 0.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/shop/LevelFund.h"
#include "game/offers/EventCounters.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/game/NewPlayer.h"

TEST_CASE("the growth funds' claimed steps travel as one bit array, and a short one clears the rest") {
    NewPlayer game;
    ShopCatalogue& shop = Running<ShopCatalogue>();
    REQUIRE_FALSE(shop.mLevelFundList_.empty());
    REQUIRE_FALSE(shop.mLevelFundList2_.empty());
    const size_t first = shop.mLevelFundList_.size();
    CHECK(shop.GetLevelFundReturnGemCount(0) == shop.GetLevelFundReturnGemCount(1));
    CHECK_FALSE(shop.IsLevelFundClaimedAll(2));

    // The first fund's steps come first and the second's follow directly. If the first had 8
    // steps, bit 8 would be the second fund's first step. Either list changing its length
    // therefore shifts or resizes what is exchanged.
    std::vector<bool> bits(first + shop.mLevelFundList2_.size(), true);
    shop.mLevelFundGetBits(bits);
    CHECK(shop.IsLevelFundClaimedAll(1));
    CHECK(shop.IsLevelFundClaimedAll(2));
    CHECK(shop.mLevelFundGetBits() == bits);

    // Ends where the second fund begins. Steps without a bit count as unclaimed, so the tags set
    // above are cleared and do not linger.
    shop.mLevelFundGetBits(std::vector<bool>(first, true));
    CHECK(shop.IsLevelFundClaimedAll(1));
    CHECK_FALSE(shop.mLevelFundList2_.front()->mGotTag_);
    shop.mLevelFundGetBits({});
    CHECK_FALSE(shop.mLevelFundList_.front()->mGotTag_);
}

TEST_CASE("the dice shop groups its lines, and its cheapest price counts only lines with a price") {
    NewPlayer game;
    ShopCatalogue& shop = Running<ShopCatalogue>();
    REQUIRE_FALSE(shop.mDiceShopDataList_.empty());
    size_t grouped = 0;
    for (const auto& [group, lines] : shop.mDiceShopDataDic_) {
        for (const auto& line : lines) CHECK(line.mSortId_ == group);
        // The group sizes have to add up to the whole list, so no line is dropped or filed twice.
        grouped += lines.size();
    }
    CHECK(grouped == shop.mDiceShopDataList_.size());
    CHECK(shop.GetDiceShopDataBySortId(-5) == nullptr);
    CHECK(shop.mDiceShopDataList_.front().mItemData_ != nullptr);

    const auto priced = [](std::vector<int> prices) {
        std::vector<ShopCatalogue::DiceShopData> lines;
        for (const int price : prices) {
            lines.push_back({.mConsumeStarItemData_ = ItemData::Create(ItemType::eAdventureStar, price)});
        }
        return lines;
    };
    // Only the flat list is replaced; the lines grouped by sort id stay as loaded. The minimum is
    // taken from the flat list, and an empty one gives 0.
    shop.mDiceShopDataList_ = priced({5, 3, 8});
    CHECK(shop.GetConsumeItemMinCount() == 3);
    shop.mDiceShopDataList_ = priced({});
    CHECK(shop.GetConsumeItemMinCount() == 0);
}

TEST_CASE("a self-service piece costs the next column's price each time, and the last one's from then on") {
    NewPlayer game;
    ShopCatalogue& shop = Running<ShopCatalogue>();
    const int first = shop.GetSelfServiceEquipPrice(0, 0);
    CHECK(first > 0);
    CHECK(shop.mSelfServiceEquipPriceDic_.at(0).size() == 27);
    // There are 27 columns, numbered 0 to 26, so the thirty-first purchase, index 30, still pays
    // the price of column 26 and does not read past the end.
    CHECK(shop.GetSelfServiceEquipPrice(0, 30) == shop.GetSelfServiceEquipPrice(0, 26));
    CHECK(shop.GetSelfServiceEquipPrice(0, 3) == shop.mSelfServiceEquipPriceDic_.at(0)[3]);
    CHECK(shop.GetSelfServiceEquipPrice(1000, 0) == 0);

    Manager<EventCounters>().mSelfServiceShopBoughtTimes_ = {2, 5};
    CHECK(ShopCatalogue::GetSelfServiceShopBoughtTimes(1) == 5);
    // Only indexes 0 and 1 are recorded, so 2 lies past the end and counts as never bought.
    CHECK(ShopCatalogue::GetSelfServiceShopBoughtTimes(2) == 0);
}
