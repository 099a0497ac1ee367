#pragma once

#include <cstdint>
#include <memory>

#include "game/Facets.h"

class BaseItemData;
class PiggyBankData;

/// A facet of GameManager: whether the paid offers' entry buttons show, and with a red point; and the piggy bank that
/// the server keeps filling with gems until it is bought.
class RedPoints {
public:
    struct RedPointType {
        bool mIsShowButton_ = false;
        bool mIsShowRedPoint_ = false;
    };

    /// The loyalty card's entry: shown once the chests are open and the server's time is known; a red point for a
    /// player past the second stage, with the first-pay gift done, not holding both cards, until its tab is opened.
    RedPointType IsShowMonthCard() const;
    /// The monthly gift's entry: a red point while one of the three gifts is not bought, until its tab is opened.
    RedPointType DoCheckMonthlyGiftMark() const;
    /// The sign-in's entry, always shown: a red point unless today is signed and no chest that the days reach waits.
    RedPointType CheckNewComerSign() const;
    /// The daily gift's entry: free while the day's video is there, else while a daily pack is left.
    RedPointType CheckDailyGift() const;
    /// The growth fund's entry: gone once a second fund is fully claimed; a red point on a day the fund has not been
    /// looked at while one is offered, or while a bought fund has a reached step unclaimed.
    RedPointType CheckLevelFund() const;
    /// Sets the total-pay mark when a tier that the player has reached is not claimed. False, and the mark left as it
    /// is, without an event.
    bool CheckTotalPayMark();

    /// Takes the server's bank: null for none. The gain of the same bank since the last is what the play page shows.
    void CheckPiggBank(std::shared_ptr<PiggyBankData> data);
    /// The bank is full, the server said so in this run, and the play page has not shown that bank full yet.
    bool PiggBankShowMaxMark() const;

    /// An item by the server's number: table x 1000000 + row x 1000.
    static std::shared_ptr<BaseItemData> ConvertFrom(unsigned int itemId, int count);

    /// Cleared when the loyalty card's tab opens.
    bool mIsShowMonthCardMask_ = true;
    /// Cleared when the monthly pack's tab opens.
    bool mIsShowMonthlyGiftMark_ = true;
    /// The pay id of the bank held, or -1.
    int mPigBankPayID_ = -1;
};
