/*
 * Drives the upgrade batcher against a test server and checks what it sends, keeps and undoes. A
 * window opens a batch with an Init call, presses add levels and costs to it, and a REQ call sends
 * the sum as one request. The server then answers or refuses, and the game is stepped until a
 * level or a callback shows the outcome. EqUpgrade and PlaneUpgrade book a level's costs but leave
 * the level itself alone, so the tests raise it themselves.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/UpgradeBatches.h"
#include "net/convert/ItemConverters.h"
#include "ops/OpsRig.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"

// The plane stands at 7 from the start, as if three presses had raised it from 4. The refusal
// takes the three levels off again, 7 - 3 = 4, and credits 3 * 100 = 300 gold and 3 * 4 = 12
// material. Both counts are read after the presses, so the credit shows as a gain over them.
TEST_CASE_FIXTURE(OpsRig, "a refused batch of three plane levels goes back on the wire's answer, costs and all") {
    Connect();
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    auto plane = std::make_shared<PlayerPlaneData>();
    plane->mDataIndex_ = 2;
    plane->mLv_ = 7;
    batches.InitPlaneUpgradeData(plane);
    for (int press = 0; press < 3; ++press) batches.PlaneUpgrade(100, 4);
    const int gold = Running<Wallet>().mGold;
    const int material = NewPlayer::CountOf(ItemType::eMaterialPlane);
    // Set up before the request goes, so that the single empty text expected at the end covers
    // sending and refusal together.
    const RefreshWatch redraw("PlaneUpgrade");
    batches.UpgradePlaneREQ();

    const auto sent = Next();
    CHECK(Parse<PlaneTcp::ReqUpgradePlane>(sent).addlevel() == 3);
    // Announced before the refusal, because the error is logged while the game runs, and one that
    // no test expects fails the whole run.
    const ExpectedError refused("error code:7");
    server->Refuse(sent, 7);
    REQUIRE(game.RunUntil([&] { return plane->mLv_ == 4; }));
    CHECK(Running<Wallet>().mGold == gold + 300);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialPlane) == material + 12);
    CHECK(redraw.Texts() == std::vector<std::string>{""});
}

TEST_CASE_FIXTURE(OpsRig, "an equipment batch takes the level that the server answers, or gives its costs back") {
    Connect();
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    const auto piece = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 4);
    std::vector<bool> answers;
    // Records each outcome in order: true when the batch stands, false when it was undone. Both
    // batches share it, so the size of the list tells which one has been answered.
    const auto act = [&](bool stands) { answers.push_back(stands); };

    batches.InitEqUpgradeData(piece, EquipGoodPos::eArmor);
    for (int press = 0; press < 3; ++press) {
        ++piece->mLv_;
        batches.EqUpgrade(50, 2);
    }
    batches.UpgradeEqREQ(act);
    auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqUpgradeEquipment>(sent);
    CHECK(request.addlevel() == 3);
    CHECK(request.wearpos() == static_cast<int>(EquipGoodPos::eArmor));
    PlaneTcp::RespUpgradeEquipment reply;
    // The level is the last term of an item id, after the table and the row. The server answers 9
    // where the presses made 4 + 3 = 7, so the level check below can tell the answered level from
    // the local one.
    const int itemId = piece->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                       piece->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + 9;
    reply.set_itemid(static_cast<uint32_t>(itemId));
    reply.set_gold(static_cast<uint32_t>(Running<Wallet>().mGold));
    server->Reply(sent, reply);
    REQUIRE(game.RunUntil([&] { return !answers.empty(); }));
    CHECK(answers == std::vector{true});
    CHECK(piece->mLv_ == 9);
    // The answer's totals land with the next frame, before the next presses.
    game.Step(2);

    // These presses follow without a new Init call, so the answer must have closed the first
    // batch. They bring the piece to 11, and the refusal returns it to the answered 9, not to the
    // 4 it began with, with 2 * 50 gold and 2 * 2 material.
    for (int press = 0; press < 2; ++press) {
        ++piece->mLv_;
        batches.EqUpgrade(50, 2);
    }
    const int gold = Running<Wallet>().mGold;
    const int material = NewPlayer::CountOf(ItemType::eMaterialAmor);
    batches.UpgradeEqREQ(act);
    sent = Next();
    const ExpectedError refused("error code:9");
    server->Refuse(sent, 9);
    REQUIRE(game.RunUntil([&] { return answers.size() == 2; }));
    CHECK(answers.back() == false);
    CHECK(piece->mLv_ == 9);
    CHECK(Running<Wallet>().mGold == gold + 100);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialAmor) == material + 4);
}

TEST_CASE_FIXTURE(OpsRig, "a second piece's window sends the first piece's levels, and a refusal undoes only those") {
    Connect();
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    const auto first = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 4);
    const auto second = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 2);
    batches.InitEqUpgradeData(first, EquipGoodPos::eNone);
    for (int press = 0; press < 2; ++press) {
        ++first->mLv_;
        batches.EqUpgrade(50, 2);
    }
    // Read before the second window opens, since that opening already sends the first piece's
    // batch.
    const int gold = Running<Wallet>().mGold;
    batches.InitEqUpgradeData(second, EquipGoodPos::eNone);
    const auto sent = Next();
    CHECK(Parse<PlaneTcp::ReqUpgradeEquipment>(sent).addlevel() == 2);
    // Pressed while the first batch is still unanswered. The refusal must find its own piece and
    // costs: the first goes from 6 back to 4 with 100 gold, while the second keeps its level 3,
    // its one counted level and its unsent cost of 70.
    ++second->mLv_;
    batches.EqUpgrade(70, 3);

    const ExpectedError refused("error code:9");
    server->Refuse(sent, 9);
    REQUIRE(game.RunUntil([&] { return first->mLv_ == 4; }));
    CHECK(second->mLv_ == 3);
    CHECK(batches.mEqAddLevels == 1);
    CHECK(batches.mUpgradeEq == second);
    CHECK(Running<Wallet>().mGold == gold + 100);
}

TEST_CASE_FIXTURE(OpsRig, "a piece put on after its window opened sends its levels for the slot that wears it") {
    // Two copies of one chip, one in each slot: the server raises the copy in the slot that the batch names.
    Connect();
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    WornEquipment& worn = Running<WornEquipment>();
    const auto left = NewPlayer::Give(tables::Chip::kTable, "ReflexGreen", 2);
    const auto right = NewPlayer::Give(tables::Chip::kTable, "ReflexGreen", 2);
    worn.SetEquipmentToPos(EquipGoodPos::eLeftMicrochip, left, false);

    // The window opens with no slot, as the piece is not worn yet. The slot sent has to be looked
    // up when the batch goes; the one given here would leave the server unable to tell the two
    // equal chips apart.
    batches.InitEqUpgradeData(right, EquipGoodPos::eNone);
    worn.SetEquipmentToPos(EquipGoodPos::eRightMicrochip, right, false);
    ++right->mLv_;
    batches.EqUpgrade(50, 2);
    batches.UpgradeEqREQ({});
    CHECK(Parse<PlaneTcp::ReqUpgradeEquipment>(Next()).wearpos() == static_cast<int>(EquipGoodPos::eRightMicrochip));
}

TEST_CASE_FIXTURE(OpsRig,
                  "a batch undone after a total of the server's has come gives back only what that total left out") {
    // The window takes each level's costs at once; a total of the server's that comes with another answer, as the
    // login after a lost link, makes its figures the counts held, and so already gives back what the server never
    // booked. An undo after it gives back only what was spent since.
    struct Case {
        const char* what;
        /// The presses before the total and after it.
        int before = 0;
        int after = 0;
        /// The total comes after the batch went.
        bool totalAfterSending = false;
    };
    const Case cases[] = {{"a total after the batch went", 2, 0, true}, {"a total between the presses", 1, 2, false}};
    // Each case runs in its own pass with a fresh rig. doctest tells subcases on one line apart by
    // their names, so the names in the table must differ.
    for (const Case& c : cases) {
        SUBCASE(c.what) {
            Connect();
            UpgradeBatches& batches = Manager<UpgradeBatches>();
            Storage& storage = Running<Storage>();
            const auto piece = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 4);
            // Makes sure that there is a stack to spend from and to convert, as the totals below
            // are built from the stored item.
            NewPlayer::Give(ItemType::eMaterialAmor, 20);
            const int gold = Running<Wallet>().mGold;
            const int material = NewPlayer::CountOf(ItemType::eMaterialAmor);
            // The server's totals, which hold no level of this batch.
            const auto serverTotals = [&] {
                Running<RewardGrants>().CheckGold(static_cast<uint32_t>(gold));
                GoodsItem stack = ItemConverters::ConvertFrom(*storage.GetStorageItemByType(ItemType::eMaterialAmor));
                stack.set_count(static_cast<uint32_t>(material));
                Running<RewardGrants>().CheckGoods(stack);
            };
            // Spends the costs for real before booking them, 50 gold and 2 material. With one
            // press, a total and two presses, gold goes down 50, back to the start, then down 100;
            // the refusal must return 100 and not the booked 150, yet take off all three levels.
            const auto press = [&] {
                ++piece->mLv_;
                storage.ConsumeStorageItem(ItemType::eGold, 50, true);
                storage.ConsumeStorageItem(ItemType::eMaterialAmor, 2, true);
                batches.EqUpgrade(50, 2);
            };
            batches.InitEqUpgradeData(piece, EquipGoodPos::eArmor);
            for (int i = 0; i < c.before; ++i) press();
            if (!c.totalAfterSending) serverTotals();
            for (int i = 0; i < c.after; ++i) press();
            bool stands = true;
            batches.UpgradeEqREQ([&](bool ok) { stands = ok; });
            const auto sent = Next();
            if (c.totalAfterSending) serverTotals();
            const ExpectedError refused("error code:9");
            server->Refuse(sent, 9);
            REQUIRE(game.RunUntil([&] { return !stands; }));
            CHECK(piece->mLv_ == 4);
            CHECK(Running<Wallet>().mGold == gold);
            CHECK(NewPlayer::CountOf(ItemType::eMaterialAmor) == material);
        }
    }
}
