/*
 * Checks how analytics counters travel between the managed AnalyticsCounters and the section texts
 * of an ArchiveData. Through DotRig a test puts a text into an archive field, runs the loader,
 * then looks at the counters or at what the saver writes back. The counters are shared state, so
 * successive loads in one test build on what the load before left. Later tests go through the
 * game's own calls instead, with the saves watched or a restart in between.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "battle/player/health/DeathAnalytics.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/GameManager.h"
#include "game/session/PlayerHistory.h"
#include "game/state/Storage.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/TaskBook.h"
#include "save/files/ArchiveData.h"
#include "support/game/NewPlayer.h"
#include "support/net/ArchiveFiles.h"
#include "tables/Wingman.h"

namespace {

using Lines = std::vector<std::string>;

// Members are initialised in the order they stand, so counters is bound after player has been
// constructed. It refers to the managed object that the section functions work on, not to a copy.
struct DotRig {
    NewPlayer player;
    ArchiveReports reports;
    ArchiveData data{"P"};
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();

    void Load(const std::string& text) {
        data._mDotData_ = text;
        DotSections::LoadDotData(&data);
    }
    // With false the saver has filled the field by the time it returns, so the text can be read
    // straight away.
    std::string Written() {
        DotSections::saveDotData(&data, false);
        return data._mDotData_;
    }
};

std::string Bits(const std::vector<bool>& bits) {
    std::string text;
    for (const bool bit : bits) text += bit ? '1' : '0';
    return text;
}

}  // namespace

TEST_CASE_FIXTURE(DotRig, "every counter of the analytics is written and read back under its key") {
    Json expected = Json::parse(Written());
    CHECK(expected.size() == 55);
    CHECK(expected["FirstPassStageEnterTimes"].size() == 43);
    // A key that is written but not read back would keep its old value and fail the comparison
    // below. Bit strings and lists are neither flags nor numbers, so one of each is changed by
    // hand.
    for (auto& [key, value] : expected.items()) {
        if (value.is_boolean()) value = !value.get<bool>();
        if (value.is_number()) value = value.get<int>() + 7;
    }
    expected["FirstDeadInSevenStage"] = std::string(43, '1');
    expected["FirstPassStageEnterTimes"][42]["EnterTimes"] = 5;
    Load(expected.dump());
    CHECK(Json::parse(Written()) == expected);
    CHECK(counters.mTrialfieldPlayGems == 7);
    CHECK(counters.mFirstPassStageEnterTimes_.back() == 5);
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(DotRig, "a bit string sets the bits that it reaches, and a value of the wrong kind is skipped") {
    counters.mFirstPassSevenStage_.assign(AnalyticsCounters::kStageBits, true);
    counters.mEveryDayUseStamina_ = 12;
    // Characters are taken by position: the x counts as 0, giving 100101 for the first six bits,
    // and the other 37 keep their ones. A number given as a string leaves its counter alone.
    Load(R"({"FirstPassSevenStage":"1x0101","EveryDayUseStamina":"20","LastLevel":4})");
    CHECK(Bits(counters.mFirstPassSevenStage_) == "100101" + std::string(37, '1'));
    CHECK(counters.mEveryDayUseStamina_ == 12);
    CHECK(counters.mLastLevel_ == 4);

    // Fifty characters exceed the 43 bits; the surplus is dropped and the vector does not grow.
    Load(R"({"FirstPassSevenStage":")" + std::string(50, '1') + R"("})");
    CHECK(Bits(counters.mFirstPassSevenStage_) == std::string(43, '1'));
    CHECK(counters.mFirstPassSevenStage_.size() == 43);
}

TEST_CASE_FIXTURE(DotRig, "without its section the counters start afresh, with an entry count for every stage") {
    counters.mFirstPassStageEnterTimes_.assign(3, 9);
    Load("");
    CHECK(counters.mFirstPassStageEnterTimes_ == std::vector<int>(43, 0));
    CHECK(counters.mAdPlayTimes_ == 0);
    // Entries count by position, so the bare 7 still takes up index 1, as a 0, and the 4 lands at
    // index 2.
    Load(R"({"FirstPassStageEnterTimes":[{"EnterTimes":2},7,{"EnterTimes":4},{"Other":1}]})");
    CHECK(counters.mFirstPassStageEnterTimes_[0] == 2);
    CHECK(counters.mFirstPassStageEnterTimes_[1] == 0);
    CHECK(counters.mFirstPassStageEnterTimes_[2] == 4);
    // The text breaks off after its comma. This is the one load here that reports; the odd entries
    // above passed silently.
    Load(R"({"AdPlayTimes":3,)");
    CHECK(reports.Take() == Lines{"LoadDotData Error"});
}

TEST_CASE_FIXTURE(DotRig, "the funnel, first-time and goods sections keep their own keys") {
    counters.mLoudouTrackBit_[99] = true;
    counters.mFirstTimeDotBit_[0] = true;
    DotSections::SaveLoudouTrackData(&data, false);
    DotSections::SaveFirstTimeDotData(&data, false);
    CHECK(Json::parse(data._mLoudouTrack_)["LoudouTrackBit_20220715"] == std::string(99, '0') + "1");
    CHECK(Json::parse(data._mFirstTimeDot2_)["FirstTimeDotBit2"] == "1" + std::string(159, '0'));
    // Three characters reach bits 0 to 2, so bit 99, set above, survives the load. Index 100 is
    // one past the last bit and answers false.
    data._mLoudouTrack_ = R"({"LoudouTrackBit_20220715":"011"})";
    DotSections::LoadLoudouTrackData(&data);
    CHECK(counters.GetLoudouTrackBitByIndex(1));
    CHECK_FALSE(counters.GetLoudouTrackBitByIndex(0));
    CHECK(counters.GetLoudouTrackBitByIndex(99));
    CHECK_FALSE(counters.GetLoudouTrackBitByIndex(100));

    // The goods field has not been filled yet, and loading it in that state keeps the 40, whereas
    // the main section resets its counters.
    counters.mGoodsGetValue_ = {{ItemType::eGold, 40}};
    DotSections::LoadDotDataWithGoods(&data);
    CHECK(counters.GetSaveGoodsValueByType(ItemType::eGold) == 40);
    // A list that is present replaces the counts as a whole, so gold, missing from it, falls to 0.
    // Type 45 has no ItemCount and is still entered, with 0. The task flags share this section but
    // are kept by TaskBook.
    data._mDotDataWithGoods_ =
        R"({"ItemTypeAndCount":[{"ItemType":5,"ItemCount":12},{"ItemType":45}],"IsAchieveSevact_50":true})";
    DotSections::LoadDotDataWithGoods(&data);
    CHECK(counters.GetSaveGoodsValueByType(ItemType::eGold) == 0);
    CHECK(counters.GetSaveGoodsValueByType(ItemType::eDiamond) == 12);
    CHECK(counters.mGoodsGetValue_.contains(ItemType::eMovieTicket));
    CHECK(Running<TaskBook>().mIsAchieveSevact_50);
    DotSections::SaveDotDataWithGoods(&data, false);
    CHECK(data._mDotDataWithGoods_ ==
          R"({"ItemTypeAndCount":[{"ItemType":5,"ItemCount":12},{"ItemType":45,"ItemCount":0}],"IsOpenNoviceTask":)"
          R"(false,"IsAchieveSevact_25":false,"IsAchieveSevact_50":true,"IsAchieveSevact_75":false,)"
          R"("IsAchieveSevact_100":false})");

    // The second record of type 4 is reported, and the first one's count of 1 stays, neither
    // overwritten nor summed to 3.
    data._mDotDataWithGoods_ = R"({"ItemTypeAndCount":[{"ItemType":4,"ItemCount":1},{"ItemType":4,"ItemCount":2}]})";
    DotSections::LoadDotDataWithGoods(&data);
    CHECK(counters.GetSaveGoodsValueByType(ItemType::eGold) == 1);
    CHECK(reports.Take() == Lines{"LoadDotDataWithGoods Error"});
}

TEST_CASE("gains are counted for the tracked kinds only, each with a save of its own") {
    NewPlayer player;
    const SaveWatch saves;
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    counters.DoSaveGoodsGetValue(*ItemData::CreateGoldItem(30));
    counters.DoSaveGoodsGetValue(*ItemData::CreateGoldItem(20));
    const auto stamina = std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(11, 6, 5));
    REQUIRE(stamina);
    // Stamina is not a tracked kind: it adds no count and asks for no save, so the two saves below
    // come from the gold.
    counters.DoSaveGoodsGetValue(*stamina);
    CHECK(counters.GetSaveGoodsValueByType(ItemType::eGold) == 50);
    CHECK(counters.GetSaveGoodsValueByType(ItemType::ePower) == 0);
    CHECK(saves.Sections() == std::vector{ArchiveSection::eGoodsCounters, ArchiveSection::eGoodsCounters});
}

TEST_CASE("a kind of equipment in the bag counts as owned even before it was recorded") {
    NewPlayer player;
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    const auto kept = NewPlayer::Give(tables::Wingman::kTable, "DartRed", 5);
    auto& owned = Manager<PlayerHistory>().mOwnedItemSet;
    owned.clear();
    // The set starts empty, so the first yes has to come from the bag, and asking again must not
    // change the answer.
    for (int ask = 0; ask < 2; ++ask) CHECK(counters.IsOwnedItem(*Storage::CreateBaseItem(2, kept->mDataIndex_, 1)));
    // The key holds the type from bit 48 upwards and the index below it: type 2 with index 5 gives
    // 562949953421317. The cast comes first because a 32-bit int cannot be shifted by 48.
    CHECK(owned.contains(static_cast<int64_t>(2) << 48 | kept->mDataIndex_));
    CHECK_FALSE(counters.IsOwnedItem(*Storage::CreateBaseItem(2, kept->mDataIndex_ + 1, 1)));
}

TEST_CASE_FIXTURE(NewPlayer, "the analytics' counters, funnel steps and gains come back with the archive") {
    GameManager& game = *GameManager::GetInstance();
    game.LoadOrCreateArchieve("P");
    Manager<AnalyticsEvents>().doAdPlayDot();
    Manager<AnalyticsEvents>().DoLoudouTrackLogic(11, "Funnel_chapter2", true);
    Manager<AnalyticsCounters>().DoSaveGoodsGetValue(*ItemData::CreateGoldItem(70));
    // The test calls no save itself, so the three calls above and the restart must bring their
    // sections into the archive.
    Restart();

    GameManager& again = *GameManager::GetInstance();
    again.LoadEditorDataInTestScene();
    again.LoadOrCreateArchieve("P");
    const AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    CHECK(counters.mAdPlayTimes_ == 1);
    CHECK(counters.GetLoudouTrackBitByIndex(11));
    CHECK(counters.GetSaveGoodsValueByType(ItemType::eGold) == 70);
}
