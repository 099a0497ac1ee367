#pragma once

#include "data/table/DataType.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class CustomGift;
class DailyGifts;
class DiceConfigData;
class DynamicOffer;
class ForgingDataNew;
class ForgingTwoActivityData;
class GemWheel;
class GemWheelData;
class HorseRaceLampInfo;
class KAC;
class TotalPay;
class Rebate;
class SelfServicShop;
class UserDifferentGift;
class VantorExchange;

/// A facet of GameRunningData: the packs and shops that the server offers to this player.
class OfferLists {
public:
    /// Kept in their order of display, with what has not begun or has ended; the windows compare the times.
    void CheckDynamicOffers(const SharedList<DynamicOffer>& offers);
    /// Those that end and refresh first, then by their end.
    void CheckVantorExchangeList(const SharedList<VantorExchange>& entries);
    /// Those open at the player's furthest stage.
    SharedList<VantorExchange> GetValidVantorExchangeList() const;
    void CheckDailyGifts(std::shared_ptr<DailyGifts> gifts);
    void CheckDailyGifts(const SharedList<DailyGifts>& gifts);
    /// The set for the player's band of stages; null when there is none.
    std::shared_ptr<DailyGifts> GetDailyGifts() const;
    void CheckUserDifferentGifts(const SharedList<UserDifferentGift>& gifts);
    void CheckSuperValueGifts(const SharedList<KAC>& gifts);
    std::shared_ptr<KAC> GetSuperValueGift(bool isSmallGift) const;
    /// Null changes nothing. Nothing pops up by itself, whatever autoPop says.
    void CheckNewUserTotalPay(std::shared_ptr<TotalPay> pay, bool autoPop);
    void CheckNewUserDiceConfigs(std::shared_ptr<DiceConfigData> config);
    void CheckForgingTwoActivityData(const std::shared_ptr<ForgingTwoActivityData>& data);
    void CheckForgingData(const std::shared_ptr<ForgingDataNew>& data);
    void CheckHorseRaceLampData(std::shared_ptr<HorseRaceLampInfo> info);
    const std::shared_ptr<HorseRaceLampInfo>& GetHorseRaceLampInfo() const;
    /// Joins the chosen wheel with the player's turns; null while no wheel is chosen.
    void CheckGemWheel();
    const std::shared_ptr<GemWheel>& GetGemWheel() const;
    const std::shared_ptr<GemWheelData>& GetGemWheelData() const;
    const std::shared_ptr<CustomGift>& GetCustomGift() const;
    /// The prizes of the dice board's cells, from the board of a new player's first week while that lasts. A cell
    /// whose prize is no plain item stays empty.
    void InitDiceData();
    /// The gem carnival's tiers by the gems that they need, with the rewards for the player's band of stages. Built
    /// once, so that the band stays what it was at the first look.
    const OrderedMap<int, std::vector<DataLinkList>>& GetGemCarnivalLocalDic();

    /// The packs that follow the first purchase.
    std::shared_ptr<KAC> mSpecialKAC2_;
    std::shared_ptr<KAC> mSpecialKAC3_;
    std::shared_ptr<KAC> mSpecialKAC4_;
    SharedList<KAC> mSuperValueGiftsList;
    SharedList<DynamicOffer> mDynamicOfferList;
    SharedList<UserDifferentGift> mUserDistinctGiftsList;
    std::shared_ptr<DailyGifts> mDailyGifts;
    SharedList<DailyGifts> mDailyGiftsList;
    SharedList<VantorExchange> mVantorExchangeList;
    std::shared_ptr<Rebate> mRebateData;
    std::shared_ptr<SelfServicShop> mSelfServiceShopData;

    /// The row of the item that the daily supply gives, and how many.
    int mDailySupplyItemIndex = 15;
    int mDailySupplyItemCount = 10;
    std::optional<OrderedMap<int, std::vector<DataLinkList>>> mGemCarnivalLocalDic;
};
