/*
 * Checks which buttons, countdowns, marks and gift windows the home page shows for a given player
 * state. The tests write that state into the managers, mostly before the page opens, and then run
 * the game for the page to act on it. A change made while the page is open is announced by a
 * refresh event or by calling the check directly, while countdowns move on with game time. Start
 * times are set relative to now, so that a test begins just short of the moment it is about.
 */
#include <doctest/doctest.h>

#include "data/rewards/ChargePointInfo.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SignInCalendar.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/Purchases.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/PlayerHistory.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Offers.pb.h"
#include "services/sdk/KeloSdk.h"
#include "support/Screenshot.h"
#include "ui/menu/home/HomeFixture.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/home/Page_PlayOfferButtons.h"
#include "ui/widgets/activities/ActivityUIControl.h"

namespace {

// Seconds, the unit of the start times that the gift managers keep.
int64_t NowS() {
    return Calendar::GetTimeStamp(false);
}

// Milliseconds, the unit of the start and end times in the protocol messages. A value in seconds
// would be a thousand times too small and lie far in the past.
uint64_t NowMs() {
    return static_cast<uint64_t>(Calendar::GetTimeStamp(true));
}

}  // namespace

TEST_CASE("the sign-in button shows from day 8 while today is not signed or a grand reward is due") {
    struct Case {
        int day, weekday, signBits;
        bool shown;
    };
    // Bit weekday - 1 of signBits stands for that day. On weekday 7, 0b0111111 leaves today
    // unsigned and 0b1111111 has it signed; on weekday 1, 0b1111110 leaves today unsigned. The
    // first two rows differ only in the day, 7 against 8.
    const Case cases[] = {
        {7, 7, 0b0111111, false},
        {8, 7, 0b0111111, true},
        {8, 7, 0b1111111, false},
        {8, 1, 0b1111110, true},
    };
    for (const Case& given : cases) {
        // The day and the bits together tell the four cases apart in a failure report.
        CAPTURE(given.day);
        CAPTURE(given.signBits);
        Home home;
        Running<TaskBook>().mCurDayIndex_ = given.day;
        Manager<LoginState>().mServerDayWeekIndex = given.weekday;
        Manager<SignInCalendar>().mSignBitNum = given.signBits;
        Manager<ActivityTips>().mNoviceTaskUnlock = true;
        home.OpenPage();
        home.game.Step();
        CHECK(home.Shown("Btn_DailyReward") == given.shown);
    }
}

TEST_CASE(
    "a holiday that starts within two minutes counts down each second, then shows its name; one that ended is hidden") {
    Home home;
    auto christmas = std::make_shared<Christmas>();
    // Fifty seconds ahead lies within the two minutes, so the countdown shows in place of the
    // name.
    christmas->set_starttime(NowMs() + 50'000);
    christmas->set_endtime(NowMs() + 3'600'000);
    // The pointer is shared, so the end time changed further down reaches the page's data without
    // another assignment.
    Running<TimedOffers>().mChristmasData = christmas;
    home.OpenPage();
    home.game.Step();
    CHECK(home.Shown("Btn_Holiday_Christmas"));
    CHECK(home.Shown("Text_EndTime_Holiday_Christmas"));
    CHECK_FALSE(home.Shown("Text_Christmas"));
    const std::string first = home.TextOf("Text_EndTime_Holiday_Christmas");
    // Longer than one second, so the label must have changed at least once wherever in a second
    // the test began.
    home.game.RunSeconds(1.5);
    CHECK(home.TextOf("Text_EndTime_Holiday_Christmas") != first);
    // With the 1.5 seconds before, 51.5 have passed, beyond the start at 50.
    home.game.RunSeconds(50);
    CHECK_FALSE(home.Shown("Text_EndTime_Holiday_Christmas"));
    CHECK(home.Shown("Text_Christmas"));

    // One millisecond in the past is enough to count as ended; the stockings given next must not
    // keep the button up.
    christmas->set_endtime(NowMs() - 1);
    NewPlayer::Give(ItemType::eChristmasStocking, 100);
    UI_Manager::Refresh("CheckChristmasData", "NotAutoPop");
    CHECK_FALSE(home.Shown("Btn_Holiday_Christmas"));
}

TEST_CASE("a holiday's mark shows while an exchange is affordable and not used up") {
    Home home;
    auto christmas = std::make_shared<Christmas>();
    christmas->set_starttime(NowMs() - 1000);
    christmas->set_endtime(NowMs() + 3'600'000);
    Running<TimedOffers>().mChristmasData = christmas;
    // The table's cheapest exchange costs 10 stockings and may be made 5 times.
    NewPlayer::Give(ItemType::eChristmasStocking, 10);
    home.OpenPage();
    home.game.Step();
    CHECK(home.Shown("Mark_Hint_Christmas"));
    auto& counts = Manager<EventCounters>().mChristmasExchangeTimes_;
    REQUIRE(counts.size() == 4);
    // The fifth of five exchanges is made, and 10 stockings do not pay for a dearer one, so the
    // mark has nothing left to announce.
    counts[0] = 5;
    UI_Manager::Refresh("ChristmasRefreshState");
    CHECK_FALSE(home.Shown("Mark_Hint_Christmas"));
}

TEST_CASE("the login gift pops on the third login day and its button counts its day down") {
    Home home;
    Manager<PersonFields>().mCumulativeLoginDays = 3;
    // Two more buttons, for the look of the columns.
    Manager<SignInCalendar>().mSignBitNum = 0;
    Manager<ActivityTips>().mNoviceTaskUnlock = true;
    Manager<FailureOffer>().mCurStageFailedGiftIndex_ = 1;
    // 4000 seconds into a gift that lasts a day, so its button is well within its time.
    Manager<FailureOffer>().mCurStageFailedGiftStartTime_ = NowS() - 4000;
    home.OpenPage();
    const auto opened = home.OpenedWindows();
    // The call to at() throws if the window never opened, which fails the test just as a wrong
    // count does.
    CHECK(opened.at("UI_OfferGift_LoginPack") == 1);
    CHECK(Manager<GiftOffers>().mCurLoginGiftIndex_ == 3);
    CHECK(home.Shown("Btn_OfferGift_LoginPack"));
    // The day has been running for the six seconds or so that OpenedWindows took, so the label
    // reads about 23:59:54. The short prefix leaves room for that.
    CHECK(home.TextOf("Text_EndTime_OfferGift_LoginPack").starts_with("23:5"));
    // Only keeps a picture when the environment asks for one; the checks do not depend on it.
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("HomeColumns");
}

TEST_CASE("a stage-failed gift shows its last second in the short form, and then hides") {
    Home home;
    FailureOffer& failure = Manager<FailureOffer>();
    failure.mCurStageFailedGiftIndex_ = 1;
    // The gift lasts 86,400 seconds, so two are left. One frame later the label still reads 2, and
    // the three seconds run below go past the end.
    failure.mCurStageFailedGiftStartTime_ = NowS() - 86'398;
    home.OpenPage();
    home.game.Step();
    CHECK(home.Shown("Btn_OfferGift_BoostPack"));
    CHECK(home.TextOf("Text_EndTime_OfferGift_BoostPack") == Calendar::FormatTimeMS(2));
    home.game.RunSeconds(3);
    CHECK_FALSE(home.Shown("Btn_OfferGift_BoostPack"));
}

TEST_CASE("a returning player of ten days gets the key gift on the day of return, and nothing the next") {
    Home home;
    PlayerHistory& history = Manager<PlayerHistory>();
    history.mComeBackTag_ = true;
    history.mComeBackType_ = PlayerHistory::ComeBackType::eSevenToThirtyDays;
    // State 0 is the day of return: opening the page pops the gift and moves the state to 1.
    history.mComeBackStateNum_ = 0;
    home.OpenPage();
    CHECK(home.OpenedWindows().at("UI_ComeBack_ChestKey") == 1);
    CHECK(history.mComeBackStateNum_ == 1);

    // State 2 stands for the next day. The page moves it on to 3 without opening a window.
    history.mComeBackStateNum_ = 2;
    // Marks the queue of pop-ups as already run, so that none of its windows can turn up in the
    // empty result expected below.
    Running<Mailbox>().isHavePopAD = true;
    home.page->Destroy();
    home.OpenPage();
    CHECK(home.OpenedWindows().empty());
    CHECK(history.mComeBackStateNum_ == 3);
}

TEST_CASE("the limited fighter pack lasts a day from its first showing") {
    Home home;
    // Two seconds of the pack's day are left, enough for the button to be seen once before it
    // goes.
    Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ = NowS() - 86'398;
    home.OpenPage();
    home.game.Step();
    CHECK(home.Shown("Btn_LimitedTimeFighterPack"));
    home.game.RunSeconds(3);
    CHECK_FALSE(home.Shown("Btn_LimitedTimeFighterPack"));
}

TEST_CASE("the flash sale needs six entries in the server's list; it pops on the day's first check only") {
    // Five is one short of the number needed and six just reaches it.
    for (const int entries : {5, 6}) {
        CAPTURE(entries);
        Home home;
        KeloSdk::Instance().Init();
        auto& list = Running<OfferLists>().mUserDistinctGiftsList;
        for (int i = 0; i < entries; ++i) {
            auto gift = std::make_shared<UserDifferentGift>();
            gift->mutable_threepack1()->mutable_giftpack1()->set_payid(1);
            gift->mutable_threepack3()->mutable_giftpack1()->set_payid(3);
            list.push_back(gift);
        }
        home.OpenPage();
        const auto opened = home.OpenedWindows(3);
        CHECK(home.Shown("Btn_DailyLimitedPack") == (entries == 6));
        CHECK(opened.contains("UI_OfferGift_FlashSale") == (entries == 6));
        // The remaining checks are about a sale that is running, which five entries do not start.
        if (entries == 5) continue;
        // The sale lasts two hours from its pop, and about three seconds of them are gone.
        CHECK(home.TextOf("Text_EndTime_DailyLimitedPack").starts_with("01:59:"));
        // A second check on the same day: the button stays, but the window must not come back.
        UI_Manager::Refresh("CheckUserDistintData");
        CHECK(home.OpenedWindows(3).empty());
        CHECK(home.Shown("Btn_DailyLimitedPack"));
    }
}

TEST_CASE("the first running dynamic offer that was not bought in this run of it is the one shown") {
    Home home;
    auto& offers = Running<OfferLists>().mDynamicOfferList;
    // Both offers run from a second ago to a minute from now, so only the purchase record below
    // sets them apart.
    for (const uint32_t payId : {11u, 12u}) {
        auto offer = std::make_shared<DynamicOffer>();
        offer->set_payid(payId);
        offer->set_starttime(NowMs() - 1000);
        offer->set_endtime(NowMs() + 60'000);
        offer->set_imageurl("https://example.invalid/offer.png");
        offers.push_back(offer);
    }
    auto& products = Running<Purchases>().mChargePointInfos_;
    products[11] = std::make_shared<ChargePointInfo>();
    products[12] = std::make_shared<ChargePointInfo>();
    // The record maps a pay id to the start time of the run in which it was bought. Offer 11 has
    // its present start time here, so it counts as bought and 12 is chosen.
    Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_[11] = static_cast<int64_t>(offers[0]->starttime());
    home.OpenPage();
    home.game.Step();
    const auto checks = home.page->GetComponentInChildren<Page_PlayOfferButtons>();
    REQUIRE(checks->mDynamicOfferData);
    CHECK(checks->mDynamicOfferData->payid() == 12);
    // Its picture has not been downloaded, so its button waits.
    CHECK_FALSE(home.Shown("Btn_DynamicOffer"));

    // A start time of 1 belongs to some other run, so 11 counts as not bought in this one and,
    // being first in the list, is chosen again.
    Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_[11] = 1;
    checks->CheckDynamicOffer();
    CHECK(checks->mDynamicOfferData->payid() == 11);
}

TEST_CASE("the daily activities unlock once: a page opened below their stage, then the frontier reaches it") {
    Home home;
    Running<PlayerProgress>().mAchieveStage_ = 1;
    *Page_PlayEntryChecks::ActivityMenuOpenStatus = 0;
    *ActivityUIControl::IsShowNewUnlockMark = false;
    home.OpenPage();
    home.game.Step();
    // The status goes from 0, not yet checked, to 2, seen while locked. The check below raises the
    // mark when the status then moves from 2 to 1.
    CHECK(*Page_PlayEntryChecks::ActivityMenuOpenStatus == 2);
    Running<PlayerProgress>().mAchieveStage_ = TimedLogin::UL_ActivityLevel();
    UI_Manager::Refresh("CheckOpen");
    CHECK(*ActivityUIControl::IsShowNewUnlockMark);
    CHECK(*Page_PlayEntryChecks::ActivityMenuOpenStatus == 1);
    *ActivityUIControl::IsShowNewUnlockMark = false;
    // The status is already 1, so the same event must not raise the mark that was just cleared.
    UI_Manager::Refresh("CheckOpen");
    CHECK_FALSE(*ActivityUIControl::IsShowNewUnlockMark);
}
