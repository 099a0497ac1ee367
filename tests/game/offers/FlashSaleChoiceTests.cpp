/*
 * Drives the daily choice of a flash sale against a made-up server list. Each test makes its
 * NewPlayer first, then fills the running offer list through OfferList, writes the UD_ fields of
 * the shared UserDistinctOffer by hand and calls TierFor or RunDayCheck, with the time passed in
 * as plain seconds. What RunDayCheck decided is read back from the same fields: the need in
 * UD_RecordIndex1_, the tier in UD_RecordIndex2_ and the moment of the offer in
 * UD_RecordTimestamp_.
 */
#include <doctest/doctest.h>

#include "game/offers/FlashSaleChoice.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr int64_t kTen = 36'000;  // 10:00 on the first day, in seconds
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86'400;

/// The server's list of six needs, each with the tiers given (all five by default).
void OfferList(std::vector<int> tiers = {0, 1, 2, 3, 4}) {
    auto& list = Running<OfferLists>().mUserDistinctGiftsList;
    // The first test refills the list for each row with one player; without this, the gifts of an
    // earlier row would stay in front and be read at index 0.
    list.clear();
    for (int need = 0; need < FlashSaleChoice::kNeeds; ++need) {
        auto gift = std::make_shared<UserDifferentGift>();
        for (const int tier : tiers) {
            // Calling a mutable_ accessor marks the sub-message as present, so a tier missing from
            // the list stays absent from the gift instead of being there but empty.
            UserThreeGifts* set = tier == 0   ? gift->mutable_threepack1()
                                  : tier == 1 ? gift->mutable_threepack2()
                                  : tier == 2 ? gift->mutable_threepack3()
                                  : tier == 3 ? gift->mutable_threepack4()
                                              : gift->mutable_threepack5();
            // Need 2 with tier 3 gets pay id 203, so no two sets share one.
            set->mutable_giftpack1()->set_payid(static_cast<uint32_t>(100 * need + tier));
        }
        list.push_back(gift);
    }
}

UserDistinctOffer& State() {
    return Manager<UserDistinctOffer>();
}

// Takes the sum of the payments, not the price of one: Paid(2, 39.98f) is an average of 19.99.
void Paid(int times, float dollars) {
    State().UD_TotalPayTimes_ = times;
    State().UD_TotalPayValue_ = dollars;
}

}  // namespace

TEST_CASE("the price tier follows the player's average payment, the cheapest first for one who never paid") {
    NewPlayer game;
    struct Case {
        int times;
        float dollars;
        std::vector<int> tiers;
        int expected;
    };
    // A player who never paid gets the lowest tier present, so {1, 2} gives 1. For one who paid,
    // the average decides: 4.99 gives 1, 5 gives 2, 19.99 gives 3 and 20 gives 4. The last row
    // lacks tier 4, and the answer is -1, not the next cheaper tier.
    const Case cases[] = {
        {0, 0.f, {0, 1, 2, 3, 4}, 0},    {0, 0.f, {1, 2}, 1},
        {1, 4.99f, {0, 1, 2, 3, 4}, 1},  {1, 5.f, {0, 1, 2, 3, 4}, 2},
        {2, 39.98f, {0, 1, 2, 3, 4}, 3}, {1, 19.99f, {0, 1, 2, 3, 4}, 3},
        {1, 20.f, {0, 1, 2, 3, 4}, 4},   {1, 20.f, {0, 1, 2, 3}, -1},
    };
    for (const Case& given : cases) {
        CAPTURE(given.times);
        CAPTURE(given.dollars);
        OfferList(given.tiers);
        Paid(given.times, given.dollars);
        CHECK(FlashSaleChoice::TierFor(*Running<OfferLists>().mUserDistinctGiftsList[0]) == given.expected);
    }
}

TEST_CASE("the day's check offers the first need that holds: few gems, then many chest openings") {
    struct Case {
        int gems, openings, need;
    };
    // 499 gems still count as few and 500 do not, so the second row passes on to need 1, which 40
    // openings meet.
    for (const Case& given : {Case{499, 0, 0}, Case{500, 40, 1}}) {
        CAPTURE(given.gems);
        NewPlayer game;
        OfferList();
        Running<Wallet>().SetDiamondValue(given.gems);
        State().UD_OpenWishBoxTimes_ = given.openings;
        REQUIRE(FlashSaleChoice::RunDayCheck(kTen));
        CHECK(State().UD_RecordIndex1_ == given.need);
        CHECK(State().UD_RecordIndex2_ == 0);
        CHECK(State().UD_RecordTimestamp_ == kTen);
        CHECK(State().UD_CheckTimes_ == 1);
    }
}

TEST_CASE("with every need given up or met, the gems set of the third tier is offered") {
    NewPlayer game;
    OfferList();
    // Bit n gives up need n, so these six bits leave no need to try.
    State().UD_NoCheckIndexBit_ = 0b111111;
    REQUIRE(FlashSaleChoice::RunDayCheck(kTen));
    CHECK(State().UD_RecordIndex1_ == 0);
    CHECK(State().UD_RecordIndex2_ == 2);
    // The fallback set has tier index 2, which this list lacks, so the check has nothing to offer.
    OfferList({0, 1});
    State().UD_RecordIndex1_ = -1;
    State().UD_RecordTimestamp_ = 0;
    CHECK_FALSE(FlashSaleChoice::RunDayCheck(kTen));
}

TEST_CASE("an expired offer is renewed only when one more gift was bought; else its need is given up for good") {
    for (const int bought : {0, 1}) {
        CAPTURE(bought);
        NewPlayer game;
        OfferList();
        Running<Wallet>().SetDiamondValue(100);
        REQUIRE(FlashSaleChoice::RunDayCheck(kTen));
        // An offer lives two hours, the end excluded: made at 36000, it is live at 43199 and over
        // at 43200.
        CHECK(FlashSaleChoice::IsOfferLive(kTen + 2 * kHour - 1));
        CHECK_FALSE(FlashSaleChoice::IsOfferLive(kTen + 2 * kHour));
        State().UD_BoughtIndexBit_ = bought ? 0b010 : 0;
        State().UD_CheckLogicTag_ = false;
        const bool offered = FlashSaleChoice::RunDayCheck(kTen + kDay);
        CHECK(offered);
        if (bought) {
            CHECK(State().UD_RecordIndex1_ == 0);
            CHECK(State().UD_RecordTimestamp_ == kTen + kDay);
            CHECK(State().UD_NoCheckIndexBit_ == 0);
        } else {
            // Gems are given up from now on, and another need is offered.
            CHECK(State().UD_NoCheckIndexBit_ == 1);
            // The player still has 100 gems, so need 0 would hold again; its bit alone keeps it
            // from being chosen.
            CHECK(State().UD_RecordIndex1_ > 0);
        }
    }
}

TEST_CASE("a sold-out set is dropped without giving up its need, and a pilot set with a purchase is not renewed") {
    NewPlayer game;
    OfferList();
    Running<Wallet>().SetDiamondValue(100);
    REQUIRE(FlashSaleChoice::RunDayCheck(kTen));
    State().UD_BoughtIndexBit_ = 0b111;
    // After one hour the offer is not yet expired; the three bought bits end it, and need 0 is
    // chosen again because the gems are still few.
    REQUIRE(FlashSaleChoice::RunDayCheck(kTen + kHour));
    CHECK(State().UD_NoCheckIndexBit_ == 0);
    CHECK(State().UD_RecordIndex1_ == 0);
    CHECK(State().UD_BoughtIndexBit_ == 0);

    // One purchase renewed need 0 in the test above, but the pilot need is given up in spite of
    // it.
    State().UD_RecordIndex1_ = FlashSaleChoice::kPilotNeed;
    State().UD_BoughtIndexBit_ = 0b001;
    State().UD_CheckTimes_ = 1;
    FlashSaleChoice::RunDayCheck(kTen + kDay);
    CHECK(State().UD_NoCheckIndexBit_ == 1 << FlashSaleChoice::kPilotNeed);
    CHECK(State().UD_RecordIndex1_ == 0);
}
