/*
 * Checks what the player is rewarded with: timed boxes and their slots, the shop's chests, the
 * lucky wheels and the season pass. The timed boxes take most of it, as their state comes from
 * three sides: boxes added on the device, slots sent by the server, and the game's clock, which
 * the cases move by hand. Watches for messages, saves and log lines are set up before the call
 * they observe, since they have to be there when it happens.
 */
#include <doctest/doctest.h>

#include <tuple>

#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/PassAward.h"
#include "data/rewards/TimeLimitBox.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/rewards/LuckyWheel.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/TimedChests.h"
#include "game/state/rewards/TreasureChests.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/rewards/TimedBoxes.pb.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"

using enum TimeLimitBoxState;

TEST_CASE("a timed box takes the first free slot, or waits a day in the mail") {
    NewPlayer game;
    TimedChests& chests = Running<TimedChests>();
    const RefreshWatch mailed("ChestBox_BoxFlyToEmail");
    for (int i = 0; i < 4; ++i) chests.AddTimeLimitBoxToStorage(0);
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
    // The server's slots after the second box was opened there.
    google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot> kept;
    for (const int slot : {0, 2, 3}) {
        PlaneTcp::TimeLimitBoxSlot& box = *kept.Add();
        box.set_slot(slot);
        // A cost of 5 marks the boxes that came from the server; the box added later to slot 1 has
        // a longer one, which tells them apart.
        box.set_costtime(5);
    }
    chests.TakeKeptSlots(TimedChests::KeptSlotsOf(kept));
    REQUIRE_FALSE(chests.mTimeLimitBoxDic_.contains(1));
    chests.AddTimeLimitBoxToStorage(1);
    CHECK(chests.mTimeLimitBoxDic_.at(0)->mCostTime_ == 5);
    CHECK(chests.mTimeLimitBoxDic_.at(1)->mCostTime_ > 5);

    // The four slots are full again, so this box goes to the mail.
    chests.AddTimeLimitBoxToStorage(1);
    CHECK(mailed.Texts() == std::vector<std::string>{"1"});
    game.Clock().Advance(std::chrono::days(1));
    CHECK(chests.CheckEmailTimeBoxData().size() == 1);
    // The limit is inclusive: after exactly one day the box is still there, and one second more
    // removes it.
    game.Clock().Advance(std::chrono::seconds(1));
    CHECK(chests.CheckEmailTimeBoxData().empty());
}

TEST_CASE("the server's slots replace the device's, and a box that stays keeps the record that windows hold") {
    NewPlayer game;
    TimedChests& chests = Running<TimedChests>();
    for (int i = 0; i < 3; ++i) chests.AddTimeLimitBoxToStorage(0);
    // A second owner of the record, as a window would be. The comparison below is of pointers, so
    // a new record with equal contents would fail it.
    const std::shared_ptr<TimeLimitBox> held = chests.mTimeLimitBoxDic_.at(0);
    google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot> kept;
    // Slot 0 unlocking since 100 s ago, slot 1 now a gem box and queued, slot 2 gone, and one out of range.
    const int64_t now = Calendar::GetTimeStamp(false);
    // The fields are slot, kind, state and queued. State 1 reads back as eTiming, and slot 7 is
    // dropped, which leaves two boxes of the three sent.
    for (const auto& [slot, kind, state, queued] :
         std::vector<std::tuple<int, int, int, bool>>{{0, 0, 1, false}, {1, 1, 0, true}, {7, 0, 0, false}}) {
        PlaneTcp::TimeLimitBoxSlot& box = *kept.Add();
        box.set_slot(slot);
        box.set_kind(kind);
        box.set_state(state);
        box.set_opentime(now - 100);
        box.set_costtime(3600);
        box.set_queued(queued);
    }
    // Starts after the boxes were added, so the save it sees comes from taking the server's slots.
    const SaveWatch saves;
    chests.TakeKeptSlots(TimedChests::KeptSlotsOf(kept));
    CHECK(chests.mTimeLimitBoxDic_.size() == 2);
    CHECK(chests.mTimeLimitBoxDic_.at(0) == held);
    CHECK(held->mState_ == eTiming);
    CHECK(held->mOpenTime_ == now - 100);
    const TimeLimitBox& gems = *chests.mTimeLimitBoxDic_.at(1);
    CHECK(gems.mIndex_ == 1);
    CHECK(gems.mQueueTag_);
    CHECK(gems.mCostDiamond_ > 0);
    CHECK(saves.Saw(ArchiveSection::eTimedBoxes));
}

TEST_CASE("with the pass token a queued box starts when the running one ends") {
    NewPlayer game;
    TimedChests& chests = Running<TimedChests>();
    for (int i = 0; i < 3; ++i) chests.AddTimeLimitBoxToStorage(0);
    TimeLimitBox& running = *chests.mTimeLimitBoxDic_.at(0);
    TimeLimitBox& queued = *chests.mTimeLimitBoxDic_.at(2);
    running.mCostTime_ = 300;
    queued.mCostTime_ = 600;
    Running<SeasonPass>().mHasPassToken_ = true;
    chests.UnlockTimeLimitBox(0);
    chests.QueueTimeLimitBox(1);
    // The later request takes the place of the earlier one: box 2 is the one that starts, and box
    // 1 is still locked at the end of each subcase.
    chests.QueueTimeLimitBox(2);
    game.Clock().Advance(std::chrono::seconds(500));

    SUBCASE("while the game is away") {
        chests.CheckTimeLimitBoxData();
        CHECK(queued.mState_ == eTiming);
        // The running box ended at 300 of the 500 seconds, so the queued one counts from then and
        // has been unlocking for 200.
        CHECK(queued.mOpenTime_ == Calendar::GetTimeStamp(false) - 200);
    }
    SUBCASE("and it may be done too") {
        // Started at 300 and lasting 200, it ends exactly at 500, so one check carries it from
        // locked through timing to ready.
        queued.mCostTime_ = 200;
        chests.CheckTimeLimitBoxData();
        CHECK(queued.mState_ == eReadyOpen);
    }
    SUBCASE("at the end of the countdown") {
        // Here the start is not dated back: the countdown's end is taken as the present moment.
        chests.TimeLimitBoxTimingOver(0);
        CHECK(queued.mOpenTime_ == Calendar::GetTimeStamp(false));
    }
    SUBCASE("but not without the token") {
        Running<SeasonPass>().mHasPassToken_ = false;
        chests.CheckTimeLimitBoxData();
        CHECK(queued.mState_ == eLocked);
    }
    // Doctest runs the case from the top for each subcase, so these two checks hold after every
    // one of them.
    CHECK(running.mState_ == eReadyOpen);
    CHECK(chests.mTimeLimitBoxDic_.at(1)->mState_ == eLocked);
}

TEST_CASE("a wait is told in its two largest units") {
    TestGame game;
    // The units must be neighbours: 3605 seconds is an hour, no minutes and 5 seconds, and the 5
    // are not shown. 86399 drops its last 59 seconds instead of rounding up to a day. The spaces
    // are non-breaking.
    const std::pair<int, std::string> cases[] = {
        {86400, "1\u00A0d"}, {90000, "1\u00A0d\u00A01\u00A0h"}, {86399, "23\u00A0h\u00A059\u00A0min"},
        {3605, "1\u00A0h"},  {125, "2\u00A0min\u00A05\u00A0s"}, {59, "59\u00A0s"},
        {0, "0\u00A0s"}};
    for (const auto& [seconds, text] : cases) CHECK(TimedChests::GetTimeStr(seconds) == text);
}

TEST_CASE("a timed box seldom gives a piece of which the player has three") {
    NewPlayer game;
    const auto starterWeaponsDrawn = [] {
        int count = 0;
        for (int i = 0; i < 2000; ++i) {
            const auto piece = TimedChests::GetEquipFromTimeLimitBox(0);
            // The condition adds 1 or 0. Over 2000 draws the drop is large enough to compare,
            // although a single draw is random.
            count += piece->mGoodType_ == GoodType::eWeapon && piece->mDataIndex_ == 0;
        }
        return count;
    };
    // A new player already owns one of these, so this makes two and the next gift three.
    game.Give(tables::Weapon::kTable, "PulseWhite");
    const int withTwo = starterWeaponsDrawn();
    game.Give(tables::Weapon::kTable, "PulseWhite");
    CHECK(starterWeaponsDrawn() * 4 < withTwo);

    const ExpectedError error("GetEquipFromTimeLimitBox-Err!");
    CHECK_FALSE(TimedChests::GetEquipFromTimeLimitBox(99));
}

TEST_CASE("the shop's chests give equipment, and a cannon chest none") {
    NewPlayer game;
    const SaveWatch saves;
    const auto pieces = Running<TreasureChests>().GetBoxEquipments(TreasureType::eTreasureSuperLegend).value();
    CHECK(pieces.size() == 10);
    CHECK(std::ranges::count(pieces, QualityType::ePurple, &BaseEquipmentData::mQualityType_) > 0);
    CHECK(saves.Saw(ArchiveSection::eOtherInfo));

    const ExpectedError error("GetBoxEquipments-Err!");
    CHECK_FALSE(Running<TreasureChests>().GetBoxEquipments(TreasureType::eHLCannonGold));
}

TEST_CASE("the wheels' prizes grow with the stage") {
    NewPlayer game;
    using enum LuckyWheelType;
    // The catalogue and the local pointer share one stage, so a later change of mSortId_ is seen
    // by the wheel.
    const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
    const auto countOf = [](LuckyWheelType wheel, int slot) {
        return LuckyWheel::GetLuckyWheelData(wheel).at(slot)->mCount_;
    };
    stage->mSortId_ = 0;
    const int base = countOf(TTT_passLevel, 2);
    CHECK(countOf(TTT_ad, 1) == 300);
    Running<PlayerProgress>().mAchieveStage_ = 8;
    // With a sort id of 0 the achieved stage counts, and 8 gives 8 + 1 times the base. Once the
    // stage has the sort id 5, that counts instead and gives 5 + 1 times, although the achieved
    // stage is still 8.
    CHECK(countOf(TTT_passLevel, 2) == 9 * base);
    stage->mSortId_ = 5;
    CHECK(countOf(TTT_ad, 1) == 1200);
    CHECK(countOf(TTT_passLevel, 2) == 6 * base);

    CHECK(LuckyWheel::GetLuckyWheelData(TTT_coin).size() == 6);
    const auto repair = std::dynamic_pointer_cast<StageSkill>(LuckyWheel::GetLuckyWheelData(TTT_passLevel).at(5));
    CHECK(repair->mBaseVal_ == 30);
}

TEST_CASE("the pass's steps follow the season that the server names") {
    NewPlayer game;
    SeasonPass& pass = Running<SeasonPass>();
    // Fills the first season's 32 places with null, so that the rows added next land at 32 to 63,
    // the second season.
    pass.mAllPassAwardList_.resize(32);
    for (int row = 0; row < 32; ++row) pass.mAllPassAwardList_.emplace_back(std::make_shared<PassAward>())->Init(row);
    CHECK_FALSE(pass.GetPassAwardList());
    pass.mBattlePassConfig = std::make_shared<BattlePassConfig>();
    const auto first = pass.GetPassAwardList();
    CHECK(pass.GetPassAwardList() == first);

    pass.mBattlePassConfig->set_battlepasseindex(1);
    const auto second = pass.GetPassAwardList();
    REQUIRE(second);
    CHECK(second->front() == pass.mAllPassAwardList_.at(32));
    int kills = 0;
    for (const auto& step : *second) kills += step->mKillCount_;
    // The last step's AcKillCount is the running total of the kills of all 32 steps.
    CHECK(second->at(31)->AcKillCount == kills);

    const LogWatch warning("no steps for the season");
    // Times 32 steps this is 3.2 billion, more than a 32-bit int holds, so the range check must
    // not rest on such a product.
    pass.mBattlePassConfig->set_battlepasseindex(100'000'000);
    CHECK_FALSE(pass.GetPassAwardList());
    CHECK(warning.Count() == 1);
}
