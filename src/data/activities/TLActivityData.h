#pragma once

#include "data/loading/IconRecord.h"

/// The rows of the table TimedActivity.
enum class TLActivityType {
    eDice,
    eForging,
    eLuckyEpciBox,
    eCustomGift,
    eGemCarnival,
    eVedioShop,
    eTimeSupply,
    eNewcomerTask,
    eLuckChest,
    eTotalPay,
    eGemWheel,
    eEpicLotto,
    eHitBall,
    eExpedition,
    eTrialField,
};

/// The menu's entry for an event that runs for a limited time.
class TLActivityData : public IconRecord {
public:
    void Init(int row);
    std::string mName_() const;

    /// Its TLActivityType.
    int mIndex_ = 0;
    std::string mNameKey_;
};
