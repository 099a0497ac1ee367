/*
 * Checks how event state is kept: the first week's tasks, the video shop, the dice board and
 * forging. Each case builds a NewPlayer, writes straight into the objects behind Manager<> and
 * Running<>, calls the mode's methods and reads the same objects back. Archive round trips go
 * through the text fields of an ArchiveData, so some checks compare whole JSON strings. The steps
 * within a case build on one another and cannot be reordered.
 */
#include <doctest/doctest.h>

#include <set>

#include "data/equipment/BaseEquipmentData.h"
#include "data/stages/StageData.h"
#include "data/tasks/NoviceTaskData.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/modes/events/VideoShop.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/TaskBook.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/files/ArchiveData.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"

namespace {

constexpr int64_t kDay = 86'400'000;
// A midnight in UTC at which Saturday turns into Sunday, in milliseconds since the Unix epoch;
// three days later it is Wednesday.
constexpr int64_t kSaturdayNight = 1'798'329'600'000;

// Judges by the first slot alone, looking its item number up in the catalogue. The shop must be
// stocked first, as at(0) throws on an empty list.
bool OffersWeekendGoods() {
    const int first = Manager<VideoShop>().mVideoADShopList_.at(0).item;
    return Running<ShopCatalogue>().mVideoADShopItemDataList_.at(first)->mUnlockType_ ==
           ShopCatalogue::VideoADItemUnlockType::eWeekend;
}

}  // namespace

TEST_CASE("the first week's tasks take only what they know from the server and the archive") {
    NewPlayer game;
    ArchiveData archive("unsaved");
    TaskBook& book = Running<TaskBook>();
    book.mIsGetRewardByNoviceTaskIndex_ = {{{0, false}, {1, true}}};
    book.mCompleteCountByTaskType_ = {{NoviceSevenDayTaskType::NST_eKillBoss, 4}};
    book.mGetTaskIntegralReward_[2] = true;
    NoviceTaskRecords::SaveNoviceTaskData(&archive, false);
    // The reference for both ways back: what the server's record or the archive restores must be
    // written out as this very text.
    const std::string saved = archive._mNoviceTaskData_;
    PlaneTcp::Person person;
    NoviceTaskRecords::GenerateSyncNoviceTaskDataTcp(person);
    AllNoviceTaskData& record = *person.mutable_allnovicetaskdata();
    // From here the record says more than the book: a day of 0, one more day of rewards and a
    // count without a task type. None of it may show in the text compared below.
    record.set_curdayindex(0);
    record.add_alltaskgetrewarddata()->add_rewarddata()->set_isgetreward(true);
    record.add_alltaskcompletedata()->set_completecount(9);

    for (const bool fromServer : {true, false}) {
        // Wiped before each round, so that a load that does nothing cannot pass. The server's
        // round saves to the archive, which the second round then reads.
        book.mIsGetRewardByNoviceTaskIndex_[0][1] = book.mGetTaskIntegralReward_[2] = false;
        book.mCompleteCountByTaskType_.begin()->second = 0;
        fromServer ? NoviceTaskRecords::CheckNoviceTaskData(&record) : NoviceTaskRecords::LoadNoviceTaskData(&archive);
        NoviceTaskRecords::SaveNoviceTaskData(&archive, false);
        CHECK(archive._mNoviceTaskData_ == saved);
    }
    NoviceTaskRecords::CheckNoviceTaskData(person);
    // The 9 was added without a type, so it is read as the enum's default and lands under
    // NST_eLoginIn.
    CHECK(book.mCompleteCountByTaskType_.at(NoviceSevenDayTaskType::NST_eLoginIn) == 9);
    NoviceTaskRecords::CheckNoviceTaskData(PlaneTcp::Person());
    archive._mNoviceTaskData_ = R"({"CurDayIndex":"3"})";
    NoviceTaskRecords::LoadNoviceTaskData(&archive);
    // Neither the server's 0, nor the empty Person, nor the quoted "3" may replace the day.
    CHECK(book.mCurDayIndex_ == 8);
}

TEST_CASE("the video shop stocks four different goods, and the weekend's only as such a day begins") {
    NewPlayer game;
    ArchiveData archive("unsaved");
    VideoShop& shop = Manager<VideoShop>();
    Manager<Calendar>().mSyncTime_ = kSaturdayNight;
    shop.InitVideoADShopRunningData(true);
    CHECK(OffersWeekendGoods());
    CHECK(shop.mLastRefreshVideoADShopTimeStamp_ == 0);

    // The last entry has its item as a string and lacks "bfdf". The load must still end with four
    // different items, and it stamps the calendar's time.
    archive._mVideoADShopData = R"({"vcv":[{"awd":0,"bfdf":1},{"awd":1,"bfdf":1},{"awd":2,"bfdf":1},{"awd":"3"}]})";
    shop.LoadVideoADShopData(&archive);
    std::set<int> items;
    for (const VideoShop::Slot& slot : shop.mVideoADShopList_) items.insert(slot.item);
    CHECK(items == std::set{0, 1, 2, 3});
    CHECK(shop.mLastRefreshVideoADShopTimeStamp_ == kSaturdayNight);
    CHECK(shop.UpdateVideoADShopRunningData(1) == 1);
    CHECK(shop.UpdateVideoADShopRunningData(4) == 0);
    // A second object, so its slots can only have come from the archive.
    VideoShop restored;
    shop.SaveVideoADShopData(&archive, false);
    restored.LoadVideoADShopData(&archive);
    CHECK(restored.mVideoADShopList_ == shop.mVideoADShopList_);

    Manager<Calendar>().mSyncTime_ += 3 * kDay;
    shop.InitVideoADShopRunningData(true);
    CHECK_FALSE(OffersWeekendGoods());
    Running<PlayerProgress>().mAchieveStage_ = 2;
    for (const bool isFirstTime : {true, false}) {
        // Cleared by hand each time, which shows that the shop remembers the hint elsewhere: the
        // second check leaves the flag false.
        shop.IsShowVideoADShopMark = false;
        shop.CheckVideoADShopMarkHint(true);
        CHECK(shop.IsShowVideoADShopMark == isFirstTime);
    }
}

TEST_CASE("a new dice event takes the dice and the place on the board") {
    NewPlayer game;
    ArchiveData archive("unsaved");
    game.Give(ItemType::eDice, 5);
    DiceBoard& board = Manager<DiceBoard>();
    // The two version numbers differ, 2 against 1. The reset clears the first of them and the
    // position, while NewDiceVersionIndex and FreeGetDiceDay come out as they went in.
    archive._mDiceData =
        R"({"DiceVersionIndex":2,"NewDiceVersionIndex":1,"DiceActivityGridStartPos":9,"FreeGetDiceDay":3})";
    board.LoadDiceData(&archive);
    board.ResetDiceData();
    CHECK(game.CountOf(ItemType::eDice) == 0);
    board.SaveDiceData(&archive, false);
    CHECK(archive._mDiceData ==
          R"({"DiceVersionIndex":0,"NewDiceVersionIndex":1,"DiceActivityGridStartPos":0,"FreeGetDiceDay":3})");
}

TEST_CASE("kills further the piece that is being forged, except in endless mode") {
    NewPlayer game;
    ForgingProgress& forging = Manager<ForgingProgress>();
    forging.RiseForgingEnergy(true);
    CHECK(forging.mCurrentForgingProgress == 0.f);

    const auto piece = game.Give(tables::Weapon::kTable, "PulseBlue");
    Running<ForgingEnergy>().mForgingDatasList_ = {{.mSelectTargetList = {piece}}};
    ForgingDataNew record;
    // The type index sits above the low 16 bits, which hold the data index: type 2 with index 5
    // gives 2 * 65536 + 5 = 131077. The two stay apart only while the data index is below 65536.
    record.set_currentforgingitem(piece->mDataTypeIndex_ * 65536 + piece->mDataIndex_);
    forging.SetForgingData(&record);
    forging.RefreshForgingItemPtr();
    CHECK(forging.mForgingItemPtr_ == piece);

    forging.RiseForgingEnergy(true);
    (Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>())->mActivityType_ =
        ActivityType::eEndless;
    // The stage is endless by now, so this rise is ignored and the total stays at the 0.01 of the
    // rise before it.
    forging.RiseForgingEnergy(true);
    CHECK(forging.mCurrentForgingProgress == doctest::Approx(0.01f));
}
