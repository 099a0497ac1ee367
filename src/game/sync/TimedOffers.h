#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class Anniversary;
class Christmas;
class CustomGift;
class DiceConfigData;
class EpicLotto;
class ForgingConfigDataNew;
class ForgingTwoConfigData;
class GemCarnival;
class GemWheel;
class GemWheelConfig;
class GemWheelData;
class HLBattlePassConfig;
class HitBallBattlePassConfig;
class LuckyChestConfig30;
class LuckyEpicBox;
class SpringFestival;
class TLActivityData;
class TotalPay;
class TrialFieldConfig;
enum class TLActivityType;

/// A facet of GameRunningData: the events that the server runs for a limited time. Each is null while it is not on,
/// and is chosen from the list beside it, which holds all that the server has announced.
class TimedOffers {
public:
    TimedOffers();

    std::shared_ptr<EpicLotto> mEpicLotto;
    SharedList<EpicLotto> mEpicLottos;
    /// Its times in milliseconds, unlike the list's records, which the server sends in seconds.
    std::shared_ptr<LuckyChestConfig30> mLuckChestConfig_;
    SharedList<LuckyChestConfig30> mLuckChestConfigs_;
    int64_t mLuckyChestReplaceTimeStamp_ = 0;
    std::shared_ptr<LuckyEpicBox> mLuckyEpicBoxData;
    std::shared_ptr<CustomGift> mCustomGift_;
    SharedList<CustomGift> mCustomGifts_;

    std::shared_ptr<GemWheelConfig> mGemWheelConfig_;
    SharedList<GemWheelConfig> mGemWheelConfigs_;
    std::shared_ptr<GemWheel> mGemWheel_;
    int mGemWheelRemainTimes_ = 5;
    /// The player's turns. Never null.
    std::shared_ptr<GemWheelData> mGemWheelData_;
    std::shared_ptr<DiceConfigData> mDiceConfigData_;
    SharedList<DiceConfigData> mDiceConfigDatas_;
    std::shared_ptr<DiceConfigData> mNewUserDiceConfigData_;

    // Rewards for paying, and for spending gems.
    std::shared_ptr<TotalPay> mTotalPayData;
    SharedList<TotalPay> mTotalPayDatas_;
    std::shared_ptr<TotalPay> mNewUserTotalPayData;
    std::shared_ptr<GemCarnival> mGemCarnivalData;
    SharedList<GemCarnival> mGemCarnivalDatas_;
    bool mAutoPopGemCarnivalTag = false;
    std::shared_ptr<ForgingTwoConfigData> mForgingTwoConfigData;
    SharedList<ForgingTwoConfigData> mForgingTwoConfigs;
    std::shared_ptr<ForgingConfigDataNew> mForgingConfigData_;
    SharedList<ForgingConfigDataNew> mForgingConfigDatas_;

    // Holidays, whose tokens drop in battle.
    std::shared_ptr<Christmas> mChristmasData;
    SharedList<Christmas> mChristmasDatas;
    bool mIsChritmasNoLimit = false;
    std::shared_ptr<SpringFestival> mSpringFestivalData;
    SharedList<SpringFestival> mSpringFestivalDatas_;
    std::shared_ptr<Anniversary> mAnniversaryData;
    SharedList<Anniversary> mAnniversaryDatas_;

    // The seasons of the modes.
    std::shared_ptr<HitBallBattlePassConfig> mHitBallBattlePassConfig_;
    SharedList<HitBallBattlePassConfig> mHitBallBattlePassConfigs_;
    std::shared_ptr<HLBattlePassConfig> mHLBattlePassConfig_;
    SharedList<HLBattlePassConfig> mHLBattlePassConfigs_;
    std::shared_ptr<TrialFieldConfig> mTrialFieldConfig_;

    /// What the page of timed activities shows of each.
    SharedMap<TLActivityType, TLActivityData> mTLActivityDataDic_;
};
