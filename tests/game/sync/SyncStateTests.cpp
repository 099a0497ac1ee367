/*
 * The state kept between syncs and logins is checked here: the sync version, the daily and weekly
 * resets and the daily supply. The resets compare a stored time with the current one and write the
 * new time back, which makes a second call in the same period harmless. Cases therefore set the
 * stored times first, call the check, and often call it again. Some switch the server off, because
 * DailyReset then decides by itself.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/DailyReset.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/OfferLists.h"
#include "game/sync/ServerSync.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"

TEST_CASE("the sync version is kept per player, and the sync entry points only count it on") {
    NewPlayer game;
    ServerSync& sync = Manager<ServerSync>();
    UuidArchiveData& account = sync.UuidData();
    account.SetLoginUUID("");
    // SyncVersion with an argument stores the number under the current login id, and without one
    // reads it. After the id changes, the new player reads 0 and not the 5.
    sync.SyncVersion(5);
    CHECK(sync.SyncVersion() == 5);
    account.SetLoginUUID("new-player");
    CHECK(sync.SyncVersion() == 0);

    int heard = 0;
    // Each entry point adds one, from 0 to 2, and neither runs its callback, so no caller may wait
    // for it.
    sync.Sync([&heard](bool) { ++heard; });
    sync.SyncSilence([&heard](bool) { ++heard; });
    CHECK(sync.SyncVersion() == 2);
    CHECK(heard == 0);

    // An answer clears the marks only if it carries the current counter. The one for 3 is out of
    // date, and accepting it would lose changes made since; the one for 4 clears all four.
    sync.mGenerateCounter_ = 4;
    sync.OnSyncComplete(3);
    CHECK((sync.mIsNeedSyncGoods_ && sync.IsUDDirty));
    sync.OnSyncComplete(4);
    CHECK_FALSE(
        (sync.mIsNeedSyncGoods_ || sync.mIsNeedSyncEquipments_ || sync.mIsNeedSyncDailyTaskStatus_ || sync.IsUDDirty));

    CHECK(ServerSync::Platform() == ServerSync::kDefaultPlatform);
    CHECK(ServerSync::Platform() == ServerSync::kDefaultPlatform);
    CHECK(ServerSync::LogErrorUUID() == "new-player");
}

TEST_CASE("a second login on the same server day leaves the day's marks alone") {
    NewPlayer game;
    LoginState& login = Manager<LoginState>();
    MenuMarks& marks = Manager<MenuMarks>();
    // Differs from the day end stored at the last login, which is what marks a new day. The reset
    // stores 1000, so the second call finds them equal and does nothing.
    login.mDayOverTIme_ = 1000;
    marks.mPopedRatingUITagToday_ = true;
    Running<DailyReset>().CheckNewDayAndResetTcp();
    CHECK_FALSE(marks.mPopedRatingUITagToday_);
    CHECK(Manager<DailyAllowances>().mLastLoginDayOverTime_ == 1000);

    marks.mPopedRatingUITagToday_ = true;
    Manager<FailureOffer>().mPopedStageFailGiftTodayTag_ = true;
    Running<DailyReset>().CheckNewDayAndResetTcp();
    CHECK(marks.mPopedRatingUITagToday_);
    CHECK(Manager<FailureOffer>().mPopedStageFailGiftTodayTag_);
}

TEST_CASE("the newcomer sign-in ends at the week's reset only once all three grand rewards are claimed") {
    NewPlayer game;
    SignInCalendar& signIn = Manager<SignInCalendar>();
    // One bit for each grand reward: 0b011 is two of three and leaves the sign-in open, 0b111 is
    // all three.
    for (const auto [claimed, over] : {std::pair{0b011, false}, std::pair{0b111, true}}) {
        CAPTURE(claimed);
        signIn.mSignNewComerOverTag = false;
        signIn.mSignedDays = 5;
        signIn.mSignGetGrandRewardBitNum = claimed;
        // Set back in every pass, because the reset writes the current time here and the second
        // pass would otherwise find the week already done.
        Manager<DailyAllowances>().mLastResetWeekTimestamp = 0;
        Running<DailyReset>().CheckNewWeekAndReset();
        CHECK(signIn.mSignNewComerOverTag == over);
        CHECK(signIn.mSignedDays == (over ? 0 : 5));
        // The week counts as reset in both passes, also when the sign-in goes on.
        CHECK(Manager<DailyAllowances>().mLastResetWeekTimestamp != 0);
    }
}

TEST_CASE("without the server, the daily supply is chosen by the stage, or by eight red pieces worn") {
    NewPlayer game;
    OfferLists& offers = Running<OfferLists>();
    offers.mDailySupplyItemIndex = 1;
    // The server flag is still on, so the index set by hand must stay at 1.
    Running<DailyReset>().CheckDailySupplyItem();
    CHECK(offers.mDailySupplyItemIndex == 1);

    SessionFlags::IsUseTcp = false;
    // Stage 10 gives index 18 with a count of 10. The stage stays the same below, so the change to
    // 15 and 20 comes from the red pieces, which take precedence.
    Running<PlayerProgress>().mAchieveStage_ = 10;
    Running<DailyReset>().CheckDailySupplyItem();
    CHECK(offers.mDailySupplyItemIndex == 18);
    CHECK(offers.mDailySupplyItemCount == 10);
    for (int slot = 0; slot < 8; ++slot) {
        const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
        piece->mQualityType_ = QualityType::eRed;
        // Written straight into the slots, past the usual way of wearing a piece, so one kind of
        // weapon can fill all eight.
        Running<WornEquipment>().mEquipedGoodDic_[EquipGoodPos(slot)] = piece;
    }
    Running<DailyReset>().CheckDailySupplyItem();
    CHECK(offers.mDailySupplyItemIndex == 15);
    CHECK(offers.mDailySupplyItemCount == 20);
}

TEST_CASE("working alone, a first run takes the last login as its last reset, and renews the day only after it") {
    NewPlayer game;
    SessionFlags::IsUseTcp = false;
    DailyAllowances& allowances = Manager<DailyAllowances>();
    constexpr int64_t kDay = 24LL * 60 * 60 * 1000;
    const int64_t now = TestEngine::kStartUtcMillis;
    // The case has set neither a synced time nor a last login yet, and the call must leave the
    // last reset at 0.
    Running<DailyReset>().CheckNewDayAndReset();
    CHECK(allowances.mLastResetDailyTimestamp == 0);

    Manager<Calendar>().mSyncTime_ = static_cast<uint64_t>(now);
    // With no reset on record, this login a day ago stands in for it. The present is then a new
    // day, so the renewal runs and stores now as the reset time.
    Manager<LoginNotes>().mLastLoginTimestamp = static_cast<uint64_t>(now - kDay);
    // Used up on purpose, so that the 3 below can only come from the renewal.
    allowances.mBronzeChestAdTimes = 0;
    const RefreshWatch renewed("ResetDailyInfo");
    Running<DailyReset>().CheckNewDayAndReset();
    CHECK(allowances.mLastResetDailyTimestamp == static_cast<uint64_t>(now));
    CHECK(allowances.mBronzeChestAdTimes == 3);
    CHECK(renewed.Texts().size() == 1);

    // Used up once more. The last reset is now, so the same day is not renewed: the 0 stays and no
    // second refresh is sent.
    allowances.mBronzeChestAdTimes = 0;
    Running<DailyReset>().CheckNewDayAndReset();
    CHECK(allowances.mBronzeChestAdTimes == 0);
    CHECK(renewed.Texts().size() == 1);
}
