#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime/Routine.h"
#include "framework/collections/OrderedSet.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;
class Email;

/// A facet of GameManager: what the month cards and the VIP status send by mail when the game plays without the
/// server, which sends them itself otherwise; every operation then returns at once. Each set holds the local midnights
/// (ms) of the mails that wait. Each kind of mail is known by the start of its id, and a new batch of a kind replaces
/// the mails of that kind in the local list.
class VipMails : public ManagerFacet {
public:
    // The starts of the ids.
    static constexpr std::string_view kMonthCardMail = "LocalMC";
    static constexpr std::string_view kHonourMonthCardMail = "LocalDMC";
    static constexpr std::string_view kDiscountCardDayMail = "DiscountsCardVip";
    static constexpr std::string_view kHonourCardDayMail = "HonorCardVip";
    static constexpr std::string_view kDiscountCardCheckMail = "CheckDiscountsCardVip";
    static constexpr std::string_view kHonourCardCheckMail = "CheckHonorCardVip";
    static constexpr std::string_view kVipTicketMail = "LocalReward3";
    static constexpr std::string_view kCompensationMail = "LocalReward2";

    /// The day of a 30-day card's purchase and each of the 30 after it.
    void GeneratorMonthCardMailReward();
    void GeneratorDistinguishedMonthCardMailReward();
    /// Today's mail of a card held as a subscription or for good, once a day.
    void SendDiscountsCardVipGoodsRewardMail();
    void SendHonorCardVipRewardMail();
    void GenerateDiscountsCardVipGoods();
    void GenerateHonorCardVipGoods();
    /// The bonus of every full 30 days of a subscription card.
    void AddDiscountsCardCheckEmail(uint64_t time);
    void AddHonorCardCheckEmail(uint64_t time);
    void SendDiscountsCardCheckEmail();
    void SendHonorCardCheckEmail();
    /// Starts a card's check once the login and the archive are there, in place of one that runs.
    void StartDiscountsCardCheck();
    void StartHonorCardCheck();
    Routine CheckDiscountsCardCoroutine();
    Routine CheckHonorCardCoroutine();
    void DoCheckDiscountsCardLogic();
    void DoCheckHonorCardLogic();
    /// Moves the card's check day back, and checks again.
    void CheckDiscountsCardBtn(int day);
    void CheckHonorCardBtn(int day);
    void CheckForeverMonthCardAfterLogin();
    void SendVipMovieTicketsRewardMail();
    void GenerateVipMovieTickets();
    /// Writing it makes or removes the compensation mail, and saves.
    void IsNeedVipCompensation(bool need);
    bool IsNeedVipCompensation() const { return mIsNeedVipCompensation; }
    void GeneratorVip20MovieTicket();

    // For the mails that this device makes.
    static std::shared_ptr<Email> NewLocalMail(std::string id, std::string title, std::string desc, uint64_t start,
                                               uint64_t end);
    static void AddReward(Email& mail, const BaseItemData& item);
    /// Removes every local mail whose id starts so, then appends the batch.
    static void ReplaceLocalMails(std::string_view prefix, SharedList<Email> batch);
    /// The local midnight of that day, days later, in ms.
    static uint64_t LocalMidnight(uint64_t stamp, int daysLater = 0);

    bool mIsNeedVipCompensation = false;
    /// Set by the archive's version change, when the compensation is to be looked at.
    bool IsNeedCheckVipCompensate = false;
    OrderedSet<uint64_t> mVipMovieTickets;
    uint64_t mLastSendVipMovieTicketTimestamp = 0;

    OrderedSet<uint64_t> mDiscountsCardVipGoods;
    OrderedSet<uint64_t> mDiscountsCardCheckTimestamp;
    uint64_t mLastSendDiscountsCardVipGoodsTimestamp_ = 0;

    OrderedSet<uint64_t> mHonorCardVipGoods;
    OrderedSet<uint64_t> mHonorCardCheckTimestamp;
    uint64_t mLastSendHonorCardVipGoodsTimestamp_ = 0;

    /// The 30-day generators have passed their guards since the start.
    bool IsGeneratorMonthCardMail = false;
    bool IsGeneratorDistinguishedMonthCardMail = false;
    /// The running check of each card, which a new start replaces.
    RoutineHandle mCheckDiscountsCard_;
    RoutineHandle mCheckHonorCard_;

private:
    struct Card;
    static const Card& Discount();
    static const Card& Honour();
    void GenerateMonthCardMails(const Card& card);
    void SendHeldCardMail(const Card& card);
    void GenerateHeldCardMails(const Card& card);
    void AddCheckEmail(const Card& card, uint64_t time);
    void SendCheckEmail(const Card& card);
    void StartCardCheck(const Card& card);
    Routine CheckCardCoroutine(const Card& card);
    void DoCheckCardLogic(const Card& card);
};
