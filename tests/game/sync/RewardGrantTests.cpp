/*
 * Rewards and server records go in as protobuf messages through RewardGrants, and the results are
 * read back from the wallet, roster, bag, worn slots, storage and stage progress. Each case builds
 * its own NewPlayer first, because Running<> reaches the state of the game that is set up at that
 * moment. Adding and consuming change what the player holds by an amount, while the Check calls
 * overwrite it with the server's value. Equipment is followed by pointer, so the cases can tell
 * two pieces of the same row apart.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/RewardGrants.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

// The plane index travels as text, so -1 becomes "-1", which the first case uses as a set that
// grants no plane.
RewardItems PlaneAndGold(int plane, uint32_t gold) {
    RewardItems set;
    set.set_getplaneindex(std::to_string(plane));
    set.set_gold(gold);
    return set;
}

// The level is added into the item id, and only the slot, that id and the suit index are filled
// in. Two pieces alike in row, level and suit therefore give records that differ at most in their
// slot, and whoever reads them has to pick a piece itself.
EquipedEQ WornRecord(EquipGoodPos pos, const BaseEquipmentData& piece) {
    EquipedEQ record;
    record.set_pos(static_cast<uint32_t>(pos));
    record.set_itemid(static_cast<uint32_t>(BackEnd::ConverFrom(piece) + piece.mLv_));
    record.set_suitindex(static_cast<uint32_t>(piece.mSuitIndex_));
    return record;
}

RewardGrants& Grants() {
    return Running<RewardGrants>();
}

}  // namespace

TEST_CASE("a granted plane is owned at once, its gold is granted without the pop-up, and a missing pop-up still ends") {
    NewPlayer game;
    const auto& plane = Running<Roster>().mAllPlaneDataDic_.at(1);
    REQUIRE_FALSE(plane->mGotTag_);
    for (const bool isPopShow : {true, false}) {
        CAPTURE(isPopShow);
        // Both passes share one plane, so the tag set by the first pass has to be cleared or the
        // second would pass without a grant.
        plane->mGotTag_ = false;
        // Read anew in each pass, since the wallet keeps the 100 added by the pass before.
        const int gold = Running<Wallet>().mGold;
        int closed = 0;
        const RewardItems set = PlaneAndGold(1, 100);
        Grants().AddRewardItems(&set, isPopShow, true, [&closed] { ++closed; });
        CHECK(plane->mGotTag_);
        CHECK(Running<Wallet>().mGold == gold + 100);
        // No pop-up can open here, so whoever waits for it to close must hear at once.
        CHECK(closed == (isPopShow ? 1 : 0));
    }
    // A null set and an empty one each still run the callback once, which makes 2. A caller that
    // waits for the pop-up is not left hanging when there is nothing to show.
    int closed = 0;
    Grants().AddRewardItems(nullptr, true, true, [&closed] { ++closed; });
    const RewardItems empty;
    Grants().AddRewardItems(&empty, true, true, [&closed] { ++closed; });
    CHECK(closed == 2);
    const int gold = Running<Wallet>().mGold;
    const RewardItems noPlane = PlaneAndGold(-1, 0);
    // The callback may be left out. Plane "-1" with 0 gold leaves the wallet as it was.
    Grants().AddRewardItems(&noPlane, false, false);
    CHECK(Running<Wallet>().mGold == gold);
}

TEST_CASE("taking a set removes one piece per record and re-seats the worn ones from what is left") {
    NewPlayer game;
    // Two pieces of one row, so that the records below fit either of them.
    const auto first = game.Give(tables::Wingman::kTable, "DartWhite");
    const auto second = game.Give(tables::Wingman::kTable, "DartWhite");
    google::protobuf::RepeatedPtrField<EquipedEQ> worn;
    *worn.Add() = WornRecord(EquipGoodPos::eLeftWingman, *first);
    *worn.Add() = WornRecord(EquipGoodPos::eRightWingman, *first);
    const RewardItems none;
    // Nothing is taken by the empty set, so this call shows the re-seating alone. Both records
    // were made from the first piece, yet each slot has to get a piece of its own.
    Grants().ConsumeRewardItems(&none, &worn);
    const auto left = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eLeftWingman);
    const auto right = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eRightWingman);
    // Both must be there before they are compared, since a null and a piece would also count as
    // different.
    REQUIRE((left && right));
    CHECK(left != right);

    // With one of the two taken, the second slot has no piece left to take.
    RewardItems take;
    *take.add_equipments() = BackEnd::ConvertFrom(*second);
    take.mutable_equipments(0)->set_count(1);
    Grants().ConsumeRewardItems(&take, &worn);
    // The records are served in order: the left wingman gets the one remaining piece, and the
    // right slot is emptied instead of sharing it or keeping its old one.
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eLeftWingman));
    CHECK_FALSE(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eRightWingman));

    const SaveWatch saves;
    RewardItems gold;
    gold.set_gold(50);
    const int before = Running<Wallet>().mGold;
    // The worn list is optional, and gold is taken as an amount: 50 off the balance, not a new
    // balance of 50.
    Grants().ConsumeRewardItems(&gold);
    CHECK(Running<Wallet>().mGold == before - 50);
    CHECK(saves.Saw(ArchiveSection::eGoldAndDiamonds));
}

TEST_CASE("a piece taken while its twin is worn takes the spare one, and the worn one stays in the bag") {
    NewPlayer game;
    const auto worn = game.Give(tables::Wingman::kTable, "DartWhite");
    const auto spare = game.Give(tables::Wingman::kTable, "DartWhite");
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eLeftWingman, worn, false);
    RewardItems take;
    *take.add_equipments() = BackEnd::ConvertFrom(*worn);
    // The message is built from the worn piece but holds only its data, not the object, so the
    // choice between the twins falls to ConsumeRewardItems.
    take.mutable_equipments(0)->set_count(1);
    // No worn list comes with it, so nothing re-seats the slot afterwards.
    Grants().ConsumeRewardItems(&take);
    const EquipmentList& bag = Running<EquipmentBag>().GetAllEquipmentList();
    // The count compares pointers, so it finds this very piece and not an equal one. Removing the
    // first match by content could leave the slot holding a piece that is no longer in the bag.
    CHECK(std::ranges::count(bag, worn) == 1);
    CHECK(std::ranges::count(bag, spare) == 0);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eLeftWingman) == worn);
}

TEST_CASE("the server's totals replace ours, and a stored stack stays at 0") {
    NewPlayer game;
    Grants().CheckGold(12);
    Grants().CheckDiamond(34);
    Grants().CheckEnergy(5);
    CHECK(Running<Wallet>().mGold == 12);
    CHECK(Running<Wallet>().mDiamond == 34);
    CHECK(Running<Wallet>().mStamina_ == 5);

    GoodsItem goods;
    // The item type is added to 11 * 10000, and the stack is then looked up in storage by the type
    // alone.
    goods.set_itemid(11 * 10000 + static_cast<int>(ItemType::eMaterialPlane));
    goods.set_count(0);
    Grants().CheckGoods(goods);
    // A count of 0 for something never held creates no entry, whereas further down a stack of 7
    // set to 0 keeps its entry.
    CHECK_FALSE(Running<Storage>().IsItemExistInStorage(ItemType::eMaterialPlane));
    goods.set_count(7);
    Grants().CheckGoods(goods);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialPlane) == 7);
    goods.set_count(0);
    Grants().CheckGoods(goods);
    CHECK(Running<Storage>().mAllItemsDic_.contains(static_cast<int>(ItemType::eMaterialPlane)));
    CHECK(NewPlayer::CountOf(ItemType::eMaterialPlane) == 0);
}

TEST_CASE("stage progress may go down, and a chapter past the last stops at the stage count") {
    NewPlayer game;
    const int stages = Running<StageCatalogue>().GetAllStagesCount();
    PlayerProgress& progress = Running<PlayerProgress>();
    Stage stage;
    // Four past the last stage is cut to the stage count, and wave 9 becomes 0, because it
    // belonged to a chapter that does not exist.
    stage.set_chapter(static_cast<uint32_t>(stages + 4));
    stage.set_wave(9);
    Grants().CheckStage(stage);
    CHECK(progress.mAchieveStage_ == stages);
    CHECK(progress.mAchieveWave_ == 0);
    // Lower than what is stored, and still taken as it is: the server's progress is not merged by
    // taking the higher one.
    stage.set_chapter(2);
    stage.set_wave(3);
    Grants().CheckStage(stage);
    CHECK(progress.mAchieveStage_ == 2);
    CHECK(progress.mAchieveWave_ == 3);
}

TEST_CASE("the server's packages replace goods and pieces, and a plane is never left without a weapon") {
    NewPlayer game;
    game.Give(tables::Weapon::kTable, "PulseBlue");
    EquipmentPackage pieces;
    // An empty list of pieces clears the bag, so the PulseBlue goes and a PulseWhite is put in and
    // worn. The goods may be null.
    Grants().CheckPackages(nullptr, &pieces, {});
    const EquipmentList& bag = Running<EquipmentBag>().mAllEquipmentsList_;
    REQUIRE(bag.size() == 1);
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(weapon);
    // The slot and the bag share one object, so a change made through either shows in both.
    CHECK(weapon == bag.front());
    CHECK(weapon->mDataIndex_ == tables::Weapon::row::PulseWhite);

    // A listed weapon that nothing wears is put on.
    const int blueRow = TestGame::Row(tables::Weapon::kTable, "PulseBlue");
    const auto blue = Storage::CreateBaseItem(tables::Weapon::kNumber, blueRow, 1);
    *pieces.add_items() = BackEnd::ConvertFrom(static_cast<const BaseEquipmentData&>(*blue));
    GoodsPackage goods;
    GoodsItem& stamina = *goods.add_items();
    stamina.set_itemid(11 * 10000 + static_cast<int>(ItemType::ePower));
    stamina.set_count(99);
    // The pieces are replaced again, so the PulseWhite gives way to the listed PulseBlue. The 99
    // of ePower must not turn into a stored stack.
    Grants().CheckPackages(&goods, &pieces, {});
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon)->mDataIndex_ == blueRow);
    CHECK(Running<Storage>().mAllItemsList_.empty());
}
