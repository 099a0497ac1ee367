#include <doctest/doctest.h>

#include "data/shop/LevelFund.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/client/NewPlayer.h"

TEST_CASE("the growth funds' claimed steps travel as one bit array, and a short one clears the rest") {
    NewPlayer game;
    ShopCatalogue& shop = Running<ShopCatalogue>();
    REQUIRE_FALSE(shop.mLevelFundList_.empty());
    REQUIRE_FALSE(shop.mLevelFundList2_.empty());
    const size_t first = shop.mLevelFundList_.size();
    CHECK(shop.GetLevelFundReturnGemCount(0) == shop.GetLevelFundReturnGemCount(1));
    CHECK_FALSE(shop.IsLevelFundClaimedAll(2));

    std::vector<bool> bits(first + shop.mLevelFundList2_.size(), true);
    shop.mLevelFundGetBits(bits);
    CHECK(shop.IsLevelFundClaimedAll(1));
    CHECK(shop.IsLevelFundClaimedAll(2));
    CHECK(shop.mLevelFundGetBits() == bits);

    shop.mLevelFundGetBits(std::vector<bool>(first, true));
    CHECK(shop.IsLevelFundClaimedAll(1));
    CHECK_FALSE(shop.mLevelFundList2_.front()->mGotTag_);
    shop.mLevelFundGetBits({});
    CHECK_FALSE(shop.mLevelFundList_.front()->mGotTag_);
}
