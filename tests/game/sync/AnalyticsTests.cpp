/*
 * Game events are triggered through AnalyticsEvents and DeathAnalytics, and what reaches the
 * recording host is compared as category, data text and channel. The fixture builds a player, and
 * each Take empties the host's record, so a check sees just the events since the one before.
 * Counters, battle state and flags are set by hand before a call, because the reports are put
 * together from them. Several reports are sent once only, which the cases show by repeating the
 * call and by looking at the saved sections.
 */
#include <doctest/doctest.h>

#include "battle/player/health/DeathAnalytics.h"
#include "data/equipment/BaseEquipmentData.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/StageRecords.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/SpendingCounters.h"
#include "net/http/BackEndEnvelope.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

using Tracked = RecordingHost::Tracked;
using Events = std::vector<Tracked>;

// Members are initialised in the order written, so the player exists before the host and the
// managers are fetched. A test case derives from this struct and reaches the members by name.
struct AnalyticsRig {
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();

    Events Take() { return std::exchange(host.events, {}); }
    // Drains the record just as Take does, so it cannot be followed by a check of the same events.
    std::vector<std::string> Categories() {
        std::vector<std::string> categories;
        for (const Tracked& event : Take()) categories.push_back(event.category);
        return categories;
    }
};

}  // namespace

template <>
struct doctest::StringMaker<Tracked> {
    // Used by doctest to print events when a comparison fails. Its String copies the characters,
    // so the temporary text may end with the statement.
    static String convert(const Tracked& event) {
        return fmt::format("{}{} [{}]", event.own ? "own " : "", event.category, event.data).c_str();
    }
};

TEST_CASE_FIXTURE(AnalyticsRig, "goods changes go by kind and channel, and never report a negative amount") {
    Running<Wallet>().SetGoldValue(30);
    NewPlayer::Give(ItemType::eMovieTicket, 4);
    // The wallet holds 30 gold and the storage 4 tickets, with 4 tickets noted as gained; the
    // expected current and totalvalue fields follow from these numbers.
    counters.mGoodsGetValue_[ItemType::eMovieTicket] = 4;
    struct Case {
        ItemType type;
        int change;
        bool addChange;
        bool ownChannel;
        Events expected;
    };
    // With addChange the change is applied to the held amount: 30 - 50 would be -20 and is
    // reported as 0, and 4 - 1 tickets give 3. Without it the amount is reported as held, 30.
    // Tickets go out on the shared channel even when the own one is asked for, and stamina sends
    // nothing here.
    const Case cases[] = {
        {ItemType::eGold,
         -50,
         true,
         false,
         {{"coinChange", "is_pay_player,false,total_pay,0,change_event,act,change_value,-50,current,0,totalvalue,0",
           false}}},
        {ItemType::eGold,
         20,
         false,
         true,
         {{"coinChange", "is_pay_player,false,total_pay,0,change_event,act,change_value,20,current,30,totalvalue,0",
           true}}},
        {ItemType::eMovieTicket,
         -1,
         true,
         true,
         {{"resChange",
           "is_pay_player,false,total_pay,0,change_res,eMovieTicket,change_event,act,change_value,-1,current,3,"
           "totalvalue,4",
           false}}},
        {ItemType::ePower, 5, true, false, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.type));
        events.GoodsChangeByTypeDoDot(c.type, "act", c.change, c.addChange, c.ownChannel);
        const Events sent = Take();
        CHECK(sent.size() == c.expected.size());
        // A failed CHECK lets the case go on, so the loop is bounded by the shorter of the two
        // lists.
        for (size_t i = 0; i < std::min(sent.size(), c.expected.size()); ++i) CHECK(sent[i] == c.expected[i]);
    }
}

TEST_CASE_FIXTURE(AnalyticsRig, "equipment changes name each piece with its suit, and an empty list says nothing") {
    events.doEquipmentChangeDot(true, "forge", {});
    CHECK(Take().empty());
    auto first = std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(2, 1, 1));
    auto second = std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(2, 1, 1));
    // The inner parentheses make one bool of the condition, since doctest cannot take an
    // expression with && apart.
    REQUIRE((first && second));
    // Table 2, row 1 and level 3 read as 2001003 in the report, and the suit follows after an
    // underscore. Equal levels and different suits make the two pieces differ in the suit alone.
    first->mLv_ = second->mLv_ = 3;
    second->mSuitIndex_ = 4;
    const std::vector pieces{first, second};
    // False puts the event and the pieces into the reduce fields and leaves the add fields empty.
    events.doEquipmentChangeDot(false, "dismantle", pieces);
    CHECK(Take() == Events{{"equipmentChange",
                            "is_pay_player,0,total_pay,0,add_event,,add_value,,reduce_event,dismantle,reduce_value,"
                            "2001003_0/2001003_4,current,1",
                            false}});
}

TEST_CASE_FIXTURE(AnalyticsRig, "the second and the fourth advertisement are reported, and counting stops there") {
    const SaveWatch saves;
    std::vector<std::vector<std::string>> reports;
    for (int watched = 0; watched < 5; ++watched) {
        events.doAdPlayDot();
        reports.push_back(Categories());
    }
    using Lines = std::vector<std::string>;
    // Each inner list holds what one viewing sent. The fifth viewing neither raises the count nor
    // saves, hence 4 saves for 5 viewings.
    CHECK(reports == std::vector<Lines>{{}, {"ad_play_2_times"}, {}, {"ad_play_4_times"}, {}});
    CHECK(saves.Sections().size() == 4);
    CHECK(counters.mAdPlayTimes_ == 4);
}

TEST_CASE_FIXTURE(AnalyticsRig, "a battle's result is reported for the main stages only, with the worn pieces") {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mGameModeType_ = GameModeType::eEndlessMode;
    events.doLevelSuccessDot(true);
    CHECK(Take().empty());

    battle.mGameModeType_ = GameModeType::eNormalMode;
    battle.mCurrentStageIndex_ = 2;
    // The report gives the wave as one less than this field: stage 2 with wave 4 becomes 2-3.
    battle.mCurrentWave_ = 4;
    events.mRevive_ = 1;
    const std::string worn = AnalyticsEvents::getEquipmentData();
    // The text is pinned down here first, so that using it inside the expected report below does
    // not merely compare the function with itself.
    CHECK(worn == ",wp,3000001,ar,0,c1,0,c2,0,w1,0,w2,0,s1,0,s2,0");
    events.doLevelSuccessDot(false);
    const Events sent = Take();
    REQUIRE(sent.size() == 1);
    CHECK(sent[0].category == "failed");
    CHECK(
        sent[0].data.starts_with("is_pay_player,0,level,2-3,highest_level,0-0" + worn + ",coin,700,germ,0,revive,1,"));
    // The fields between the revive count and the player's level are not compared; the full text
    // is printed if the ending is wrong.
    CAPTURE(sent[0].data);
    CHECK(sent[0].data.ends_with(",playerlevel,0,planelevel,1"));

    battle.mGameModeType_ = GameModeType::eFirstPlayMode;
    events.doLevelSuccessDot(true);
    // In this mode the level is reported as -1, whatever the stage index, which is still 2. With
    // nothing sent, at() throws and fails the case.
    CHECK(Take().at(0).data.starts_with("is_pay_player,0,level,-1-3,"));
}

TEST_CASE_FIXTURE(AnalyticsRig, "a funnel step is reported once, on the chosen channel, and saved") {
    const SaveWatch saves;
    events.DoLoudouTrackLogic(3, "Funnel_settle_button1_1", true);
    // The first call sets the bit of step 3, which silences this repetition. Step 100 sends
    // nothing and causes no save either.
    events.DoLoudouTrackLogic(3, "Funnel_settle_button1_1", true);
    events.DoLoudouTrackLogic(100, "Funnel_beyond", true);
    CHECK(Take() == Events{{"Funnel_settle_button1_1", "", true}});
    CHECK(saves.Sections() == std::vector{ArchiveSection::eFunnelSteps});
    CHECK(counters.GetLoudouTrackBitByIndex(3));

    // The flag silences even a step that has not been reported before.
    Manager<TutorialFlags>().mNotCallForceTudor_ = true;
    events.DoLoudouTrackLogic(4, "Funnel_untie_chapter2_1", false);
    CHECK(Take().empty());
}

TEST_CASE_FIXTURE(AnalyticsRig, "the login report waits for the region, and goes once a run") {
    BackEndEnvelope::UUID("p-17");
    REQUIRE(Manager<PlayerArchive>().mUuidData_);
    events.DoAFDotPointLogic();
    // The attempt without a region sends nothing and does not use up the one report of the run, so
    // the next call can still send it.
    CHECK(Take().empty());
    Manager<PlayerArchive>().mUuidData_->SetEndPoint("eu");
    events.DoAFDotPointLogic();
    events.DoAFDotPointLogic();
    // Two further calls were made, yet both events appear just once.
    CHECK(Take() ==
          Events{{"login_completed", "paidTotal,0", false}, {"login_uuid", "value,p-17,device,OpenGLES3", false}});
}

TEST_CASE_FIXTURE(AnalyticsRig, "the first pass of a stage is reported once, over two frames") {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mCurrentStageIndex_ = 2;
    // Stage index 2 belongs to slot 0 and is called level1 in the event names, so index, slot and
    // name differ from one another.
    counters.mFirstPassStageEnterTimes_[0] = 3;
    for (int pass = 0; pass < 2; ++pass) {
        events.doFirstPassStageDoDotLogic();
        // The events are spread over frames, so the game has to be stepped before they are taken.
        // The second pass sends nothing more.
        game.Step(2);
    }
    CHECK(Take() == Events{{"passlevel1first", "", false}, {"wintime_level1", "value,3", true}});
    CHECK(counters.mFirstPassSevenStage_[0]);

    // Stage index 1 is kept apart from the array: it has its own enter count, reports as level0,
    // adds the battle time and sets a flag in StageRecords.
    battle.mCurrentStageIndex_ = 1;
    counters.mFirstPassFirstStageEnterTimes_ = 2;
    Running<BattleTally>().mGameTime_ = 600;
    // Makes sure that the flag seen at the end was set by this report.
    CHECK_FALSE(Manager<StageRecords>().mFirstPassFirstStage_);
    events.doFirstPassStageDoDotLogic();
    game.Step(3);
    CHECK(Take() == Events{{"wintime_level0", "value,2", true}, {"winlevelTime_0", "value,600", false}});
    CHECK(Manager<StageRecords>().mFirstPassFirstStage_);
}

TEST_CASE_FIXTURE(AnalyticsRig, "energy spent is counted, and reported as building energy while forging runs") {
    SpendingCounters& forging = Manager<SpendingCounters>();
    const int64_t now = TestEngine::kStartUtcMillis / 1000;
    // No forging period is set yet, so these 5 are counted without a report.
    events.doConsumeStaminaDot(5);
    CHECK(Take().empty());
    // The period is given in seconds and surrounds the test clock's present by 10 on either side.
    forging.mForgingActivityStartTime_ = now - 10;
    forging.mForgingActivityEndTime_ = now + 10;
    events.doConsumeStaminaDot(10);
    CHECK(Take() == Events{{"building_energy10", "", true}});
    // This overload reports without counting: the total stays at 5 + 10 = 15 and the number of
    // spends at 2. The current 20 is the wallet's stamina, which none of these calls touch.
    events.doConsumeStaminaDot("start_level", 10);
    CHECK(Take() ==
          Events{{"energyChange",
                  "is_pay_player,0,total_pay,0,change_event,start_level,change_value,10,current,20,totalvalue,"
                  "15,total_reduce_times,2",
                  false}});
}

TEST_CASE_FIXTURE(AnalyticsRig, "a purchase is reported with its price, the last and best levels and the worn pieces") {
    counters.mLastLevel_ = 2;
    counters.mLastWave_ = 7;
    // The amounts 100 and 5 appear in the report as passed here, although the wallet holds 700
    // gold.
    events.doEquipmentAmountDot(12, 4.99f, 100, 5);
    events.DoPaymentDot(12);
    CHECK(Take() == Events{{"vantor_purchase",
                            "product_id,12,purchase_value,4.99,last_level,2-7,highest_level,0-0" +
                                AnalyticsEvents::getEquipmentData() + ",coin,100,germ,5",
                            false},
                           {"AppPurchase", "text,com.velk.vantor12,level,1-0,text2,level1", false}});
}

TEST_CASE_FIXTURE(AnalyticsRig, "the first death in any of the later stages is reported once and kept") {
    const SaveWatch saves;
    Manager<CurrentBattle>().mCurrentStageIndex_ = 20;
    Manager<CurrentBattle>().mCurrentWave_ = 6;
    for (int death = 0; death < 2; ++death) Manager<DeathAnalytics>().TrackDeath();
    // Wave 6 is reported as 5, and the second death adds nothing. Stage 20 is kept in slot 19, an
    // offset of one, whereas the first-pass array above keeps stage 2 in slot 0.
    CHECK(Take() == Events{{"deadfirstlevel_20", "value,5", true}});
    CHECK(Manager<DeathAnalytics>().mFirstDeadInSevenStage_[19]);
    CHECK(saves.Sections() == std::vector{ArchiveSection::eAnalyticsCounters});
}
