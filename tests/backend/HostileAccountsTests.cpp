// A player who writes through the HTTP side what the game server would refuse: a name that shows nothing, a score on a
// board that the game does not have or that the player's record cannot reach, a card that names another player; and
// one who buys the shop's gold packs asking for the amount of the rule that pays most.

#include <doctest/doctest.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/Backend.h"
#include "backend/HttpCheat.h"
#include "backend/core/GameTables.h"
#include "backend/core/PlayerNames.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/store/Database.h"
#include "data/table/DataSets.h"
#include "engine/platform/Folders.h"
#include "net/wire/Aes.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Rankings.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "support/client/HostileClient.h"
#include "tables/Activity.h"
#include "tables/Stage.h"

namespace {

using Json = nlohmann::json;
using backend::Holding;

}  // namespace

TEST_CASE("a name is one rule on the game server and the HTTP side: nothing invisible, blank or too long") {
    HostileServer server;
    HttpCheat cheat(server);
    const auto check = [&](const std::string& name) {
        PlaneTcp::ReqUpdateUsername rename;
        rename.set_username(name);
        const bool game = std::holds_alternative<PlaneTcp::RespUpdateUsername>(
            cheat.Send<PlaneTcp::RespUpdateUsername>(PlaneTcp::UpdateUsername, std::move(rename)));
        ReqCheckPlayerName ask;
        ask.set_namestr(name);
        const bool valid = cheat.Put<RespCheckPlayerName>("/index/verifyNameValid", ask).valid();
        ReqCommitPlayerInfo card;
        card.mutable_request()->set_uuid(cheat.uuid);
        card.set_namestr(name);
        const bool written = cheat.Put<RespCommitPlayerInfo>("/user/syncPlayerInfo", card).success();
        CHECK(game == valid);
        CHECK(written == valid);
        return valid;
    };
    CHECK(check("Ace Pilot"));
    CHECK(check("\xe9\xa3\x9e\xe8\xa1\x8c"));  // two letters of another script
    for (const std::string& name : {std::string("\xe2\x80\x8b\xe2\x80\x8b"), std::string("\xe3\x80\x80"),
                                    std::string(" \t "), std::string("A\nB"), std::string(65, 'a')}) {
        CAPTURE(name);
        CHECK_FALSE(check(name));
    }
    CHECK(cheat.LoginRecord().namestr() == "\xe9\xa3\x9e\xe8\xa1\x8c");
}

TEST_CASE("a first upload's name follows the rule of a rename: one that shows nothing gives way to a made-up name") {
    HostileServer server;
    int device = 0;
    const auto firstName = [&](const std::string& name) {
        HostileClient player(server, "device-" + std::to_string(++device));
        player.LogIn([&](PlaneTcp::Person& upload) { upload.set_namestr(name); });
        return player.LoginRecord().namestr();
    };
    CHECK(firstName("Ace Pilot") == "Ace Pilot");
    for (const std::string& name : {std::string("\xe2\x80\x8b\xe2\x80\x8b"), std::string("\xe3\x80\x80"),
                                    std::string(" \t "), std::string("A\nB"), std::string(), std::string(65, 'a')}) {
        CAPTURE(name);
        const std::string kept = firstName(name);
        CHECK(kept.starts_with("Player"));
        CHECK(backend::IsPlayerName(kept));
    }
}

TEST_CASE("a score goes only on a board that the game has, once the player can have flown it, bounded by its reach") {
    HostileServer server;
    HttpCheat cheat(server);
    // A new account has flown none of the activities: a billion on their boards is no score at all.
    for (const char* board : {"world_boss", "illegal_zone", "trial_field"}) {
        CAPTURE(board);
        CHECK(cheat.Score("Rank_SetRankFromHttp", board, 1'000'000'000) == 1);
    }
    CHECK(cheat.Score("Rank_SetRankWithTimer", "boss_rush", 1'000'000'000) == 1);
    // Boards that the game does not have, or that it writes another way.
    for (const auto& [function, board] : {std::pair{"Rank_SetRankFromHttp", "gold"},
                                          {"Rank_SetRankFromHttp", ""},
                                          {"Rank_SetRankFromHttp", "boss_rush"},
                                          {"Rank_SetRankWithTimer", "power"},
                                          {"Rank_SetRuntimeRank", "power"},
                                          {"Rank_SetRankFromHttp", "chapter_x"}}) {
        CAPTURE(function);
        CAPTURE(board);
        CHECK(cheat.Score(function, board, 10) == 1);
    }
    backend::Database db(server.StoreFile());
    CHECK(db.QueryText("SELECT uid FROM rankings WHERE uid = ?", {cheat.uuid}) == std::nullopt);

    // Far enough for every activity: the boss rush's score, its waves beaten, is cut to its stage's waves.
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(40); });
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    CHECK(cheat.Score("Rank_SetRankWithTimer", "boss_rush", 1'000'000'000) == 0);
    CHECK(cheat.Kept(server, "boss_rush") == tables->Read(tables::Activity::Waves, tables::Activity::row::BossRush));
}

TEST_CASE("a stage's clear time on its boards is no shorter than the stage's waves can be flown") {
    // A wave each 3 s at the soonest; the boards hold minus the time, and a board may number stages from 1, so of the
    // stage named and the one before, the fewer waves count.
    HostileServer server;
    HttpCheat cheat(server);
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(5); });
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    const auto waves = [&](int stage) { return tables->Read(tables::Stage::Waves, stage); };
    struct Case {
        const char* board;
        int64_t told;
        int64_t kept;
    };
    for (const Case& each : {Case{"chapter_quick_0", -1, int64_t{-3} * waves(0)},
                             Case{"chapter_first_3", -2, int64_t{-3} * std::min(waves(3), waves(2))},
                             Case{"chapter_quick_2", -1'000, -1'000}}) {
        CAPTURE(each.board);
        CHECK(cheat.Score("Rank_SetRankFromHttp", each.board, each.told) == 0);
        CHECK(cheat.Kept(server, each.board) == each.kept);
    }
}

TEST_CASE("an activity's board holds no more than the activity can score: a billion stands on none of them") {
    HostileServer server;
    HttpCheat cheat(server);
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(40); });

    // The world boss: the week's damage grows only by what the player's planes can deal after an entry. With none,
    // nothing stands; a minute after one, an honest figure stands and a billion is cut to the planes' reach.
    CHECK(cheat.Score("Rank_SetRankFromHttp", "world_boss", 1'000'000'000) == 0);
    CHECK(cheat.Kept(server, "world_boss") == 0);
    server.now += int64_t{2} * 86'400'000;  // Friday, when the world boss runs
    PlaneTcp::ReqEnterActivityLevelNew entry;
    entry.set_activityindex(tables::Activity::row::WorldBoss);
    entry.set_activityexindex(-1);
    cheat.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
    server.now += 60'000;
    CHECK(cheat.Score("Rank_SetRankFromHttp", "world_boss", 5'000) == 0);
    CHECK(cheat.Kept(server, "world_boss") == 5'000);
    CHECK(cheat.Score("Rank_SetRankFromHttp", "world_boss", 1'000'000'000) == 0);
    const int64_t reach = cheat.Kept(server, "world_boss");
    const int64_t run = reach - 5'000;
    CHECK(run > 0);
    CHECK(run < 10'000'000);
    // The next run adds to what the board holds, as far as the planes reach again.
    server.now += 86'400'000;
    PlaneTcp::ReqEnterActivityLevelNew again;
    again.set_activityindex(tables::Activity::row::WorldBoss);
    again.set_activityexindex(-1);
    cheat.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(again));
    server.now += 60'000;
    CHECK(cheat.Score("Rank_SetRankFromHttp", "world_boss", 1'000'000'000) == 0);
    CHECK(cheat.Kept(server, "world_boss") == reach + run);

    // The forbidden zone's total: its first level at the most that its tables allow, and one level more for each
    // level passed.
    CHECK(cheat.Score("Rank_SetRankFromHttp", "illegal_zone", 40'000) == 0);
    CHECK(cheat.Kept(server, "illegal_zone") == 40'000);
    CHECK(cheat.Score("Rank_SetRankFromHttp", "illegal_zone", 1'000'000'000) == 0);
    const int64_t firstLevel = cheat.Kept(server, "illegal_zone");
    CHECK(firstLevel < 100'000'000);
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) {
        UD ud = backend::ReadUd(record);
        ud.set_illegalzonearchivedcount(1);
        backend::WriteUd(record, ud);
    });
    CHECK(cheat.Score("Rank_SetRankFromHttp", "illegal_zone", 1'000'000'000) == 0);
    CHECK(cheat.Kept(server, "illegal_zone") > firstLevel);
    CHECK(cheat.Kept(server, "illegal_zone") < 1'000'000'000);

    // The proving ground's total: the best scores that the game server keeps, and one level's rise above them.
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) {
        TrialFieldData& field = *record.mutable_trialfielddata();
        field.add_leveltallscore(30'000);
        field.add_leveltallscore(20'000);
        field.set_currentpasstalllevelnum(1);
    });
    CHECK(cheat.Score("Rank_SetRankFromHttp", "trial_field", 50'000) == 0);
    CHECK(cheat.Kept(server, "trial_field") == 50'000);
    CHECK(cheat.Score("Rank_SetRankFromHttp", "trial_field", 1'000'000'000) == 0);
    const int64_t field = cheat.Kept(server, "trial_field");
    CHECK(field > 50'000);
    CHECK(field < 1'000'000);
}

TEST_CASE("a gold pack pays by one rule, whatever amount the request expects, and so does the shop's free gold") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 1'000); });
    const auto tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    // The gold shortage shop's older rule gives a new player more than the shop page's: what a client that asked for
    // it got before.
    const PlaneTcp::Person record = server.Record(cheat.uuid);
    const auto older = [&](int pack) { return static_cast<uint32_t>(backend::LackShopGold(*tables, record, pack)); };
    const auto buy = [&](uint32_t pack, uint32_t expected) {
        const int64_t before = cheat.Holdings().Gold();
        PlaneTcp::ReqBuyGoldOnStore request;
        request.set_goodsindex(pack);
        request.set_goldcount(expected);
        cheat.Get<PlaneTcp::RespBuyGoldOnStore>(PlaneTcp::BuyGoldOnStore, std::move(request));
        return cheat.Holdings().Gold() - before;
    };
    const int64_t paid = buy(1, 0);
    CHECK(paid < older(1));
    for (const uint32_t expected : {older(1), 99'999'999u, static_cast<uint32_t>(paid)}) {
        CAPTURE(expected);
        CHECK(buy(1, expected) == paid);
    }
    const int64_t firstPack = buy(0, 0);
    PlaneTcp::ReqDailyShopVideoReward free;
    free.set_typeindex(1);
    free.set_goldcount(older(0));
    const auto reply = cheat.Get<PlaneTcp::RespDailyShopVideoReward>(PlaneTcp::DailyShopVideoReward, std::move(free));
    CHECK(reply.increase().gold() == firstPack);
}

TEST_CASE("a score's card names its own player: one that names another player is refused") {
    HostileServer server;
    HttpCheat victim(server, "victim");
    HttpCheat cheat(server, "cheat");
    ReqCommitRankingList card;
    card.set_namestr("Victim");
    card.set_uuid(victim.uuid);
    StageRankingShowData stage;
    stage.set_namestr("Victim");
    stage.set_uuid(victim.uuid);
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(3); });
    CHECK(cheat.Score("Rank_SetRankFromHttp", "power", 100, cheat.Enciphered(card)) == 1);
    CHECK(cheat.Score("Rank_SetRankFromHttp", "chapter_quick_1", -60, cheat.Enciphered(stage)) == 1);
    CHECK(cheat.Kept(server, "power") == -1);
    // The game's own cards: the plain one names the application, the stage's its player.
    card.set_uuid("3017");
    stage.set_uuid(cheat.uuid);
    CHECK(cheat.Score("Rank_SetRankFromHttp", "power", 100, cheat.Enciphered(card)) == 0);
    CHECK(cheat.Score("Rank_SetRankFromHttp", "chapter_quick_1", -60, cheat.Enciphered(stage)) == 0);
}
