#pragma once

/// The sections of the shop page that other windows scroll it to, by the refresh "UpdateShopUI_ScrollTo".
struct ShopPageIndex {
    static constexpr int PageShopIndex_MonthlyGift = 4;
    static constexpr int PageShopIndex_ChestGroup = 6;
    static constexpr int PageShopIndex_GemGroup = 7;
    static constexpr int PageShopIndex_CoinGroup = 8;
    static constexpr int PageShopIndex_VantorExchange = 9;
    static constexpr int PageShopIndex_SelfShop = 10;
};
