#pragma once

#include <memory>
#include <string_view>

#include "data/hangar/HangarTypes.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class CustomGift;
class DynamicOffer;
class EpicLotto;
class TotalPay;

/// The offer buttons of the play page's side columns: whether each shows, with its hint mark and its countdown, and
/// the dynamic offer's slot of the daily queue. The buttons' taps are the page's own. It sits on the play page's
/// node and runs when the page starts.
class Page_PlayOfferButtons final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlayOfferButtons";
    static constexpr int kOfferSeconds = 86400;

    void CheckCustomGift();
    void CheckEpicLotto(bool autoPop);
    void AutoEpicLotto();
    void CheckTotalPay(bool autoPop);
    void AutoPopTotalPay();
    void CheckGemWheel();
    void CheckMonthCard();
    void CheckLevelFund();
    void CheckLimitOffFighterPack();
    void DoLimitOffFighterPackTimeLogic();
    void CheckSuperValueAndFighterPack();
    static bool IsPlaneShow(PlaneType type);
    void CheckSpecialGift();
    void CheckHomeFreePack();
    void DoOnlyOncePackTimeLogic();
    void CheckDynamicOffer();
    bool CheckIsDynamicOffer() const;
    void AutoPopDynamicOffer();
    void DoDynamicOfferTimeLogic();
    void CheckVipInfo();

    std::shared_ptr<CustomGift> mCustomGiftData;
    std::shared_ptr<EpicLotto> mEpicLottoData;
    std::shared_ptr<TotalPay> mTotalPayData;
    std::shared_ptr<DynamicOffer> mDynamicOfferData;
    bool IsNeedShowCustomGift = false;
    bool updateLimitOffFighterPackTag = false;
    bool updateOnlyOncePackTag = false;
    bool updateDynamicOfferTag = false;
    float mLimitOffFighterPackUpdateInterval_ = 1.1f;
    float mOnlyOnceUpdateInterval_ = 1.1f;
    float mDynamicOfferUpdateInterval_ = 1.1f;
    bool hasPopUpDynamicOffer = false;

    void ShowLog(std::string_view text) const;

private:
    void OnStart() override;
    void Update() override;
    void TapHomeFreePack();
    /// Adds the frame's time, and says whether a second has passed.
    static bool Tick(float& interval);

    Handle<Node> Btn_CustomGift, Mark_Hint_CustomGift, Btn_LootEpic, Btn_TotalPay, Btn_GemWheel, Mark_Hint_GemWheel;
    Handle<Node> Mark_Hint_LoyaltyCard, Btn_LevelUpFund, Mark_Hint_LevelUpFund, Btn_LimitedTimeFighterPack;
    Handle<Text> Text_EndTime_LimitedTimeFighterPack;
    Handle<Node> Btn_SuperValue, Btn_FighterPack, Mark_Hint_FighterPack, Btn_SpecialOffer, Btn_FirstPayment;
    Handle<Node> FirstPayment_1, FirstPayment_2, Mark_Hint_First_Payment;
    Handle<Node> Btn_FreeConfiguration, Text_FreeConfiguration, Text_FreeConfiguration2, Mark_Hint_FreeConfiguration;
    Handle<Text> Text_EndTime_OnlyOnce;
    Handle<Node> Btn_DynamicOffer, Mark_Hint_DynamicOffer, Btn_Vip;
    Handle<Text> Text_EndTime_DynamicOffer;
};
