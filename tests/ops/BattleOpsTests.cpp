/*
 * Checks what the battle modes report and what they do with the answers, from entry and settlement
 * to sweeps, the expedition and rooms. Most tests take the request from the server, compare its
 * fields with the arguments, reply with chosen numbers and wait for a callback or a changed
 * manager. The numbers in a reply differ from those already held wherever it matters which side
 * wins. Two tests send no reply at all and let the engine's time run, to reach the time-out and
 * the repeats.
 */
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/flow/ending/ExpeditionEnding.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/sweep/SweepData.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "tables/Chip.h"
#include "tables/Weapon.h"

namespace {

SharedList<BaseItemData> Items(std::initializer_list<std::shared_ptr<BaseItemData>> items) {
    return {items};
}

std::shared_ptr<BaseItemData> Goods(ItemType type, int count) {
    return ItemData::Create(type, count);
}

}  // namespace

TEST_CASE_FIXTURE(OpsRig, "a campaign stage goes out as its index plus one, and its drop plans come back whole") {
    Connect();
    std::vector<int> waves, firstWaves;
    bool answered = false;
    // The plans arrive as pointers, so the wave numbers are copied out within the callback.
    PlaneTcpOp::NormalLevelEnterNew(0, false, [&](bool success, auto drops, auto firstDrops) {
        answered = success;
        for (const auto* drop : drops) waves.push_back(drop->targetwave_());
        for (const auto* drop : firstDrops) firstWaves.push_back(drop->targetwave_());
    });
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqNormalLevelEnterNew>(sent);
    CHECK(sent.header.handler() == PlaneTcp::NormalLevelEnterNew);
    CHECK(request.level() == 1);
    CHECK(request.sagesuitadd() == 0);
    CHECK(request.has_reqbase());

    PlaneTcp::RespNormalLevelEnterNew reply;
    // Wave 0 is also the field's default value, and a plan that holds it must not be lost on the
    // way.
    reply.add_dropinfo()->set_targetwave_(0);
    reply.add_dropinfo()->set_targetwave_(3);
    reply.add_firstdropinfo()->set_targetwave_(5);
    server->Reply(sent, reply);
    REQUIRE(game.RunUntil([&] { return answered; }));
    CHECK(waves == std::vector{0, 3});
    CHECK(firstWaves == std::vector{5});
}

TEST_CASE_FIXTURE(OpsRig, "a settlement reports merged goods, counted equipment and shop entries, and waves from 1") {
    Connect();
    // Goods of one type are summed, 2 + 5 = 7. The two weapons of the same kind and level share
    // one entry, with the first one's count and one more for the second.
    const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue", 3);
    const auto drops = Items({Goods(ItemType::eMaterialWeapon, 2), piece, Goods(ItemType::eMaterialWeapon, 5),
                              NewPlayer::Give(tables::Weapon::kTable, "PulseBlue", 3)});
    const auto shop = Items(
        {Goods(ItemType::eMaterialChip, 1), Goods(ItemType::eMaterialChip, 1), Goods(ItemType::eMaterialChip, 1)});
    PlaneTcpOp::NormalLevelOverAboutData(2, 480, {{"7", 0}, {"9", 1}}, drops, shop, 1, 120, 2, 55, 14, {});

    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqNormalLevelOverAboutData>(sent);
    CHECK(request.level() == 3);
    CHECK(request.coincount() == 480);
    // Counts the entries of the shop list. The goods in them are merged separately, into the one
    // entry checked below.
    CHECK(request.expshopbuycount() == 3);
    REQUIRE(request.dropgoodsitemlist_size() == 1);
    CHECK(request.dropgoodsitemlist(0).count() == 7);
    REQUIRE(request.dropeuqipitemlist_size() == 1);
    CHECK(request.dropeuqipitemlist(0).count() == piece->mCount_ + 1);
    // The last three digits of an item number are the level.
    CHECK(request.dropeuqipitemlist(0).itemid() % 1000 == 3);
    REQUIRE(request.ingameshopgoodsitemlist_size() == 1);
    CHECK(request.ingameshopgoodsitemlist(0).count() == 3);
    REQUIRE(request.normalwavedatalist_size() == 2);
    // The waves are passed in as 0 and 1 and go out as 1 and 2, like the stage, where 2 became 3.
    CHECK(request.normalwavedatalist(0).waveindex() == 1);
    CHECK(request.normalwavedatalist(1).showwaveid() == "9");
    CHECK(request.sagesuitadd() == 0);
}

TEST_CASE_FIXTURE(OpsRig, "a settlement that is never answered calls back with the time-out's code") {
    Connect();
    std::vector<int> outcome;
    PlaneTcpOp::NormalLevelOverAboutData(
        0, 10, {}, {}, {}, 0, 100, 0, 0, 0,
        [&](bool success, int coins, int doubled, int exchanged, int code, auto goods) {
            outcome = {success, coins, doubled, exchanged, code, static_cast<int>(goods.size())};
        });
    // Makes sure that the request has left before the clock is run on.
    Next();
    // Longer than a request waits for its answer.
    game.RunSeconds(21);
    // Success, the three amounts and the number of goods are all zero; only the code says why.
    CHECK(outcome == std::vector{0, 0, 0, 0, 10000, 0});
}

TEST_CASE_FIXTURE(OpsRig, "the reply's half-way record is kept as our own copy, and a reply without one clears it") {
    Connect();
    PlaneTcp::RespGetChapterHalfProgress reply;
    reply.mutable_chapterhalfprogresscontinue()->set_chapter(4);
    // An empty callback is allowed, and the record must be stored all the same. The wait below
    // therefore looks at the manager.
    PlaneTcpOp::GetChapterHalfProgress({});
    server->Reply(Next(), reply);
    REQUIRE(game.RunUntil([] { return Manager<HalfProgress>().mChapterHalfProgress != nullptr; }));
    CHECK(Manager<HalfProgress>().mChapterHalfProgress->chapter() == 4);

    bool answered = false;
    PlaneTcpOp::GetChapterHalfProgress([&](bool success) { answered = success; });
    // The progress of chapter 4 is still held at this point; without the clearing it would outlive
    // the server's own record.
    server->Reply(Next(), PlaneTcp::RespGetChapterHalfProgress{});
    REQUIRE(game.RunUntil([&] { return answered; }));
    CHECK(Manager<HalfProgress>().mChapterHalfProgress == nullptr);
}

TEST_CASE_FIXTURE(OpsRig,
                  "an endless run reports the goods of its drops and its shop as one list, and the pieces that it "
                  "bought") {
    Connect();
    const auto drops =
        Items({Goods(ItemType::eMaterialWeapon, 2), NewPlayer::Give(tables::Weapon::kTable, "PulseBlue")});
    const auto shop = Items({Goods(ItemType::eMaterialWeapon, 4), Goods(ItemType::eMaterialAmor, 1),
                             NewPlayer::Give(tables::Chip::kTable, "ReflexGreen")});
    PlaneTcpOp::EndlessModeOverAboutData(6, 90, {}, drops, shop, 3, 0, {});
    const auto request = Parse<PlaneTcp::ReqEndlessModeOverAboutData>(Next());
    CHECK(request.wave() == 6);
    CHECK(request.expshopbuycount() == 3);
    REQUIRE(request.dropgoodsitemlist_size() == 2);
    // The material that occurs on both sides is added up, 2 dropped and 4 bought; the armour's
    // single piece follows as a second entry.
    CHECK(request.dropgoodsitemlist(0).count() == 6);
    CHECK(request.dropgoodsitemlist(1).count() == 1);
    // The settlement grants the bought chip; the dropped weapon is not the shop's.
    REQUIRE(request.ingameshopequipitemlist_size() == 1);
    // By the packing of type, index and level this is type 5, index 15, level 1.
    CHECK(request.ingameshopequipitemlist(0).itemid() == 5'015'001);
}

TEST_CASE_FIXTURE(OpsRig,
                  "an endless entry takes the bought entries from the reply, and leaves the rest to the window") {
    Connect();
    // Differs from the 9 in the reply, so the last check can tell that the reply's entries were
    // not stored.
    Manager<EndlessRecord>().EndlessRemainingTimes(1);
    bool answered = false;
    PlaneTcpOp::EndlessEnterNew([&](bool success, auto) { answered = success; }, true);
    const auto sent = Next();
    CHECK(Parse<PlaneTcp::ReqEndlessEnterNew>(sent).usediamond());
    PlaneTcp::RespEndlessEnterNew reply;
    reply.set_buyremainingtimes(3);
    reply.set_enterremainingtimes(9);
    server->Reply(sent, reply);
    REQUIRE(game.RunUntil([&] { return answered; }));
    CHECK(Manager<EndlessRecord>().EndlessDiamondBuyTimes() == 3);
    CHECK(Manager<EndlessRecord>().EndlessRemainingTimes() == 1);
}

TEST_CASE_FIXTURE(OpsRig, "an activity sweep calls back with the entries left before the bought ones") {
    Connect();
    SweepData sweep;
    // The first argument is the plane, which comes back as planeindex in the request.
    sweep.Init(2, 1'700'000'000, 600, SweepType::ST_chase, 0);
    std::vector<int> outcome;
    PlaneTcpOp::UploadActivitySweepData(
        sweep, true, 1, 77, false, [&](bool success, int first, int second) { outcome = {success, first, second}; });
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqUploadActivitySweep>(sent);
    CHECK(request.sweeptype() == static_cast<int>(SweepType::ST_chase));
    CHECK(request.activityid() == 77);
    CHECK(request.planeindex() == 2);
    PlaneTcp::RespUploadActivitySweep reply;
    reply.set_enterremainingtimes(4);
    reply.set_buyremainingtimes(1);
    server->Reply(sent, reply);
    REQUIRE(game.RunUntil([&] { return !outcome.empty(); }));
    // Success, then the 4 entries left, then the 1 bought. The reply's two counts differ so that
    // swapping them would show.
    CHECK(outcome == std::vector{1, 4, 1});
}

TEST_CASE_FIXTURE(OpsRig, "a sweep reward without its set calls back with no items at all") {
    Connect();
    // The outer optional tells whether the callback ran, the inner one whether it brought items.
    // With a single level, a callback without items would look the same as none.
    std::optional<std::optional<SharedList<BaseItemData>>> heard;
    PlaneTcpOp::GetSweepReward(SweepType::ST_endless, 0, [&](auto reward, int) { heard = std::move(reward); });
    server->Reply(Next(), PlaneTcp::RespGetSweepReward{});
    REQUIRE(game.RunUntil([&] { return heard.has_value(); }));
    CHECK_FALSE(heard->has_value());
}

TEST_CASE_FIXTURE(OpsRig,
                  "the expedition's upload carries every cell, three cleared flags and the shop's entry count") {
    Connect();
    const auto shop = Items({Goods(ItemType::eMaterialWeapon, 1), Goods(ItemType::eMaterialWeapon, 2)});
    PlaneTcpOp::ExpeditionAboutData(&shop, {}, false);
    const auto request = Parse<PlaneTcp::ReqExpeditionAboutData>(Next());
    // Two entries hold 1 + 2 = 3 goods, so here the number of entries and the merged count differ.
    CHECK(request.expshopbuycount() == 2);
    REQUIRE(request.exchangegoodsitemlist_size() == 1);
    CHECK(request.exchangegoodsitemlist(0).count() == 3);
    // One flag for each difficulty goes out even when none was cleared.
    CHECK(request.expeditionbattledata().diffdifficult_size() == 3);
    CHECK(request.expeditiondataarraylist_size() == 0);
    CHECK_FALSE(host.connectingShown);
}

// A start's login takes the zone's levels passed as the server holds them, and the game reports them by itself only
// after its next battle on a scroll map: an upload that the server never heard of would undo a level at the next start.
TEST_CASE_FIXTURE(OpsRig, "the zone's progress that goes unanswered goes again as it stands then, a refused one not") {
    Connect();
    // Joins the count of each upload into one string, in order of arrival. This stays readable
    // because the counts here have a single digit.
    const auto uploads = [&] {
        std::string counts;
        for (const auto& sent : server->requests)
            if (sent.header.handler() == PlaneTcp::IllegalZoneAboutData)
                counts += std::to_string(Parse<PlaneTcp::ReqIllegalZoneAboutData>(sent).illegalzonearchivedcount());
        return counts;
    };
    IllegalZone& zone = Manager<IllegalZone>();
    zone.mIllegalZoneArchivedCount_ = 1;
    PlaneTcpOp::IllegalZoneAboutData();
    // Taken before the count changes, so the first upload is known to have left with 1. A repeat
    // that shows 2 must have been built anew.
    const auto first = Next();
    zone.mIllegalZoneArchivedCount_ = 2;
    std::string sent;
    SUBCASE("never answered: three times more") {
        sent = "1222";
    }
    SUBCASE("refused: not again") {
        const ExpectedError refused("error code:");
        server->Refuse(first, 400);
        game.RunSeconds(1);
        sent = "1";
    }
    // The server beats but answers nothing; each upload waits out its time.
    for (int second = 0; second < 100; ++second) {
        server->SendFrame(ScriptedServer::NetPacket::TYPE_HEARTBEAT);
        game.RunSeconds(1);
    }
    // Compares the whole sequence, so one repeat too many fails just as one too few does.
    CHECK(uploads() == sent);
}

TEST_CASE_FIXTURE(OpsRig, "a random join sends the given room, and a failed one reports no room") {
    Connect();
    std::vector<int> outcome;
    // The uuid is noted by its length, which lets the whole outcome be compared as numbers.
    PlaneTcpOp::JoinPvpRoom(true, 31, 2, [&](bool success, int room, int set, const std::string& uuid) {
        outcome = {success, room, set, static_cast<int>(uuid.size())};
    });
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqJoinPvpRoom>(sent);
    CHECK(request.brandomjoin());
    // The room number goes along although the join is random.
    CHECK(request.roomid() == 31);
    CHECK(request.costtype() == 2);
    const ExpectedError refused("error code:7");
    server->Refuse(sent, 7);
    REQUIRE(game.RunUntil([&] { return !outcome.empty(); }));
    // A failure gives -1 for room and set and an empty uuid, not the room 31 that was asked for.
    CHECK(outcome == std::vector{0, -1, -1, 0});
}

TEST_CASE_FIXTURE(OpsRig, "an expedition battle grants the gold between the server's total and what is held") {
    Connect();
    Running<Wallet>().SetGoldValue(4200);
    EndExpeditionBattle(true);
    const auto sent = Next();
    CHECK(sent.header.handler() == PlaneTcp::ExpeditionModeOverAboutData);
    PlaneTcp::RespExpeditionModeOverAboutData reply;
    reply.set_coincount(5000);
    server->Reply(sent, reply);
    // The tally stands at 0 until the reply is handled, so any other value ends the wait.
    REQUIRE(game.RunUntil([] { return Running<BattleTally>().mGoldInBattle_ != 0; }));
    // 5000 - 4200 = 800 is granted. Adding the server's total itself would leave 9200 in the
    // wallet.
    CHECK(Running<BattleTally>().mGoldInBattle_ == 800);
    CHECK(Running<Wallet>().GoldCount() == 5000);
}
