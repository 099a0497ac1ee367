// A player who lies to the server through the wire: each attempt grants nothing beyond what the server's own tables
// and the player's own record allow, and the store shows it.

#include <doctest/doctest.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <memory>

#include "backend/Backend.h"
#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/ProtosMgr.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/hangar/Crystals.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
constexpr int kEquipment = static_cast<int>(Holding::eEquipment);
constexpr int kGoods = static_cast<int>(Holding::eGoods);
constexpr int kCrystal = static_cast<int>(Holding::eCrystal);
/// The first stage: ten waves, whose merchant comes after the boss waves.
constexpr int kFirstStageWaves = 10;
/// An honest win of the first stage through the server: 823 coins at no bonus, and 6 experience gems at 20 gold.
constexpr int64_t kHonestFirstStageGold = 823 + 6 * 20;

int64_t Total(const StoreHoldings& held, int kind) {
    int64_t total = 0;
    for (const auto& [key, amount] : held.held) total += key.first == kind ? amount : 0;
    return total;
}

PlaneTcp::RespNormalLevelEnterNew EnterStage(HostileClient& cheat, int level) {
    PlaneTcp::ReqNormalLevelEnterNew entry;
    entry.set_level(level);
    return cheat.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew, std::move(entry));
}

}  // namespace

TEST_CASE("a hostile client logs in to a server of its own and reads the store") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const StoreHoldings held = cheat.Holdings();
    CHECK(held.Gold() == 700);
    CHECK(held.record.namestr() == "Cheat");
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGold, 0, 300); });
    const StoreHoldings after = cheat.Holdings();
    CHECK(after.GrownSince(held).size() == 1);
    CHECK(cheat.LoginRecord().gold() == 1000);
}

TEST_CASE("a campaign report of billions pays no more than the stage's waves can give") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const StoreHoldings before = cheat.Holdings();
    EnterStage(cheat, 1);
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    report.set_coincount(2'000'000'000);
    report.set_coinrate(1'000'000);
    report.set_passwavecount(100'000);
    report.set_expcount(1'000'000);
    report.set_expgemcount(1'000'000);
    report.set_monsterkillcount(1'000'000'000);
    report.set_bosskillcount(1'000'000);
    report.set_expshopbuycount(1'000'000);
    // Reported once the stage's ten waves can have been flown, a wave each 3 s at the soonest.
    server.now += 30'000;
    // The merchant's materials and random white piece, a million each.
    for (const uint32_t row : {0U, 1U, 2U, 3U}) {
        GoodsItem& goods = *report.add_ingameshopgoodsitemlist();
        goods.set_itemid(11 * 10000 + row);
        goods.set_count(1'000'000);
    }
    EquipmentItem& piece = *report.add_dropeuqipitemlist();
    piece.set_itemid(21'000'001);
    piece.set_count(1'000'000);
    const auto reply =
        cheat.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));

    const StoreHoldings after = cheat.Holdings();
    // Each wave's coins are at most 150 at that wave's value (a fighter wave's 2, the boss wave's 6), three times over
    // for bonuses, with the merchant's gold; the gems left at most 15 a wave at the stage's 20 gold each.
    const int64_t gold = after.Gold() - before.Gold();
    CHECK(gold > 0);
    CHECK(reply.coincount() <= 3 * (150 * (9 * 2 + 6) + 200));
    CHECK(reply.exchangecoincount() <= 15 * kFirstStageWaves * 20);
    CHECK(gold <= 16 * kHonestFirstStageGold);
    // The merchant opens once in the stage, with three slots of a few pieces each.
    CHECK(Total(after, kGoods) - Total(before, kGoods) <= 3 * 6);
    CHECK(Total(after, kEquipment) - Total(before, kEquipment) <= 3);
    // Rank experience is the stage's, for its ten waves at most: not 46 ranks.
    CHECK(after.record.level() <= 2);
    // The frontier moves one stage on, as a cleared stage does, and the kills are bounded by the waves.
    CHECK(after.record.stage().chapter() == 1);
    CHECK(after.record.killcount() <= 48 * kFirstStageWaves);
}

TEST_CASE("a forged campaign report gets a small multiple of what an honest battle of its stage brings") {
    // Honest battles through the server, won at the level each stage asks for: the coins and experience gems that
    // they reported, at the stage's 20 gold a gem; the third stage's thirty waves give 208 kills.
    struct Stage {
        int level;
        int64_t honestGold;
        int64_t mostKills;
    };
    for (const auto& [level, honestGold, mostKills] :
         {Stage{1, kHonestFirstStageGold, int64_t{40} * 10}, Stage{2, 1264 + int64_t{85} * 20, int64_t{40} * 20},
          Stage{3, 2511 + int64_t{130} * 20, int64_t{40} * 30}}) {
        CAPTURE(level);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        server.EditRecord(cheat.uuid,
                          [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(level - 1); });
        const StoreHoldings before = cheat.Holdings();
        EnterStage(cheat, level);
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(level);
        report.set_coincount(2'000'000'000);
        report.set_coinrate(1'000'000);
        report.set_passwavecount(100'000);
        report.set_expgemcount(1'000'000);
        report.set_monsterkillcount(1'000'000'000);
        report.set_bosskillcount(1'000'000);
        cheat.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
        const StoreHoldings after = cheat.Holdings();
        const int64_t gold = after.Gold() - before.Gold();
        MESSAGE("stage ", level, ": forged ", gold, " gold against an honest ", honestGold);
        CHECK(gold <= 16 * honestGold);
        CHECK(after.record.killcount() - before.record.killcount() <= mostKills + 8 * mostKills / 40);
    }
}

TEST_CASE("the midway entry is only for the furthest stage under a bought midway start, and costs no stamina") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const auto half = [&](int level) {
        PlaneTcp::ReqHalfNormalLevelEnter entry;
        entry.set_level(level);
        return cheat.Send<PlaneTcp::RespHalfNormalLevelEnter>(PlaneTcp::HalfNormalLevelEnter, std::move(entry));
    };
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(3); });
    const StoreHoldings before = cheat.Holdings();
    // Nothing bought: refused, free or not, and nothing opened.
    CHECK(std::get<uint32_t>(half(4)) == 1007);
    CHECK(server.Counter(cheat.uuid, "campaign.open") == 0);

    const int64_t seconds = server.now / 1000;
    const auto bought = [&](uint32_t chapter, int64_t expires) {
        server.EditRecord(cheat.uuid, [&](PlaneTcp::Person& record) {
            record.mutable_chapterhalfprogresscontinue()->set_chapter(chapter);
            record.mutable_chapterhalfprogresscontinue()->set_expiredat(expires);
        });
    };
    bought(2, seconds + 3600);  // another stage's
    CHECK(std::holds_alternative<uint32_t>(half(4)));
    bought(3, seconds - 1);  // expired
    CHECK(std::holds_alternative<uint32_t>(half(4)));
    CHECK(cheat
              .Get<PlaneTcp::RespGetChapterHalfProgress>(PlaneTcp::GetChapterHalfProgress,
                                                         PlaneTcp::ReqGetChapterHalfProgress())
              .has_chapterhalfprogresscontinue() == false);
    bought(3, seconds + 3600);
    CHECK(cheat
              .Get<PlaneTcp::RespGetChapterHalfProgress>(PlaneTcp::GetChapterHalfProgress,
                                                         PlaneTcp::ReqGetChapterHalfProgress())
              .chapterhalfprogresscontinue()
              .chapter() == 3);
    CHECK(std::holds_alternative<PlaneTcp::RespHalfNormalLevelEnter>(half(4)));
    // A stage behind the frontier is no midway start, bought or not.
    CHECK(std::holds_alternative<PlaneTcp::RespHalfNormalLevelEnter>(half(4)));
    const StoreHoldings after = cheat.Holdings();
    CHECK(after.GrownSince(before).empty());
    CHECK(after.Of(static_cast<int>(Holding::eStamina), 0) == before.Of(static_cast<int>(Holding::eStamina), 0));
    CHECK(after.record.stage().chapter() == 3);
    CHECK(after.record.stage().wave() == 0);
}

TEST_CASE("a new account's first upload keeps no forged talents, sockets, chests' counts, unlocks or avatars") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn([](PlaneTcp::Person& upload) {
        upload.set_gold(999'999);
        upload.set_level(46);
        upload.mutable_talent()->add_index(1);
        upload.mutable_talent()->add_level(30);
        EquipedCnsItem& position = *upload.add_equipedcnsarray();
        position.set_pos(0);
        for (uint32_t index = 0; index < 4; ++index) {
            CrystalNucleusData& socket = *position.add_crystalnucleusarray();
            socket.set_index(index);
            socket.set_itemid(1'000'006);
            socket.set_isunlock(true);
        }
        upload.set_luckydrawdotimes(9);
        upload.set_currentboxchestnumber(99);
        upload.set_epic_chest(true);
        upload.set_doublemonthcardfreeepicboxtag(true);
        upload.add_sweeptypeunlucktag(0);
        upload.set_sweependlessmaxwave(500);
        upload.add_boughtpaymentids(16);
        upload.add_homeplatformarray()->set_itemid(110'003'001);
        upload.mutable_chapterhalfprogresscontinue()->set_chapter(0);
        upload.mutable_chapterhalfprogresscontinue()->set_expiredat(4'000'000'000);
        upload.set_iconindex(30);  // the portrait of pilot 8, who is not owned
        upload.set_signstr("Top ace");
        upload.set_sexindex(1);
        upload.mutable_teachtags()->set_isopenequipmenu(true);
        upload.set_gametime(120);
    });
    const PlaneTcp::Person record = cheat.Holdings().record;
    CHECK(record.talent().index_size() == 0);
    CHECK(record.equipedcnsarray_size() == 0);
    CHECK(record.luckydrawdotimes() == 0);
    CHECK(record.currentboxchestnumber() == 0);
    CHECK_FALSE(record.epic_chest());
    CHECK_FALSE(record.doublemonthcardfreeepicboxtag());
    CHECK(record.sweeptypeunlucktag_size() == 0);
    CHECK(record.sweependlessmaxwave() == 0);
    CHECK(record.boughtpaymentids_size() == 0);
    CHECK(record.homeplatformarray_size() == 0);
    CHECK_FALSE(record.has_chapterhalfprogresscontinue());
    CHECK(record.level() == 0);
    CHECK(record.iconindex() == 0);
    // What the device owns is kept.
    CHECK(record.namestr() == "Cheat");
    CHECK(record.signstr() == "Top ace");
    CHECK(record.sexindex() == 1);
    CHECK(record.teachtags().isopenequipmenu());
    CHECK(record.gametime() == 120);
    CHECK(cheat.LoginRecord().gold() == 700);

    // A forged socket cannot be emptied into crystals that were never owned.
    const StoreHoldings before = cheat.Holdings();
    PlaneTcp::ReqUnEquipedCns takeOut;
    takeOut.set_position(0);
    takeOut.set_index(0);
    cheat.Refusal<PlaneTcp::RespUnEquipedCns>(PlaneTcp::UnEquipedCns, std::move(takeOut));
    CHECK(Total(cheat.Holdings(), kCrystal) == Total(before, kCrystal));
}

TEST_CASE("an avatar is a row of the table, and a pilot's portrait only while the pilot is owned") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const auto change = [&](uint32_t index) {
        PlaneTcp::ReqChangeHeadPhoto photo;
        photo.set_headindex(index);
        return cheat.Send<PlaneTcp::RespChangeHeadPhoto>(PlaneTcp::ChangeHeadPhoto, std::move(photo));
    };
    CHECK(std::holds_alternative<PlaneTcp::RespChangeHeadPhoto>(change(5)));
    // Pilot 0 is every new player's; pilot 3 is not.
    CHECK(std::holds_alternative<PlaneTcp::RespChangeHeadPhoto>(change(22)));
    CHECK(std::holds_alternative<uint32_t>(change(25)));
    CHECK(std::holds_alternative<uint32_t>(change(4'000'000'000)));
    CHECK(server.Record(cheat.uuid).iconindex() == 22);
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.SetLevel(Holding::ePilot, 3, 1); });
    CHECK(std::holds_alternative<PlaneTcp::RespChangeHeadPhoto>(change(25)));
    CHECK(server.Record(cheat.uuid).iconindex() == 25);
}

TEST_CASE("the home base's platforms and bosses come only for the progress that their rows ask") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const auto unlock = [&](std::vector<int> platforms, std::vector<int> bosses) {
        PlaneTcp::ReqUnlockHomelandStage request;
        for (const int row : platforms) request.add_platformidarray(row);
        for (const int row : bosses) request.add_bossidarray(row);
        return cheat.Get<PlaneTcp::RespUnlockHomelandStage>(PlaneTcp::UnlockHomelandStage, std::move(request));
    };
    // The first platform and boss open at stage 0; the others are bought or earned by score; no row has -1 or 5000.
    const auto reply = unlock({0, 1, 2, 3, -1, 5000, 1'000'000}, {0, 1, 2, 7});
    REQUIRE(reply.homeplatformarray_size() == 1);
    CHECK(reply.homeplatformarray(0).itemid() == 110'000'001);
    REQUIRE(reply.homebossarray_size() == 1);
    CHECK(reply.homebossarray(0).itemid() == 112'000'001);
    const auto again = unlock({0}, {0});
    CHECK(again.homeplatformarray_size() == 0);
    CHECK(again.homebossarray_size() == 0);
}

TEST_CASE("expedition battles cost their difficulty's stamina, and pay no more than their wave") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    // The expedition opens at the eighth stage.
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(7); });
    const auto enter = [&](const char* difficulty) {
        PlaneTcp::ReqExpeditionEnter entry;
        entry.set_activityindex(8);
        entry.set_mode(0);
        entry.set_diffculty(difficulty);
        return cheat.Send<PlaneTcp::RespExpeditionEnter>(PlaneTcp::ExpeditionEnter, std::move(entry));
    };
    const auto settle = [&] {
        PlaneTcp::ReqExpeditionModeOverAboutData report;
        report.set_coincount(2'000'000'000);
        report.set_monsterkillcount(1'000'000'000);
        report.set_bosskillcount(1'000'000);
        return cheat.Get<PlaneTcp::RespExpeditionModeOverAboutData>(PlaneTcp::ExpeditionModeOverAboutData,
                                                                    std::move(report));
    };
    const StoreHoldings before = cheat.Holdings();
    // A new player's 20 stamina pays two easy cells, or one hard one and no more.
    REQUIRE(std::holds_alternative<PlaneTcp::RespExpeditionEnter>(enter("E")));
    settle();
    REQUIRE(std::holds_alternative<PlaneTcp::RespExpeditionEnter>(enter("E")));
    settle();
    CHECK(std::get<uint32_t>(enter("H")) == 1003);
    const StoreHoldings after = cheat.Holdings();
    // A patrol's coin is worth a hundredth of its wave's 100 gold for each stage reached, at least a stage's worth, and
    // one more, and 150 of them a battle.
    CHECK(after.Gold() - before.Gold() <= 2 * 150 * backend::ActivityCoinValue(100, 0, 7, 0));
    CHECK(after.record.killcount() <= 2 * (backend::kCampaignPace.kills + backend::kCampaignPace.bosses));
}

TEST_CASE("an endless report pays no more waves than the time since its entry allows, nor their coins") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(4); });
    const StoreHoldings before = cheat.Holdings();
    cheat.Get<PlaneTcp::RespEndlessEnterNew>(PlaneTcp::EndlessEnterNew, PlaneTcp::ReqEndlessEnterNew());
    server.now += 60'000;
    PlaneTcp::ReqEndlessModeOverAboutData report;
    report.set_wave(100'000);
    report.set_coincount(2'000'000'000);
    report.set_expgemcount(1'000'000);
    report.set_monsterkillcount(1'000'000'000);
    report.set_expshopbuycount(1'000'000);
    GoodsItem& goods = *report.add_dropgoodsitemlist();
    goods.set_itemid(11 * 10000 + 0);
    goods.set_count(1'000'000);
    const auto reply =
        cheat.Get<PlaneTcp::RespEndlessModeOverAboutData>(PlaneTcp::EndlessModeOverAboutData, std::move(report));
    const StoreHoldings after = cheat.Holdings();
    // A minute is twenty waves at the most, and the one under way: their kills at a campaign wave's reach, and 150
    // coins of each at its own gold, from 40 rising by 2 a wave, and one more. Before, 600 coins of each of twenty at
    // the dearest's 81 gold: 972,000.
    CHECK(after.record.sweependlessmaxwave() <= 20);
    CHECK(after.record.killcount() == 40 * 21);
    int64_t values = 0;
    for (int wave = 0; wave <= 20; ++wave) values += 40 + 2 * wave + 1;
    CHECK(reply.coincount() == 150 * values);
    CHECK(after.Gold() - before.Gold() == reply.coincount() + reply.exchangecoincount());
    CHECK(after.Of(kGoods, int64_t{11} * 10000) < 1'000'000);
}

TEST_CASE("an activity's report pays no more than its stage's waves, and kills fill the pass as far as they go") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    // The gold raid opens at stage 3.
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(3); });
    const StoreHoldings before = cheat.Holdings();
    PlaneTcp::ReqEnterActivityLevelNew entry;
    entry.set_activityindex(0);
    entry.set_activityexindex(-1);
    cheat.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
    PlaneTcp::ReqActivityLevelOverAboutData report;
    report.set_activityindex(0);
    report.set_coincount(2'000'000'000);
    report.set_passwavecount(100'000);
    report.set_expgemcount(1'000'000);
    report.set_monsterkillcount(2'000'000'000);
    report.set_bosskillcount(2'000'000'000);
    const auto reply =
        cheat.Get<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData, std::move(report));
    const StoreHoldings after = cheat.Holdings();
    CHECK(reply.coincount() < 10'000'000);
    CHECK(after.Gold() - before.Gold() == reply.coincount() + reply.exchangecoincount());
    // The gold raid is one scroll map, one long wave: its kills count on the card and toward the pass, and no further.
    constexpr uint32_t kMostKills = backend::kScrollMapPace.kills + backend::kScrollMapPace.bosses;
    CHECK(after.record.killcount() == kMostKills);
    const auto pass = cheat.Get<PlaneTcp::RespGetBattlePassKillCount>(PlaneTcp::GetBattlePassKillCount,
                                                                      PlaneTcp::ReqGetBattlePassKillCount());
    CHECK(pass.killcount() == kMostKills);
}

TEST_CASE("a scroll map's made-up coins are worth no more than the waves that its player can have flown before") {
    // A scroll map's waves name no gold: the game values its coins by the last wave flown, which for a player who has
    // come this far is at most an endless wave's 158 gold at stage 3, and an expedition boss's 500 at stage 9. The gold
    // raid's own 10 gold stands for all but the coins that hits drop, which the rank scales.
    struct Case {
        const char* what;
        int activity;
        int stage, rank;
        int64_t paid;
    };
    for (const Case& battle : {
             // Before, each coin counted at the dearest wave of all the tables: 800 coins of 84 gold, 67,200, for both.
             Case{"the gold raid at stage 3", 0, 3, 1, 800 * 11},
             Case{"the supply chase at stage 3", 1, 3, 1, 800 * (158 * 4 / 100 + 1)},
             // The first week's runs at stage 9, rank 5, brought 1,921 and 8,079 gold.
             Case{"the gold raid at stage 9", 0, 9, 5, 800 * (500 * 6 / 100 + 1)},
             Case{"the supply chase at stage 9", 1, 9, 5, 800 * (500 * 10 / 100 + 1)},
         }) {
        const std::string what = battle.what;
        CAPTURE(what);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        server.EditRecord(cheat.uuid, [&](PlaneTcp::Person& record) {
            record.mutable_stage()->set_chapter(battle.stage);
            record.set_level(battle.rank);
        });
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(battle.activity);
        entry.set_activityexindex(-1);
        cheat.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
        const StoreHoldings before = cheat.Holdings();
        PlaneTcp::ReqActivityLevelOverAboutData report;
        report.set_activityindex(battle.activity);
        report.set_coincount(2'000'000'000);
        const auto reply = cheat.Get<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData,
                                                                               std::move(report));
        CHECK(reply.coincount() == battle.paid);
        CHECK(cheat.Holdings().Gold() - before.Gold() == reply.coincount() + reply.exchangecoincount());
    }
}

TEST_CASE("the world boss's coins come to no more than the damage that the player's planes can do since the entry") {
    // Its coins: one for each 5,000 damage to a million, then one for each 50,000. The planes' guns fire some 8 s after
    // the entry at the earliest; all fifteen at level 100 count 27,911 attack (their guns have 26,063), the first
    // plane alone 100 at level 1.
    struct Case {
        const char* what;
        int planeLevel;  // 0: a new player's first plane alone
        int64_t afterMillis;
        int64_t coins, kills;
        int64_t paid, killed;
    };
    constexpr int64_t kForged = 2'000'000'000;
    for (const Case& run : {
             // Before, every report was paid up to a flat 600 coins and a campaign wave's kills.
             Case{"a forged report a second after its entry", 0, 1'000, kForged, kForged, 0, 0},
             Case{"a new player's forged minute", 0, 60'000, kForged, kForged, 52 * 10 * 100 / 5'000, 48},
             Case{"a full fleet's forged ten minutes", 100, 600'000, kForged, 0,
                  200 + (592 * 10 * 27'911 - 1'000'000) / 50'000, 0},
             // An entry left open counts a week at most.
             Case{"a full fleet's forged report eight days after its entry", 100, 8 * 86'400'000, kForged, 0,
                  200 + (int64_t{7 * 86'400} * 10 * 27'911 - 1'000'000) / 50'000, 0},
             // Fifteen planes at level 100, unharmed, did 90,355,658 damage in fifteen minutes of fire.
             Case{"a full fleet's honest fifteen minutes", 100, 908'000, 1'987, 0, 1'987, 0},
         }) {
        const std::string what = run.what;
        CAPTURE(what);
        HostileServer server;
        HostileClient player(server);
        player.LogIn();
        // The world boss opens at stage 9, and runs from Friday.
        server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(9); });
        server.now += 2 * 86'400'000;
        if (run.planeLevel > 0) {
            server.Fund(player.uuid, [&](backend::Ledger& ledger) {
                for (int plane = 0; plane < 15; ++plane) ledger.SetLevel(Holding::ePlane, plane, run.planeLevel);
            });
        }
        constexpr int kWorldBoss = 5;
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(kWorldBoss);
        entry.set_activityexindex(-1);
        player.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
        server.now += run.afterMillis;
        const StoreHoldings before = player.Holdings();
        PlaneTcp::ReqActivityLevelOverAboutData report;
        report.set_activityindex(kWorldBoss);
        report.set_coincount(static_cast<int32_t>(run.coins));
        report.set_monsterkillcount(static_cast<int32_t>(run.kills));
        report.set_bosskillcount(static_cast<int32_t>(run.kills));
        const auto reply = player.Get<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData,
                                                                                std::move(report));
        const StoreHoldings after = player.Holdings();
        const int64_t coin = backend::GoodsKey(backend::ItemRow::eWorldBossCoin);
        CHECK(reply.coincount() == run.paid);
        CHECK(after.Of(kGoods, coin) - before.Of(kGoods, coin) == run.paid);
        CHECK(after.Gold() == before.Gold());
        CHECK(after.record.killcount() - before.record.killcount() == run.killed);
    }
}

TEST_CASE("an activity's report is paid in full as the game flew it, and a made-up one no more than its waves give") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // The first week's player, when it flew the activities: stage 9, rank 5.
    server.EditRecord(player.uuid, [](PlaneTcp::Person& record) {
        record.mutable_stage()->set_chapter(9);
        record.set_level(5);
    });
    struct Case {
        const char* what;
        int activity;
        int waves;
        int coins, kills, bosses;
        int64_t paid;
    };
    for (const Case& battle : {
             // Reports as the first week's journey flew them, through the server. A boss rush's kills drop no coins.
             Case{"the boss rush flown whole", 6, 5, 0, 6, 5, 0},
             Case{"the gold raid", 0, 0, 1921, 51, 1, 1921},
             // Its coins are worth what the battle before it, a boss rush, left them: before, it was paid 600.
             Case{"the supply chase after a boss rush", 1, 0, 8079, 51, 1, 8079},
             Case{"the forbidden zone's first level", 3, 0, 451, 34, 1, 451},
             // Before, 600 coins a wave at the dearest wave's 401 gold, five waves: 1,203,000 gold.
             Case{"a boss rush of made-up coins", 6, 5, 2'000'000'000, 6, 5, -1},
         }) {
        const std::string what = battle.what;
        CAPTURE(what);
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(battle.activity);
        entry.set_activityexindex(-1);
        player.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
        server.now += 60'000;
        const StoreHoldings before = player.Holdings();
        // The zone's levels report by a request of their own.
        const auto settle = [&]<class Reply>(PlaneTcp::ReqType type, auto report) {
            report.set_coincount(battle.coins);
            report.set_monsterkillcount(battle.kills);
            report.set_bosskillcount(battle.bosses);
            return static_cast<int64_t>(player.Get<Reply>(type, std::move(report)).coincount());
        };
        int64_t coins = 0;
        if (battle.activity == 3) {
            PlaneTcp::ReqIllegalZoneModeOverAboutData report;
            report.set_index(battle.activity);
            coins = settle.operator()<PlaneTcp::RespIllegalZoneModeOverAboutData>(
                PlaneTcp::IllegalZoneModeOverAboutData, std::move(report));
        } else {
            PlaneTcp::ReqActivityLevelOverAboutData report;
            report.set_activityindex(battle.activity);
            report.set_passwavecount(battle.waves);
            coins = settle.operator()<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData,
                                                                                std::move(report));
        }
        const StoreHoldings after = player.Holdings();
        CHECK(after.Gold() - before.Gold() == coins);
        CHECK(after.record.killcount() - before.record.killcount() == battle.kills + battle.bosses);
        if (battle.paid >= 0) {
            CHECK(coins == battle.paid);
        } else {
            // 150 coins a wave, each worth a hundredth of its wave's gold for each stage reached, and one more.
            CHECK(coins == 150 * (21 + 26 + 31 + 36 + 41));
        }
    }
}

TEST_CASE("an activity is entered only while its event runs, by its own door, and only at its own levels") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(30); });
    constexpr int64_t kDayMillis = 86'400'000;
    struct Case {
        const char* what;
        int activity;
        int level;
        int64_t laterMillis;
        bool entered;
    };
    // The server's Wednesday; the world boss runs from Friday to Sunday.
    for (const Case& entry : {
             Case{"the world boss on a Wednesday", 5, -1, 0, false},
             Case{"the duel, whose stake is its entry", 11, -1, 0, false},
             Case{"the ball game, which its own start opens", 15, -1, 0, false},
             Case{"the expedition, whose cells are entered one by one", 8, -1, 0, false},
             Case{"the forbidden zone at the duel's stage", 3, 11, 0, false},
             Case{"the forbidden zone at the boss rush's", 3, 6, 0, false},
             Case{"the forbidden zone at its own second level, the first not passed", 3, 4, 0, false},
             Case{"the forbidden zone at its own first level", 3, 3, 0, true},
             Case{"the world boss on the Friday", 5, -1, 2 * kDayMillis, true},
         }) {
        const std::string what = entry.what;
        CAPTURE(what);
        server.now += entry.laterMillis;
        const StoreHoldings before = cheat.Holdings();
        PlaneTcp::ReqEnterActivityLevelNew enter;
        enter.set_activityindex(entry.activity);
        enter.set_activityexindex(entry.level);
        const auto entered =
            cheat.Send<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(enter));
        CHECK(std::holds_alternative<PlaneTcp::RespEnterActivityLevelNew>(entered) == entry.entered);
        if (!entry.entered) {
            // A report of the battle that was refused is paid nothing.
            PlaneTcp::ReqActivityLevelOverAboutData report;
            report.set_activityindex(entry.activity);
            report.set_coincount(2'000'000'000);
            report.set_passwavecount(100);
            cheat.Send<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData,
                                                                 std::move(report));
            CHECK(cheat.Holdings().GrownSince(before).empty());
        }
    }
}

TEST_CASE("the forbidden zone's levels are flown in their order, and the record keeps those passed") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(30); });
    constexpr int kZone = 3, kSecondLevel = 4;
    const auto enter = [&](int level) {
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(kZone);
        entry.set_activityexindex(level);
        return std::holds_alternative<PlaneTcp::RespEnterActivityLevelNew>(
            player.Send<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry)));
    };
    const auto progress = [&](int passed) {
        PlaneTcp::ReqIllegalZoneAboutData request;
        request.set_illegalzonearchivedcount(passed);
        for (int level = 0; level <= passed; ++level) request.add_illegalmaxpoints(100 * (level + 1));
        return std::holds_alternative<PlaneTcp::RespIllegalZoneAboutData>(
            player.Send<PlaneTcp::RespIllegalZoneAboutData>(PlaneTcp::IllegalZoneAboutData, std::move(request)));
    };
    const auto passed = [&] { return backend::ReadUd(player.Holdings().record).illegalzonearchivedcount(); };
    const auto sweep = [&](int level) {
        PlaneTcp::ReqUploadActivitySweep request;
        request.set_actvity(kZone);
        request.set_sweeptype(4);
        request.set_curlevel(level);
        return player.Send<PlaneTcp::RespUploadActivitySweep>(PlaneTcp::UploadActivitySweep, std::move(request));
    };
    CHECK_FALSE(enter(kSecondLevel));
    CHECK(std::get<uint32_t>(sweep(0)) == 1007);
    // Nothing flown passes nothing.
    CHECK_FALSE(progress(1));
    REQUIRE(enter(kZone));
    // Flown and passed: one level, and not the next, which was not flown.
    CHECK(progress(1));
    CHECK(passed() == 1);
    CHECK_FALSE(progress(2));
    CHECK(enter(kSecondLevel));
    CHECK(progress(2));
    // A count that falls, as from a device that lost its own, leaves what was passed; the best scores stay as far as
    // the level after those passed.
    CHECK(progress(0));
    CHECK(passed() == 2);
    CHECK(player.Holdings().record.illegalmaxpoints_size() == 3);
    CHECK(std::get<uint32_t>(sweep(2)) == 1007);
}

TEST_CASE("a zone level's progress that the link lost counts when the game sends it after a later battle") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(30); });
    constexpr int kZone = 3, kSecondLevel = 4, kThirdLevel = 7;
    // Three entries a day are free, and more are bought.
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 100); });
    int entries = 0;
    const auto fly = [&](int level) {
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(kZone);
        entry.set_activityexindex(level);
        entry.set_usediamond(entries >= 3);
        if (!std::holds_alternative<PlaneTcp::RespEnterActivityLevelNew>(
                player.Send<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry)))) {
            return false;
        }
        ++entries;
        PlaneTcp::ReqIllegalZoneModeOverAboutData settlement;
        settlement.set_index(level);
        player.Get<PlaneTcp::RespIllegalZoneModeOverAboutData>(PlaneTcp::IllegalZoneModeOverAboutData,
                                                               std::move(settlement));
        return true;
    };
    const auto progress = [&](int passed) {
        PlaneTcp::ReqIllegalZoneAboutData request;
        request.set_illegalzonearchivedcount(passed);
        return std::holds_alternative<PlaneTcp::RespIllegalZoneAboutData>(
            player.Send<PlaneTcp::RespIllegalZoneAboutData>(PlaneTcp::IllegalZoneAboutData, std::move(request)));
    };
    REQUIRE(fly(kZone));
    REQUIRE(progress(1));
    // The second level is passed, and the progress that said so is lost. The third is not open yet on the server,
    // so the player flies the first again, and the game sends its count after that battle.
    REQUIRE(fly(kSecondLevel));
    CHECK_FALSE(fly(kThirdLevel));
    REQUIRE(fly(kZone));
    CHECK(progress(2));
    CHECK(backend::ReadUd(player.Holdings().record).illegalzonearchivedcount() == 2);
    // A level neither entered nor settled is not passed.
    CHECK_FALSE(progress(3));
    CHECK(fly(kThirdLevel));
    CHECK(progress(3));
}

TEST_CASE("a holiday exchange made on the device is taken from the upload as far as its limit and the tokens go") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    constexpr int64_t kStocking = 11 * 10000 + 50;
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, kStocking, 25); });
    // Counts of a holiday that does not run are taken from no upload.
    cheat.LogIn([&](PlaneTcp::Person& person) { person.add_christmasexchangetimes(5); });
    CHECK(cheat.Holdings().Of(kGoods, kStocking) == 25);
    server.Server().StartEventNow("Christmas");
    const std::vector<backend::EventRun> runs =
        server.Server().Events().Running(backend::events::kChristmas, {.nowMillis = server.now});
    REQUIRE(runs.size() == 1);
    const uint64_t running = runs[0].Id();
    const auto upload = [&](std::vector<uint32_t> times, uint64_t holiday = 0) {
        if (holiday == 0) holiday = running;
        cheat.LogIn([&](PlaneTcp::Person& person) {
            person.set_christmasid(holiday);
            for (const uint32_t count : times) person.add_christmasexchangetimes(count);
            person.set_gold(999'999);
        });
        return cheat.Holdings();
    };
    const StoreHoldings before = cheat.Holdings();
    // Five lots of 30 gems at 10 tokens, three keys at 20, an epic key at 60: 25 tokens pay two lots of gems.
    StoreHoldings after = upload({5, 3, 0, 1});
    CHECK(after.Gems() - before.Gems() == 60);
    CHECK(after.Of(kGoods, kStocking) == 5);
    CHECK(std::vector<uint32_t>(after.record.christmasexchangetimes().begin(),
                                after.record.christmasexchangetimes().end()) == std::vector<uint32_t>{2, 0, 0, 0});
    CHECK(after.Gold() == before.Gold());
    // The same upload again takes nothing more, and the next login gives the server's counts.
    after = upload({5, 3, 0, 1});
    CHECK(after.Gems() - before.Gems() == 60);
    CHECK(cheat.LoginRecord().christmasexchangetimes(0) == 2);
    // With tokens enough, no more than the row's five lots in all; an earlier holiday's counts are over.
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, kStocking, 1000); });
    after = upload({9, 0, 0, 0});
    CHECK(after.Gems() - before.Gems() == 150);
    after = upload({5, 3, 5, 1}, running + 1);
    CHECK(after.Gems() - before.Gems() == 150);
    CHECK(after.record.christmasexchangetimes(1) == 0);
}

TEST_CASE("an index or id past the largest int names no row: it is refused, and grants nothing") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    // Far enough for the crystal cores, whose fusion is among the requests.
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(15); });
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 10'000); });
    constexpr uint32_t kPast = 4'294'967'295;
    PlaneTcp::ReqBuyGoldOnStore gold;
    gold.set_goodsindex(kPast);
    PlaneTcp::ReqOpenNoviceTaskBox noviceChest;
    noviceChest.set_openindex(kPast);
    PlaneTcp::ReqDealDailyTaskProgress dailyChest;
    dailyChest.set_progressindex(kPast);
    PlaneTcp::ReqCompositeCns fusion;
    CnsCompositeData& entry = *fusion.add_cnscompositearray();
    entry.set_itemid(kPast);
    entry.set_count(1);
    PlaneTcp::ReqGetLuckyWheelReward wheel;
    wheel.set_wheeltype(kPast);
    const StoreHoldings before = cheat.Holdings();
    CHECK(cheat.Refusal<PlaneTcp::RespBuyGoldOnStore>(PlaneTcp::BuyGoldOnStore, std::move(gold)) == 404);
    // A free turn of no wheel, which the server took for a turn of its own.
    CHECK(cheat.Refusal<PlaneTcp::RespGetLuckyWheelReward>(PlaneTcp::GetLuckyWheelReward, std::move(wheel)) == 404);
    CHECK(cheat.Refusal<PlaneTcp::RespOpenNoviceTaskBox>(PlaneTcp::OpenNoviceTaskBox, std::move(noviceChest)) == 404);
    CHECK(cheat.Refusal<PlaneTcp::RespDealDailyTaskProgress>(PlaneTcp::DealDailyTaskProgress, std::move(dailyChest)) ==
          404);
    CHECK(cheat.Refusal<PlaneTcp::RespCompositeCns>(PlaneTcp::CompositeCns, std::move(fusion)) == 404);
    const StoreHoldings after = cheat.Holdings();
    CHECK(after.GrownSince(before).empty());
    CHECK(after.Gems() == before.Gems());
}

namespace {

/// Sets every number of the message, and of the messages in it, to `value`, and gives each list one such entry.
void FillEveryNumber(google::protobuf::Message& message, int64_t value, int depth = 0) {
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        if (field->name() == "reqBase") continue;
        const bool list = field->is_repeated();
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                list ? reflection.AddInt32(&message, field, static_cast<int32_t>(value))
                     : reflection.SetInt32(&message, field, static_cast<int32_t>(value));
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                list ? reflection.AddInt64(&message, field, value) : reflection.SetInt64(&message, field, value);
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                list ? reflection.AddUInt32(&message, field, static_cast<uint32_t>(value))
                     : reflection.SetUInt32(&message, field, static_cast<uint32_t>(value));
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                list ? reflection.AddUInt64(&message, field, static_cast<uint64_t>(value))
                     : reflection.SetUInt64(&message, field, static_cast<uint64_t>(value));
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                if (depth < 2) {
                    FillEveryNumber(
                        list ? *reflection.AddMessage(&message, field) : *reflection.MutableMessage(&message, field),
                        value, depth + 1);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

TEST_CASE(
    "every request with every figure negative or past the largest int is answered or refused, and grants nothing") {
    // The day's login gift asks for no figure; the test's own request of the repeat tests pays by itself.
    constexpr int kLoginGift = PlaneTcp::GetLoginGiftReward;
    const google::protobuf::EnumDescriptor& requests = *PlaneTcp::ReqType_descriptor();
    for (const int64_t value : {int64_t{-1}, int64_t{2'147'483'647}}) {
        CAPTURE(value);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        server.Fund(cheat.uuid, [](backend::Ledger& ledger) {
            ledger.Grant(Holding::eGold, 0, 100'000'000);
            ledger.Grant(Holding::eDiamond, 0, 1'000'000);
        });
        for (int i = 0; i < requests.value_count(); ++i) {
            const google::protobuf::EnumValueDescriptor& handler = *requests.value(i);
            const auto* type = QN::Core::ProtosMgr::NameToType("PlaneTcp.Req" + handler.name());
            if (!type || handler.number() == PlaneTcp::TestNotify) continue;
            if (handler.number() >= PlaneTcp::LoginStepOne && handler.number() <= PlaneTcp::LoginStepTri) continue;
            CAPTURE(handler.name());
            const std::unique_ptr<google::protobuf::Message> request = QN::Core::ProtosMgr::Create(*type);
            FillEveryNumber(*request, value);
            const StoreHoldings before = cheat.Holdings();
            const auto reply = cheat.Ask(static_cast<uint32_t>(handler.number()), *request, cheat.uuid);
            REQUIRE(reply.has_value());
            if (reply->Refused()) CHECK(reply->Code() != 500);
            if (handler.number() != kLoginGift) CHECK(cheat.Holdings().GrownSince(before).empty());
        }
    }
}
