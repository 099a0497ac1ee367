/*
 * Each dot is tested by setting the few values it depends on and asking RedDotMarks, first on one
 * side of a limit and then on the other. Player progress gates several dots, so those cases raise
 * the stage before anything else. Event data is installed as shared protobuf messages in
 * TimedOffers or Purchases, and later edits to such a message are seen without installing it
 * again. The remaining cases cover war zones, voice, and the daily login windows.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/RedDotMarks.h"
#include "game/session/TimedLogin.h"
#include "game/session/VoiceSetting.h"
#include "game/session/WarZones.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"

TEST_CASE("a war zone of a ranking without its own is the login's, and the voice follows the texts until chosen") {
    NewPlayer game;
    CHECK(Manager<WarZones>().GetPlayerWarZoneID(RankType{}) == "-1");
    Manager<WarZones>().mPlayerWarZoneID = 12;
    CHECK(Manager<WarZones>().GetPlayerWarZoneID(RankType{}) == "12");
    VoiceSetting& voice = Manager<VoiceSetting>();
    CHECK(voice.VoiceTypeLanguage() == VoiceSetting::VoiceType::English);
    voice.OpenVoiceJA();
    CHECK(voice.VoiceTypeLanguage() == VoiceSetting::VoiceType::Japene);
    // Clearing puts the choice back to None, the state in which the voice is taken from the text
    // language.
    voice.ClearVoice();
    CHECK(voice.mVoiceType_ == VoiceSetting::VoiceType::None);
}

TEST_CASE("the dice show no dot on the board's last day, even with dice in stock") {
    NewPlayer game;
    Running<PlayerProgress>().mAchieveStage_ = 5;
    NewPlayer::Give(ItemType::eDice, 3);
    DiceBoard& dice = Manager<DiceBoard>();
    // The dice board keeps its times in seconds, unlike the lucky chest below, which uses
    // milliseconds.
    const int64_t now = Calendar::GetTimeStamp(false);
    dice.mDiceActivityStartTime_ = now - 3600;
    dice.mDiceActivityEndTime_ = now + int64_t{86'400} * 2;
    CHECK(Manager<RedDotMarks>().IsShowDiceMark());
    // 86,000 s are left, less than the 86,400 s of a day, so this is the last day and the three
    // dice in stock no longer count.
    dice.mDiceActivityEndTime_ = now + 86'000;
    CHECK_FALSE(Manager<RedDotMarks>().IsShowDiceMark());
}

TEST_CASE("the lucky chest's dot waits for the openings that its first tier needs") {
    NewPlayer game;
    Running<PlayerProgress>().mAchieveStage_ = 5;
    auto config = std::make_shared<LuckyChestConfig30>();
    // In milliseconds, as the merge keeps the chosen record.
    const int64_t now = Calendar::GetTimeStamp(true);
    config->set_starttime(now - 60'000);
    config->set_endtime(now + 3'600'000);
    // A reference into the installed message, so the changes below reach the dot at once.
    LuckyChestDataThirty& chest = *config->mutable_chestdata();
    chest.set_luckychestindex(11);
    chest.set_opentimes(4);
    Running<TimedOffers>().mLuckChestConfig_ = config;
    CHECK_FALSE(Manager<RedDotMarks>().IsShowLuckyChestMark());
    // Four openings were one short of the first tier; the fifth reaches it.
    chest.set_opentimes(5);
    CHECK(Manager<RedDotMarks>().IsShowLuckyChestMark());
    // With the first tier claimed, five openings are not enough for the next one, so the dot goes
    // out.
    chest.add_cumrewards(1);
    CHECK_FALSE(Manager<RedDotMarks>().IsShowLuckyChestMark());
    // Before the prize is chosen there is always something to do.
    chest.set_luckychestindex(-1);
    CHECK(Manager<RedDotMarks>().IsShowLuckyChestMark());
}

TEST_CASE("today's timed-login windows are laid out once, at noon and in the evening") {
    NewPlayer game;
    auto offers = std::make_shared<PaymentKAC>();
    // Calling the mutable accessor is enough to make each window present, still without times.
    offers->mutable_timinglogin1();
    offers->mutable_timinglogin2();
    Running<Purchases>().mPaymentKAC_ = offers;
    TimedLogin::CheckAndResetTimingloginTimeInfo();
    // Copied by value, so the later change to the stored window leaves these times as they were.
    const KAC noon = *TimedLogin::NoonTimingLoginKAC();
    const KAC night = *TimedLogin::NightTimingLoginKAC();
    CHECK(noon.endtime() - noon.starttime() == 2 * 3'600'000);
    // The starts lie seven hours apart and the noon window lasts two hours, so the two windows do
    // not overlap.
    CHECK(night.starttime() - noon.starttime() == 7 * 3'600'000);
    CHECK(Calendar::TimestampToDateTime(static_cast<int64_t>(noon.starttime())).Date() ==
          Calendar::TimestampToDateTime(Calendar::GetTimeStamp(true)).Date());

    // One millisecond serves as a mark: if the second call laid the windows out again, the end
    // would jump back to its old value.
    TimedLogin::NoonTimingLoginKAC()->set_endtime(noon.endtime() + 1);
    TimedLogin::CheckAndResetTimingloginTimeInfo();
    CHECK(TimedLogin::NoonTimingLoginKAC()->endtime() == noon.endtime() + 1);

    Running<Purchases>().mPaymentKAC_ = nullptr;
    CHECK_FALSE(TimedLogin::NoonTimingLoginKAC());
    // Must simply return when there are no offers; the case passes if nothing throws or crashes.
    TimedLogin::CheckAndResetTimingloginTimeInfo();
}

TEST_CASE("the activities page opens at its table's stage, and an activity the table lacks at none") {
    NewPlayer game;
    CHECK(TimedLogin::GetActivityUnlockLevel(-1) == -1);
    CHECK(TimedLogin::GetActivityUnlockLevel(9999) == -1);
    CHECK(TimedLogin::UL_ActivityLevel() == 3);
    *TimedLogin::mUL_ActivityLevel = -1;
    // With -1 stored, the level comes from the table, and a table answer of -1 is raised to 0.
    CHECK(TimedLogin::UL_ActivityLevel() == std::max(0, TimedLogin::GetActivityUnlockLevel(0)));
}

TEST_CASE("the forging dot shows for a task tier reached and not claimed, and for a finished piece's last chest") {
    NewPlayer game;
    RedDotMarks& marks = Manager<RedDotMarks>();
    ForgingProgress& forging = Manager<ForgingProgress>();
    auto config = std::make_shared<ForgingTwoConfigData>();
    // Login tier 0 is reached on day 1 and tier 1 on day 3; the claimed lists below hold these
    // tier indexes, not the days.
    for (const int days : {1, 3}) config->add_logininfo()->set_cost(days);
    config->add_staminainfo()->set_cost(50);
    config->add_diamondinfo()->set_cost(200);
    Running<TimedOffers>().mForgingTwoConfigData = config;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    CHECK_FALSE(marks.IsShowForgingMark());

    struct Case {
        int days, stamina, gems;
        std::vector<int> loginClaimed, staminaClaimed;
        bool shown;
    };
    // On day 3 with only tier 0 claimed, tier 1 still waits and the dot shows. With both claimed,
    // stamina decides: 49 misses the cost of 50, 50 meets it, and claiming that tier hides the dot
    // again. The last row reaches the gem tier alone.
    for (const Case& given : {Case{1, 0, 0, {}, {}, true}, Case{1, 0, 0, {0}, {}, false}, Case{3, 0, 0, {0}, {}, true},
                              Case{3, 49, 0, {0, 1}, {}, false}, Case{3, 50, 0, {0, 1}, {}, true},
                              Case{3, 50, 0, {0, 1}, {0}, false}, Case{0, 0, 200, {}, {}, true}}) {
        CAPTURE(given.days);
        CAPTURE(given.stamina);
        forging.mForgingloginDay = given.days;
        forging.mForgingStaminaCost = given.stamina;
        forging.mForgingDiamondCost = given.gems;
        forging.mForgingLoginGifts = given.loginClaimed;
        forging.mForgingEnergyGifts = given.staminaClaimed;
        forging.mForgingGemGifts = {};
        CHECK(marks.IsShowForgingMark() == given.shown);
    }

    // A finished piece whose last chest waits, even with no event announced.
    Running<TimedOffers>().mForgingTwoConfigData = nullptr;
    forging.mCurrentForgingGroupIndex = 2;
    forging.mCurrentForgingProgress = 100.f;
    // Progress is 100 and the chests at 25, 50 and 75 are claimed, so only the one at 100 is left;
    // adding 100 to the list puts the dot out.
    forging.mForgingProgressReward = {25, 50, 75};
    CHECK(marks.IsShowForgingMark());
    forging.mForgingProgressReward.push_back(100);
    CHECK_FALSE(marks.IsShowForgingMark());
    // The last chest waits again, so the dot can now be hidden only by the stage: 2 is too low,
    // while 3 was enough above.
    forging.mForgingProgressReward.pop_back();
    Running<PlayerProgress>().mAchieveStage_ = 2;
    CHECK_FALSE(marks.IsShowForgingMark());
}
